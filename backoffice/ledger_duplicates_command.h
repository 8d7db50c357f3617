#pragma once

#include "admin_command.h"

// "ledger duplicates": lists the stored invoices whose series and number compare equal as
// numbers to another one of the same emitter, each credited once for one purchase, for review.
class LedgerDuplicatesCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("ledger"), QStringLiteral("duplicates")}; }
    QString summary() const override { return QStringLiteral("lists stored invoices credited more than once"); }
    int run(const QStringList& arguments) override;
};
