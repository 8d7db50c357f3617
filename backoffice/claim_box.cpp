#include "claim_box.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

namespace {

QList<QByteArray> entriesOf(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

// Rename that never replaces an existing target; false when the source is gone or the target exists.
bool moveWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

bool isDirectory(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isPlainName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith('.'))
        return false;
    for (const char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'
              || c == '.'))
            return false;
    }
    return true;
}

} // namespace

ClaimBox::ClaimBox(const SpoolLayout& layout, const QString& instanceId)
    : m_inbox(QFile::encodeName(layout.inbox()))
    , m_claims(QFile::encodeName(layout.claims()))
    , m_rejected(QFile::encodeName(layout.rejected()))
    , m_own(m_claims + '/' + QFile::encodeName(instanceId))
    , m_instanceId(instanceId)
{
}

ClaimBox::~ClaimBox()
{
    if (::rmdir(m_own.constData()) == 0)
        ::unlink((m_own + ".lock").constData());
}

bool ClaimBox::open(QString* error)
{
    // Lock before the folder exists, so that a folder without a held lock always means a dead owner.
    if (!m_lock.acquire(m_own + ".lock", error))
        return false;
    if (::mkdir(m_own.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create the claim folder %1").arg(QString::fromLocal8Bit(m_own));
        return false;
    }
    return true;
}

QList<QByteArray> ClaimBox::claimFromInbox() const
{
    QList<QByteArray> claimed;
    for (const QByteArray& name : entriesOf(m_inbox)) {
        if (!name.endsWith(".ans"))
            continue;
        // A name already held (sent again while the first is still being answered) waits in the inbox.
        if (moveWithoutReplacing(m_inbox + '/' + name, m_own + '/' + name))
            claimed << name;
    }
    return claimed;
}

QList<QByteArray> ClaimBox::held() const
{
    return entriesOf(m_own);
}

int ClaimBox::adoptOrphans() const
{
    int adopted = 0;
    for (const QByteArray& entry : entriesOf(m_claims)) {
        const QByteArray folder = m_claims + '/' + entry;
        if (folder == m_own || !isDirectory(folder) || InstanceLock::isHeld(folder + ".lock"))
            continue;
        for (const QByteArray& name : entriesOf(folder)) {
            if (moveWithoutReplacing(folder + '/' + name, m_own + '/' + name))
                ++adopted;
        }
        if (::rmdir(folder.constData()) == 0)
            ::unlink((folder + ".lock").constData());
    }
    return adopted;
}

QByteArray ClaimBox::pathOf(const QByteArray& name) const
{
    return m_own + '/' + name;
}

void ClaimBox::release(const QByteArray& name) const
{
    ::unlink(pathOf(name).constData());
}

QByteArray ClaimBox::setAside(const QByteArray& name) const
{
    unsigned char random[3];
    randombytes_buf(random, sizeof random);
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")).toLatin1();
    const QByteArray label = isPlainName(name) ? name : QByteArray("unreadable-name");
    const QByteArray target = stamp + '-' + QByteArray(reinterpret_cast<const char*>(random), 3).toHex() + '-' + label;
    if (::rename(pathOf(name).constData(), (m_rejected + '/' + target).constData()) != 0) {
        // Nowhere to put it; dropping it keeps the service answering the others.
        ::unlink(pathOf(name).constData());
        if (isDirectory(pathOf(name)))
            ::rmdir(pathOf(name).constData());
        return QByteArray();
    }
    return target;
}
