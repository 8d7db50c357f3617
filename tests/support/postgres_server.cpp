/*
 * Runs a private PostgreSQL cluster through the server's own command-line tools. start() picks a
 * port, hands the folder over when running as root, then calls initdb and pg_ctl; once one step
 * has put text in reason, the later ones are skipped. Every tool goes through run(), so the change
 * of user and the choice of cores apply to all of them. The URLs and createDatabase() depend on
 * the port that start() chooses.
 */
#include "postgres_server.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString BinDir = QStringLiteral("/usr/lib/postgresql/15/bin");

int freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PostgresServer::PostgresServer() : m_asRoot(::geteuid() == 0) {}

PostgresServer::~PostgresServer()
{
    if (m_running) {
        QString output;
        // Immediate mode skips the shutdown checkpoint, which costs nothing here as the data is
        // about to be deleted. -w waits for the server to end, because m_dir removes the folder
        // right after this body.
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
            &output, 60000);
    }
}

bool PostgresServer::binariesPresent()
{
    return QFile::exists(BinDir + QStringLiteral("/initdb")) && QFile::exists(BinDir + QStringLiteral("/pg_ctl"));
}

bool PostgresServer::run(const QString& binary, const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The postgres user may have no access to the caller's working folder, but it owns this one
    // after start() has handed it over.
    process.setWorkingDirectory(m_dir.path());
    // The command grows from the inside out. As root with cores "8-11", initdb becomes "taskset -c
    // 8-11 runuser -u postgres -- <BinDir>/initdb". Child processes inherit the cores, so the
    // server that pg_ctl leaves running is pinned as well.
    QStringList command{BinDir + QLatin1Char('/') + binary};
    if (m_asRoot)
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                              QStringLiteral("--")}
            + command;
    if (!m_cpus.isEmpty())
        command = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), m_cpus} + command;
    process.start(command.first(), command.mid(1) + arguments);
    // Also false when the program could not be started at all, not only on a timeout.
    const bool finished = process.waitForFinished(timeoutMs);
    *output = QString::fromLocal8Bit(process.readAll());
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresServer::start(QString* error)
{
    QString reason;
    QString output;
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    m_port = freeLoopbackPort();
    if (!m_dir.isValid() || m_port == 0)
        reason = QStringLiteral("no temporary folder or no free port");
    if (reason.isEmpty() && m_asRoot) {
        // QTemporaryDir gives access to the owner only, so the postgres user could not enter the
        // folder without owning it.
        const passwd* user = ::getpwnam("postgres");
        if (!user || ::chown(QFile::encodeName(m_dir.path()).constData(), user->pw_uid, user->pw_gid) != 0)
            reason = QStringLiteral("running as root, and the folder cannot be given to the user postgres");
    }
    // Trust authentication is what lets the URLs go without a password. Skipping the sync only
    // gives up durability after a crash of the machine, which throw-away data does not need.
    if (reason.isEmpty()
        && !run(QStringLiteral("initdb"),
                {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-A"),
                 QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                 QStringLiteral("--no-sync")},
                &output))
        reason = QStringLiteral("initdb failed: ") + output;
    if (reason.isEmpty()) {
        // -k puts the Unix socket into the temporary folder, the same path that url() and
        // createDatabase() give as the host.
        const QString serverOptions =
            QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(m_port).arg(m_dir.path());
        if (run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), data, QStringLiteral("-l"), log, QStringLiteral("-o"), serverOptions,
                 QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                &output))
            m_running = true;
        else {
            // pg_ctl says little more than that the start failed; the cause is in the server's own
            // log.
            QFile logFile(log);
            logFile.open(QIODevice::ReadOnly);
            reason = QStringLiteral("pg_ctl start failed: ") + output + QString::fromLocal8Bit(logFile.readAll());
        }
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}

qint64 PostgresServer::serverPid() const
{
    QFile pidFile(m_dir.filePath(QStringLiteral("data/postmaster.pid")));
    if (!m_running || !pidFile.open(QIODevice::ReadOnly))
        return 0;
    // The first line of postmaster.pid is the process identifier; the lines after it hold other
    // details.
    return pidFile.readLine().trimmed().toLongLong();
}

QString PostgresServer::url(const QString& database) const
{
    // A host that begins with a slash is read by libpq as a socket folder, which is why the part
    // after "@" stays empty.
    return QStringLiteral("postgresql://postgres@/%1?host=%2&port=%3").arg(database, m_dir.path()).arg(m_port);
}

QString PostgresServer::tcpUrl(const QString& database) const
{
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_port).arg(database);
}

bool PostgresServer::createDatabase(const QString& name, QString* error)
{
    QString output;
    const bool ok = run(QStringLiteral("createdb"),
                        {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QString::number(m_port),
                         QStringLiteral("-U"), QStringLiteral("postgres"), name},
                        &output);
    if (!ok && error)
        *error = output;
    return ok;
}
