#pragma once

#include "admin_command.h"

// "audit show": prints the audit trail, newest first, one change a line.
class AuditShowCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("audit"), QStringLiteral("show")}; }
    QString summary() const override { return QStringLiteral("prints the latest changes and who made them"); }
    int run(const QStringList& arguments) override;
};
