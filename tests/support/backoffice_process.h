#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A real zumlet-backoffice serving an FTP root folder (or its staff console), for tests and
// benchmarks. Output (stdout
// and stderr, one line per request) goes to a log file, so that a busy back office never blocks
// on a full pipe. The process is stopped (SIGTERM, then SIGKILL) when this object goes.
class BackOfficeProcess
{
public:
    struct Options
    {
        QStringList extraArguments; // e.g. {"--version", "010500"} or {"--test-stall", "claim"}
        QString spool;              // empty: a temporary folder owned by this object
        QStringList wrapper;        // put in front of the program, e.g. {"taskset", "-c", "0,1"}
        // Runs the staff console ("console", which takes no spool) instead of "serve"; its
        // --listen and certificate come in extraArguments.
        bool console = false;

        // Two workers on two cores (taskset), as the benchmarks measure the back office;
        // `pinned` tells whether this machine allowed the pinning.
        static Options onTwoCores(bool* pinned);
        // The same on the given cores (a taskset list, e.g. "2,3").
        static Options onCores(const QString& cpus, bool* pinned);
    };

    struct Result
    {
        int exitCode = -1;
        QString output;
    };

    // An empty root or database URL is left off the command line (given by a --config file).
    BackOfficeProcess(const QString& root, const QString& databaseUrl, const Options& options);
    BackOfficeProcess(const QString& root, const QString& databaseUrl);
    ~BackOfficeProcess();

    BackOfficeProcess(const BackOfficeProcess&) = delete;
    BackOfficeProcess& operator=(const BackOfficeProcess&) = delete;

    // Starts "serve" (or "console") and waits for its READY line; false (see output()) when it did not come.
    bool start(int timeoutMs = 30000);
    // SIGTERM and wait; true when it exited normally with code 0.
    bool stop(int timeoutMs = 15000);
    // SIGKILL and wait: a crash.
    void kill();
    bool isRunning() const;
    // The process's identifier; 0 when it is not running.
    qint64 pid() const;

    // Waits until a line of the output contains `text`.
    bool waitForOutput(const QString& text, int timeoutMs = 15000) const;
    // Everything the process printed so far.
    QString output() const;
    QString spool() const { return m_spool; }
    // The instance identifier of its READY line (its claim folder's name); empty before it.
    QString instanceId() const;
    // Its own claim folder in the spool.
    QString claimFolder() const { return m_spool + QStringLiteral("/claimed/") + instanceId(); }

    // Runs an admin command ("member add ...") to its end.
    static Result runAdmin(const QStringList& arguments, int timeoutMs = 60000);
    // The same with `standardInput` (a password line, or nothing) written to it, then its end.
    static Result runAdmin(const QStringList& arguments, const QByteArray& standardInput, int timeoutMs = 60000);
    static QString program();

private:
    QString m_root;
    QString m_databaseUrl;
    Options m_options;
    QTemporaryDir m_workDir;
    QString m_spool;
    QString m_logPath;
    std::unique_ptr<QProcess> m_process;
};
