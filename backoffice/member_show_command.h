#pragma once

#include "admin_command.h"

// "member show": prints what the store keeps of one member, the password hash left out.
class MemberShowCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("show")}; }
    QString summary() const override { return QStringLiteral("prints a member's stored data"); }
    int run(const QStringList& arguments) override;
};
