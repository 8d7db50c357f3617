#include "claim_box.h"

#include "answer_order.h"
#include "backoffice_log.h"
#include "request_name.h"
#include "safe_file.h"
#include "waiting_requests.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool isDirectory(const QByteArray& path)
{
    struct stat info
    {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Owner-only whatever the umask: claimed requests hold passwords.
bool makeOwnFolder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0700) == 0 && ::chmod(path.constData(), 0700) == 0;
}

} // namespace

ClaimBox::ClaimBox(const SpoolLayout& layout, const QString& instanceId)
    : m_inbox(QFile::encodeName(layout.inbox())), m_claims(QFile::encodeName(layout.claims())),
      m_own(m_claims + '/' + QFile::encodeName(instanceId)), m_rejected(layout.rejected()), m_instanceId(instanceId)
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
    if (!isDirectory(m_own) && !makeOwnFolder(m_own)) {
        *error = QStringLiteral("cannot create the claim folder %1: %2")
                     .arg(QString::fromLocal8Bit(m_own), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool ClaimBox::keepOwnFolder() const
{
    return !isDirectory(m_own) && makeOwnFolder(m_own);
}

QList<QByteArray> ClaimBox::claimFromInbox(int limit)
{
    QList<QByteArray> candidates;
    for (const QByteArray& name : entriesOf(m_inbox)) {
        if (name.endsWith(".ans"))
            candidates << name;
    }
    // More than may be taken: they are taken in the order the workers would answer them.
    if (limit != NoLimit && candidates.size() > limit) {
        QList<std::pair<qint64, QByteArray>> byArrival;
        for (const QByteArray& name : candidates)
            byArrival.append({WaitingRequests::arrivalAt(m_inbox + '/' + name), name});
        std::sort(byArrival.begin(), byArrival.end());
        if (AnswerOrder::freshestFirst(byArrival.constFirst().first, QDateTime::currentMSecsSinceEpoch()))
            std::reverse(byArrival.begin(), byArrival.end());
        candidates.clear();
        for (const auto& entry : byArrival)
            candidates << entry.second;
    }
    QList<QByteArray> claimed;
    QSet<QByteArray> unclaimable;
    bool lookedAtAll = true;
    for (const QByteArray& name : candidates) {
        if (limit != NoLimit && claimed.size() >= limit) {
            lookedAtAll = false;
            break;
        }
        const QByteArray from = m_inbox + '/' + name;
        const QByteArray to = m_own + '/' + name;
        bool moved = SafeFile::moveWithoutReplacing(from, to);
        int failure = errno;
        if (!moved && failure == ENOENT && keepOwnFolder()) {
            moved = SafeFile::moveWithoutReplacing(from, to);
            failure = errno;
        }
        if (moved) {
            claimed << name;
            continue;
        }
        // Taken by another instance meanwhile, or held already (sent again while the first is
        // still being answered: it waits in the inbox): nothing to tell.
        if (failure == ENOENT || failure == EEXIST)
            continue;
        unclaimable.insert(name);
        if (!m_unclaimable.contains(name))
            qCWarning(lcBackofficeRequests).noquote()
                << QStringLiteral("%1 cannot be claimed: %2; it stays in the inbox")
                       .arg(RequestName::forLog(name), QString::fromLocal8Bit(std::strerror(failure)));
    }
    // Forgets the names that are gone, once every name was looked at.
    if (lookedAtAll)
        m_unclaimable = unclaimable;
    else
        m_unclaimable.unite(unclaimable);
    return claimed;
}

QList<QByteArray> ClaimBox::held() const
{
    return entriesOf(m_own);
}

bool ClaimBox::holds(const QByteArray& name) const
{
    struct stat info
    {};
    return ::lstat(pathOf(name).constData(), &info) == 0;
}

int ClaimBox::adoptOrphans() const
{
    int adopted = 0;
    for (const QByteArray& entry : entriesOf(m_claims)) {
        const QByteArray folder = m_claims + '/' + entry;
        if (folder == m_own || !isDirectory(folder) || InstanceLock::isHeld(folder + ".lock"))
            continue;
        for (const QByteArray& name : entriesOf(folder)) {
            if (SafeFile::moveWithoutReplacing(folder + '/' + name, m_own + '/' + name))
                ++adopted;
        }
        if (::rmdir(folder.constData()) == 0)
            ::unlink((folder + ".lock").constData());
    }
    return adopted;
}

bool ClaimBox::hasLivePeers() const
{
    for (const QByteArray& entry : entriesOf(m_claims)) {
        const QByteArray folder = m_claims + '/' + entry;
        if (folder != m_own && isDirectory(folder) && InstanceLock::isHeld(folder + ".lock"))
            return true;
    }
    return false;
}

QByteArray ClaimBox::pathOf(const QByteArray& name) const
{
    return m_own + '/' + name;
}

QString ClaimBox::ownFolder() const
{
    return QFile::decodeName(m_own);
}

qint64 ClaimBox::arrivalOf(const QByteArray& name) const
{
    return WaitingRequests::arrivalAt(pathOf(name));
}

void ClaimBox::release(const QByteArray& name) const
{
    ::unlink(pathOf(name).constData());
}

QByteArray ClaimBox::setAside(const QByteArray& name) const
{
    const QByteArray target = m_rejected.take(m_own, name);
    if (target.isEmpty()) {
        // Nowhere to put it; dropping it keeps the service answering the others.
        ::unlink(pathOf(name).constData());
        if (isDirectory(pathOf(name)))
            ::rmdir(pathOf(name).constData());
    }
    return target;
}
