/*
 * Launches the back office as a child process and follows it through a log file that receives both
 * of its output streams. start() assembles the command line and polls the log until READY appears;
 * waitForOutput() and instanceId() read the same log, so they know only what the program has
 * printed. stop() and kill() end the child, and the destructor chains them. runToEnd() stands
 * apart: it runs one command to its end over pipes and uses no object state.
 */
#include "backoffice_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <thread>

BackOfficeProcess::Options BackOfficeProcess::Options::onTwoCores(bool* pinned)
{
    return onCores(QStringLiteral("0,1"), pinned);
}

BackOfficeProcess::Options BackOfficeProcess::Options::onCores(const QString& cpus, bool* pinned)
{
    Options options;
    options.extraArguments = {QStringLiteral("--workers"), QStringLiteral("2")};
    *pinned = !QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty()
        && std::thread::hardware_concurrency() >= 4;
    // An unknown core count is reported as 0 and so counts as too few; the two workers are
    // requested whether or not pinning is possible.
    if (*pinned)
        options.wrapper = {QStringLiteral("taskset"), QStringLiteral("-c"), cpus};
    return options;
}

BackOfficeProcess::BackOfficeProcess(const QString& root, const QString& databaseUrl, const Options& options)
    : m_root(root), m_databaseUrl(databaseUrl), m_options(options)
{
    m_spool = options.spool.isEmpty() ? m_workDir.filePath(QStringLiteral("spool")) : options.spool;
    m_logPath = m_workDir.filePath(QStringLiteral("backoffice.log"));
}

BackOfficeProcess::BackOfficeProcess(const QString& root, const QString& databaseUrl)
    : BackOfficeProcess(root, databaseUrl, Options())
{
}

BackOfficeProcess::~BackOfficeProcess()
{
    // stop() also returns false after a non-zero exit; kill() then finds nothing running and
    // returns at once.
    if (isRunning() && !stop())
        kill();
}

QString BackOfficeProcess::program()
{
    return QStringLiteral(ZUMLET_BIN_DIR "/zumlet-backoffice");
}

bool BackOfficeProcess::start(int timeoutMs)
{
    QStringList arguments = m_options.console
        ? QStringList{QStringLiteral("console")}
        : QStringList{QStringLiteral("serve"), QStringLiteral("--spool"), m_spool};
    if (!m_root.isEmpty())
        arguments += {QStringLiteral("--root"), m_root};
    if (!m_databaseUrl.isEmpty())
        arguments += {QStringLiteral("--database"), m_databaseUrl};
    arguments += m_options.extraArguments;
    QString executable = program();
    if (!m_options.wrapper.isEmpty()) {
        // With the wrapper {"taskset", "-c", "0,1"}, taskset becomes the executable and its
        // arguments are "-c", "0,1", the program path, then the program's own arguments.
        arguments = m_options.wrapper.mid(1) + QStringList{executable} + arguments;
        executable = m_options.wrapper.first();
    }
    // The log is opened for appending, so a READY left by an earlier run would end the wait below
    // too soon.
    QFile::remove(m_logPath);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_logPath, QIODevice::Append);
    m_process->start(executable, arguments);
    if (!m_process->waitForStarted(timeoutMs))
        return false;
    // The wait for READY gets a full timeoutMs of its own, after the one allowed for launching.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (output().contains(QLatin1String("READY")))
            return true;
        // Serves as the 20 ms pause between polls and ends the wait early if the program exits.
        // After a plain timeout the process is left running.
        if (m_process->waitForFinished(20))
            return false;
    }
    return false;
}

bool BackOfficeProcess::stop(int timeoutMs)
{
    if (!isRunning())
        return false;
    ::kill(static_cast<pid_t>(m_process->processId()), SIGTERM);
    if (!m_process->waitForFinished(timeoutMs))
        return false;
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void BackOfficeProcess::kill()
{
    if (!isRunning())
        return;
    m_process->kill();
    m_process->waitForFinished(15000);
}

bool BackOfficeProcess::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 BackOfficeProcess::pid() const
{
    return isRunning() ? m_process->processId() : 0;
}

bool BackOfficeProcess::waitForOutput(const QString& text, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (output().contains(text))
            return true;
        // Only the log is watched, so if the program dies the wait still lasts until the deadline.
        QThread::msleep(10);
    } while (!deadline.hasExpired());
    // Catches text that arrived during the last sleep.
    return output().contains(text);
}

QString BackOfficeProcess::output() const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(log.readAll());
}

QString BackOfficeProcess::instanceId() const
{
    // The identifier ends at a comma or white space: "READY instance ab12, x" gives "ab12".
    // Without a match, captured(1) is empty.
    static const QRegularExpression ready(QStringLiteral("READY instance ([^,\\s]+)"));
    return ready.match(output()).captured(1);
}

namespace {

// Runs the command to its end; `standardInput`, when given, is written and the channel closed.
BackOfficeProcess::Result runToEnd(const QStringList& arguments, const QByteArray* standardInput, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BackOfficeProcess::program(), arguments);
    if (standardInput) {
        process.write(*standardInput);
        // Even empty input closes the channel, so the command reads end of file instead of waiting
        // for more.
        process.closeWriteChannel();
    }
    BackOfficeProcess::Result result;
    // exitCode keeps its default of -1 on this path; the second wait lets the killed process end
    // before its remaining output is read.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("timed out: ") + QString::fromUtf8(process.readAll());
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    // A crash is reported as -1, because exitCode() means something only after a normal exit.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace

BackOfficeProcess::Result BackOfficeProcess::runAdmin(const QStringList& arguments, int timeoutMs)
{
    return runToEnd(arguments, nullptr, timeoutMs);
}

BackOfficeProcess::Result BackOfficeProcess::runAdmin(const QStringList& arguments, const QByteArray& standardInput,
                                                      int timeoutMs)
{
    return runToEnd(arguments, &standardInput, timeoutMs);
}
