#pragma once

#include "admin_command.h"

// "accesses show": prints a member's latest access counts of the live broadcast.
class AccessesShowCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("accesses"), QStringLiteral("show")}; }
    QString summary() const override
    {
        return QStringLiteral("prints a member's latest broadcast access counts and those per day");
    }
    int run(const QStringList& arguments) override;
};
