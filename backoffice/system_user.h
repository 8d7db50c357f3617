#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// A user of this system, looked up by name or id (the FTP account's user, the service's own).
struct SystemUser
{
    QString name;
    uid_t uid = 0;
    gid_t gid = 0; // its primary group

    // None, with a reason, when there is no such user or group.
    static std::optional<SystemUser> byName(const QString& name, QString* error);
    static std::optional<SystemUser> byId(uid_t uid, QString* error);
    static std::optional<gid_t> groupByName(const QString& name, QString* error);

    // Whether the group is its primary group or one of its supplementary groups.
    bool isMemberOf(gid_t group) const;
};
