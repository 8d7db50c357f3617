/*
 * Runs a real vsftpd daemon for tests. prepareAccount() makes the system user that logs in and
 * owns the root folder; launch() then writes a configuration for a port, starts the daemon in the
 * foreground and connects until it gets the FTP greeting. The account must come first, because the
 * shipped configuration is completed with its name. stop() ends the daemon together with its
 * session processes, and launch() uses it too, to clear a failed attempt.
 */
#include "vsftpd_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("/usr/sbin/vsftpd");

QString yesNo(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

// Every process below `root`, children first found first. vsftpd serves each session in a
// process group and session of its own, so a signal to the daemon's group misses them.
QList<pid_t> descendants(pid_t root)
{
    // Parent to children, filled from one pass over /proc; a process started after its entry was
    // due is not seen.
    QMultiHash<pid_t, pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Skips entries that are no process, such as "/proc/sys", and processes that ended since
        // the listing.
        if (!numeric || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        const QByteArray line = stat.readAll();
        // "42 (my prog) S 7 ..." leaves "S 7 ...", so fields[1] is the parent, 7. The last ")"
        // counts because the name may hold one too.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(pid_t(fields[1].toInt()), pid);
    }
    // Goes level by level, without the root itself: for 10 with children 11 and 12, and 13 below
    // 11, both 11 and 12 come before 13.
    QList<pid_t> found;
    QList<pid_t> pending{root};
    while (!pending.isEmpty())
        for (const pid_t child : children.values(pending.takeFirst())) {
            found << child;
            pending << child;
        }
    return found;
}

} // namespace

// An empty text means that vsftpd can run here. setfacl is needed to give the account access to
// its home.
QString VsftpdProcess::unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("vsftpd needs root: it logs in a system user through PAM");
    if (!QFile::exists(kProgram))
        return QStringLiteral("vsftpd is not installed (scripts/setup installs it)");
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
        return QStringLiteral("setfacl is not installed (scripts/setup installs acl)");
    return {};
}

// Destroying the QProcess alone would kill the daemon but not its sessions. They must be gone
// before m_account is destroyed, as a user with running processes may not be removable.
VsftpdProcess::~VsftpdProcess()
{
    stop();
}

bool VsftpdProcess::prepareAccount()
{
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) {
        m_error = reason;
        return false;
    }
    // A restart on the same root keeps the user, and so the owner of the files there, and only
    // sets the password. Another root gets a new user. home() is an absolute path, so a relative
    // m_rootDir would never match.
    const bool ok = m_account.exists() && m_account.home() == m_rootDir
        ? m_account.setPassword(m_options.password, &m_error)
        : m_account.create(m_rootDir, m_options.password, &m_error);
    // Empty when create() failed.
    m_options.user = m_account.name();
    return ok;
}

// The shipped configuration, then the settings of this server: vsftpd takes the last value of
// a setting.
QStringList VsftpdProcess::shippedLines(int port) const
{
    QFile shipped(QStringLiteral(ZUMLET_SOURCE_DIR "/dist/vsftpd-zumlet.conf"));
    // Lists just this server's account. It is closed on return, so it is complete when vsftpd
    // reads it.
    QFile users(QDir(m_workFolder).filePath(QStringLiteral("vsftpd.users")));
    // An empty list tells writeConfig() that a file could not be read or written.
    if (!shipped.open(QIODevice::ReadOnly) || !users.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || users.write(m_options.user.toUtf8() + '\n') <= 0)
        return {};
    QStringList lines = QString::fromUtf8(shipped.readAll()).split(QLatin1Char('\n'));
    lines << QStringLiteral("listen_address=") + host() << QStringLiteral("listen_port=%1").arg(port)
          << QStringLiteral("background=NO") << QStringLiteral("local_root=") + m_rootDir
          << QStringLiteral("userlist_file=") + users.fileName() << QStringLiteral("delay_failed_login=0")
          << QStringLiteral("pam_service_name=vsftpd") // the test's account has a shell
          << QStringLiteral("rsa_cert_file=") + m_certFile << QStringLiteral("rsa_private_key_file=") + m_keyFile
          << QStringLiteral("vsftpd_log_file=") + QDir(m_workFolder).filePath(QStringLiteral("vsftpd.log"))
          << QStringLiteral("log_ftp_protocol=YES");
    // Without a range vsftpd chooses the passive ports itself.
    if (!m_passive.isEmpty())
        lines << QStringLiteral("pasv_min_port=%1").arg(m_passive.first)
              << QStringLiteral("pasv_max_port=%1").arg(m_passive.last);
    return lines;
}

