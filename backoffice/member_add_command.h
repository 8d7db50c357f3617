#pragma once

#include "admin_command.h"

// "member add": registers a member with an argon2id hash of the password.
class MemberAddCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("add")}; }
    QString summary() const override { return QStringLiteral("registers a member"); }
    int run(const QStringList& arguments) override;
};
