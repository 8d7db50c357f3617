#pragma once

#include "admin_command.h"

// "ledger show": prints a member's statement of a period as the member's program receives it.
class LedgerShowCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("ledger"), QStringLiteral("show")}; }
    QString summary() const override { return QStringLiteral("prints a member's statement of a period"); }
    int run(const QStringList& arguments) override;
};
