#pragma once

#include "admin_command.h"

// "member erase": erases a member's personal data on request and closes its login (see
// MemberErasure); the ledger, the invoices and the access counts stay.
class MemberEraseCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("erase")}; }
    QString summary() const override { return QStringLiteral("erases a member's personal data"); }
    int run(const QStringList& arguments) override;
};
