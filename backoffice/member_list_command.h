#pragma once

#include "admin_command.h"

// "member list --since DAY": the registrations made through the program since that day, oldest
// first, with the machine each came from, so that the association can review what it did not
// expect (and remove it with "member remove").
class MemberListCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("member"), QStringLiteral("list")}; }
    QString summary() const override { return QStringLiteral("lists the registrations since a day"); }
    int run(const QStringList& arguments) override;
};
