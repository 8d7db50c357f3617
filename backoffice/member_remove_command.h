#pragma once

#include "admin_command.h"

// "member remove": removes a member and what the store keeps only for it (registration,
// campaign code, wrong-password and contact records, access counts). A member with ledger
// entries or credited invoices is kept: its money is not removed by mistake.
class MemberRemoveCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("remove")}; }
    QString summary() const override { return QStringLiteral("removes a member without ledger entries"); }
    int run(const QStringList& arguments) override;
};
