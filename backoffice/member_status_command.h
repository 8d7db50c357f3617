#pragma once

#include "admin_command.h"

// "member status": shows or sets a member's card status ("0" in good standing; anything else
// is not, and refuses invoices and the live broadcast).
class MemberStatusCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("status")}; }
    QString summary() const override { return QStringLiteral("shows or sets a member's card status"); }
    int run(const QStringList& arguments) override;
};
