#pragma once

#include "admin_command.h"

// "account prepare": gives an FTP account root the owners and modes that the FTP user and the
// back office need. The folders down to the exchange folders belong to root and the shared group
// (0750: the FTP user cannot remove or rename them, and a chroot into the root is not writable);
// the inbox, the outbox and the publication folder belong to the FTP user and the group,
// group-writable and set-group-id (2770), so that uploads and answers take the group.
class AccountPrepareCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("account"), QStringLiteral("prepare")}; }
    QString summary() const override
    {
        return QStringLiteral("gives an FTP account root its owners and modes (as root)");
    }
    int run(const QStringList& arguments) override;
};
