/*
 * Starts a Python helper and talks to it line by line over its standard streams. start() succeeds
 * only after the script has printed its port, and request() then writes one line and reads one
 * back through the same readLine(). stop() drops the process and zeroes the port; start() calls it
 * first, so one object can be started again.
 */
#include "script_process.h"

#include <QDeadlineTimer>
#include <QDir>

ScriptProcess::~ScriptProcess()
{
    stop();
}

bool ScriptProcess::start(const QString& script, const QStringList& arguments, int timeoutMs)
{
    stop();
    m_error.clear();
    m_process = std::make_unique<QProcess>();
    // The scripts log only warnings; they belong in the test's output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Not the test's working folder, which may go while the script runs.
    m_process->setWorkingDirectory(QDir::tempPath());
    const QString path = QStringLiteral(ZUMLET_SOURCE_DIR "/tests/support/") + script;
    m_process->start(QStringLiteral("/usr/bin/python3"), QStringList{path} + arguments);
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = script + QStringLiteral(": ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    const QString line = readLine(timeoutMs);
    bool ok = false;
    // "PORT 5025" gives 5025, while "PORT x" or an empty line from a timeout leaves ok false and
    // the start fails.
    m_port = line.startsWith(QLatin1String("PORT ")) ? line.mid(5).toInt(&ok) : 0;
    if (!ok || m_port <= 0) {
        m_error = script + QStringLiteral(" did not report its port (got \"%1\")").arg(line);
        stop();
        return false;
    }
    return true;
}

void ScriptProcess::stop(int graceMs)
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // The grace period applies to each wait, so stop() can take up to twice graceMs.
        if (!m_process->waitForFinished(graceMs)) {
            m_process->kill();
            m_process->waitForFinished(graceMs);
        }
    }
    m_process.reset();
    m_port = 0;
}

bool ScriptProcess::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString ScriptProcess::request(const QString& line, int timeoutMs)
{
    // Also keeps readLine() from using a null m_process.
    if (!running())
        return {};
    m_process->write(line.toUtf8() + '\n');
    m_process->waitForBytesWritten(timeoutMs);
    return readLine(timeoutMs);
}

QString ScriptProcess::readLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Output can arrive in pieces, so one read may bring only part of a line. Each round waits for
    // what remains of the timeout, not for the whole of it again.
    while (!m_process->canReadLine()) {
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired()
            || !m_process->waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return m_process->canReadLine() ? QString::fromUtf8(m_process->readLine()).trimmed() : QString();
}
