#pragma once

#include "admin_command.h"

// "ledger add": records a credit, a bonus or a use on a member's account.
class LedgerAddCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("ledger"), QStringLiteral("add")}; }
    QString summary() const override { return QStringLiteral("records a credit, bonus or use of a member"); }
    int run(const QStringList& arguments) override;
};
