#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A helper script of the tests (tests/support/*.py, run with /usr/bin/python3) that listens
// on a free loopback port and prints "PORT <n>" as its first line. Stopped on destruction:
// SIGTERM first, killed after a grace period.
class ScriptProcess
{
public:
    ScriptProcess() = default;
    ~ScriptProcess();
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // Starts tests/support/<script> with the arguments and waits for its port line.
    // Returns false with errorString() set when it does not come up.
    bool start(const QString& script, const QStringList& arguments, int timeoutMs = 15000);
    void stop(int graceMs = 3000);
    bool running() const;
    int port() const { return m_port; }
    QString errorString() const { return m_error; }

    // Sends one command line on the script's standard input and returns its one-line answer
    // (empty when none came within the timeout).
    QString request(const QString& line, int timeoutMs = 5000);

private:
    QString readLine(int timeoutMs);

    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_error;
};
