#include "system_account.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString kPrefix = QStringLiteral("zmftp");

bool run(const QString& program, const QStringList& arguments, QString* error, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForStarted(10000)) {
        process.write(input);
        process.closeWriteChannel();
    }
    const bool ok =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = QStringLiteral("%1 %2: %3 %4")
                     .arg(program, arguments.join(QLatin1Char(' ')), process.errorString(),
                          QString::fromLocal8Bit(process.readAll()).trimmed());
    return ok;
}

// Users "zmftp<pid>x<n>" whose test process is gone.
void removeLeftovers()
{
    QFile passwd(QStringLiteral("/etc/passwd"));
    if (!passwd.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression ours(QStringLiteral("^(%1(\\d+)x\\d+):").arg(kPrefix));
    for (const QByteArray& line : passwd.readAll().split('\n')) {
        const QRegularExpressionMatch m = ours.match(QString::fromUtf8(line));
        if (m.hasMatch() && !QFileInfo::exists(QStringLiteral("/proc/") + m.captured(2)))
            run(QStringLiteral("userdel"), {m.captured(1)}, nullptr);
    }
}

} // namespace

bool SystemAccount::create(const QString& home, const QString& password, QString* error)
{
    remove();
    removeLeftovers();
    static QAtomicInt counter;
    const QString name = kPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('x')
        + QString::number(counter.fetchAndAddRelaxed(1));
    if (!run(QStringLiteral("useradd"),
             {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), home,
              QStringLiteral("--shell"), QStringLiteral("/bin/sh"), name},
             error))
        return false;
    m_name = name;
    m_home = QDir(home).absolutePath();
    if (setPassword(password, error) && grantAccess(error))
        return true;
    remove();
    return false;
}

bool SystemAccount::setPassword(const QString& password, QString* error)
{
    return run(QStringLiteral("chpasswd"), {}, error, (m_name + QLatin1Char(':') + password).toUtf8() + '\n');
}

// The home belongs to the user, as an FTP account's folder does: the back office takes the
// owner of the inbox for the owner its requests must have, and a back office running as root
// makes the account's folders with their parent's owner. It is also a set-group-id folder of
// the user's group, so folders made in it later have that group too (a back office of another
// user shares it). Default ACL entries give the user every file and folder made in its home
// later by the tests, whatever their mode; files moved in from elsewhere keep their own.
// Folders above the home that others cannot enter (temporary folders) let the user pass through.
bool SystemAccount::grantAccess(QString* error) const
{
    const QString user = QStringLiteral("u:") + m_name;
    if (!run(QStringLiteral("chown"), {m_name + QLatin1Char(':') + m_name, m_home}, error)
        || !run(QStringLiteral("chmod"), {QStringLiteral("g+s"), m_home}, error)
        || !run(QStringLiteral("setfacl"),
                {QStringLiteral("-R"), QStringLiteral("-m"),
                 user + QStringLiteral(":rwX,d:") + user + QStringLiteral(":rwX"), m_home},
                error))
        return false;
    const QString temp = QDir(QDir::tempPath()).canonicalPath();
    for (QDir dir(m_home); dir.cdUp();) {
        const QString path = dir.absolutePath();
        if (QFileInfo(path).permissions() & QFile::ExeOther)
            continue;
        if (!path.startsWith(temp + QLatin1Char('/'))) {
            if (error)
                *error = QStringLiteral("%1 cannot be entered by other users").arg(path);
            return false;
        }
        if (!run(QStringLiteral("setfacl"), {QStringLiteral("-m"), user + QStringLiteral(":x"), path}, error))
            return false;
    }
    return true;
}

void SystemAccount::remove()
{
    if (m_name.isEmpty())
        return;
    // The user's last processes (sessions of a server just stopped) may still be ending.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (run(QStringLiteral("userdel"), {m_name}, nullptr))
            break;
        QThread::msleep(50);
    }
    m_name.clear();
    m_home.clear();
}
