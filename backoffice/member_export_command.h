#pragma once

#include "admin_command.h"

// "member export": prints as JSON everything the store keeps about a member (never the password
// hash), for the member's right of access; recorded in the audit trail.
class MemberExportCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("export")}; }
    QString summary() const override { return QStringLiteral("prints a member's data as JSON"); }
    int run(const QStringList& arguments) override;
};