bool VsftpdProcess::writeConfig(int port) const
{
    // Takes the installed server's configuration with the changes for the test; the list further
    // down is a complete one of its own.
    if (m_options.shippedConfig) {
        const QStringList lines = shippedLines(port);
        QFile config(QDir(m_workFolder).filePath(QStringLiteral("vsftpd.conf")));
        return !lines.isEmpty() && config.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && config.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
    }
    // background=NO keeps the daemon a direct child, so that QProcess has its real pid for stop().
    // allow_writeable_chroot is needed because the user can write to its own root, which vsftpd
    // otherwise refuses at login.
    QStringList lines{
        QStringLiteral("listen=YES"),
        QStringLiteral("listen_address=") + host(),
        QStringLiteral("listen_port=%1").arg(port),
        QStringLiteral("background=NO"),
        QStringLiteral("anonymous_enable=NO"),
        QStringLiteral("local_enable=YES"),
        QStringLiteral("write_enable=YES"),
        QStringLiteral("chroot_local_user=YES"),
        QStringLiteral("allow_writeable_chroot=YES"),
        QStringLiteral("delay_failed_login=0"), // tests try wrong passwords
        QStringLiteral("idle_session_timeout=%1").arg(m_options.idleTimeoutSeconds),
        QStringLiteral("ssl_enable=") + yesNo(m_options.tls),
        QStringLiteral("seccomp_sandbox=NO"),
        QStringLiteral("secure_chroot_dir=/var/run/vsftpd/empty"),
        QStringLiteral("pam_service_name=vsftpd"),
        QStringLiteral("xferlog_enable=YES"),
        QStringLiteral("log_ftp_protocol=YES"),
        QStringLiteral("vsftpd_log_file=") + QDir(m_workFolder).filePath(QStringLiteral("vsftpd.log")),
    };
    // With TLS on, a login or a data transfer without encryption is refused.
    if (m_options.tls)
        lines << QStringLiteral("force_local_logins_ssl=YES") << QStringLiteral("force_local_data_ssl=YES")
              << QStringLiteral("ssl_tlsv1=NO") << QStringLiteral("rsa_cert_file=") + m_certFile
              << QStringLiteral("rsa_private_key_file=") + m_keyFile;
    if (!m_passive.isEmpty())
        lines << QStringLiteral("pasv_min_port=%1").arg(m_passive.first)
              << QStringLiteral("pasv_max_port=%1").arg(m_passive.last);
    QFile config(QDir(m_workFolder).filePath(QStringLiteral("vsftpd.conf")));
    return config.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && config.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
}

// vsftpd says nothing when it is ready: it is once it greets a connection.
bool VsftpdProcess::greets(int port) const
{
    QTcpSocket socket;
    socket.connectToHost(host(), quint16(port));
    if (!socket.waitForConnected(500))
        return false;
    // Waits for a whole line. It gives up when nothing arrives for 2 seconds or the connection
    // closes.
    while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {}
    // 220 is FTP's "service ready"; an error reply such as "500 ..." does not count.
    return socket.readLine().startsWith("220");
}

bool VsftpdProcess::launch(int port)
{
    // The secure_chroot_dir of the configuration written above: vsftpd does not serve sessions
    // when it is missing.
    if (!QDir().mkpath(QStringLiteral("/var/run/vsftpd/empty"))) {
        m_error = QStringLiteral("cannot create /var/run/vsftpd/empty");
        return false;
    }
    // A free port found here may be taken before vsftpd binds it: try a few.
    for (int attempt = 0; attempt < (port ? 1 : 5); ++attempt) {
        // Port 0 asks for any free port, looked up anew for each of the five attempts. A given
        // port is tried once, since no other would do.
        const int candidate = port ? port : freePort(host());
        // Written again for each attempt, because the port is part of it.
        if (!writeConfig(candidate)) {
            m_error = QStringLiteral("cannot write the vsftpd config in %1").arg(m_workFolder);
            return false;
        }
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setWorkingDirectory(m_workFolder);
        m_process->start(kProgram, {QDir(m_workFolder).filePath(QStringLiteral("vsftpd.conf"))});
        // Each attempt has about 10 seconds to greet, with a short pause between connections.
        const QDeadlineTimer deadline(10000);
        while (m_process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
            if (greets(candidate)) {
                m_port = candidate;
                return true;
            }
            QThread::msleep(20);
        }
        // Lets QProcess collect the exit and the last output, which then become the reason in
        // m_error.
        m_process->waitForFinished(100);
        m_error = QStringLiteral("vsftpd did not start: ") + QString::fromLocal8Bit(m_process->readAll());
        // Clears this attempt's processes before the next one; after the last, m_error keeps its
        // reason.
        stop();
    }
    return false;
}

void VsftpdProcess::stop()
{
    // Makes a second stop(), or one before any launch, do nothing.
    if (!m_process)
        return;
    const pid_t pid = pid_t(m_process->processId());
    // processId() is 0 when the process is not running, and kill() with 0 would signal the test's
    // own process group.
    if (pid > 0) {
        // The sessions first: once the daemon is gone they could no longer be told apart.
        for (const pid_t session : descendants(pid))
            ::kill(session, SIGKILL);
        ::kill(pid, SIGTERM);
        // The daemon gets 3 seconds to end on SIGTERM, then is killed. The second wait lets
        // QProcess take note of its end before it is destroyed.
        if (!m_process->waitForFinished(3000)) {
            ::kill(pid, SIGKILL);
            m_process->waitForFinished(3000);
        }
    }
    m_process.reset();
}

bool VsftpdProcess::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}
