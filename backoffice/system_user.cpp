#include "system_user.h"

#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <vector>

namespace {

// The reentrant look-ups need a buffer for the entry's texts; 64 KiB holds any real entry.
constexpr size_t BufferBytes = 64 * 1024;

std::optional<SystemUser> fromEntry(passwd* entry)
{
    if (entry == nullptr)
        return std::nullopt;
    return SystemUser{QFile::decodeName(entry->pw_name), entry->pw_uid, entry->pw_gid};
}

} // namespace

std::optional<SystemUser> SystemUser::byName(const QString& name, QString* error)
{
    std::vector<char> buffer(BufferBytes);
    passwd entry{};
    passwd* found = nullptr;
    ::getpwnam_r(QFile::encodeName(name).constData(), &entry, buffer.data(), buffer.size(), &found);
    std::optional<SystemUser> user = fromEntry(found);
    if (!user)
        *error = QStringLiteral("there is no user \"%1\"").arg(name);
    return user;
}

std::optional<SystemUser> SystemUser::byId(uid_t uid, QString* error)
{
    std::vector<char> buffer(BufferBytes);
    passwd entry{};
    passwd* found = nullptr;
    ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
    std::optional<SystemUser> user = fromEntry(found);
    if (!user)
        *error = QStringLiteral("there is no user with the id %1").arg(uid);
    return user;
}

std::optional<gid_t> SystemUser::groupByName(const QString& name, QString* error)
{
    std::vector<char> buffer(BufferBytes);
    group entry{};
    group* found = nullptr;
    ::getgrnam_r(QFile::encodeName(name).constData(), &entry, buffer.data(), buffer.size(), &found);
    if (found == nullptr) {
        *error = QStringLiteral("there is no group \"%1\"").arg(name);
        return std::nullopt;
    }
    return found->gr_gid;
}

bool SystemUser::isMemberOf(gid_t group) const
{
    if (group == gid)
        return true;
    int count = 64;
    std::vector<gid_t> groups(count);
    const QByteArray encoded = QFile::encodeName(name);
    if (::getgrouplist(encoded.constData(), gid, groups.data(), &count) < 0) {
        groups.resize(count);
        if (::getgrouplist(encoded.constData(), gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(count);
    for (const gid_t member : groups) {
        if (member == group)
            return true;
    }
    return false;
}
