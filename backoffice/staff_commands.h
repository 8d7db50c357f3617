#pragma once

#include "admin_command.h"

// "staff add": a console account, its password read from standard input (so that it never
// stands in the process list or a shell's history).
class StaffAddCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("staff"), QStringLiteral("add")}; }
    QString summary() const override { return QStringLiteral("adds a console account (password on standard input)"); }
    int run(const QStringList& arguments) override;
};

// "staff list": the console accounts with their roles.
class StaffListCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("staff"), QStringLiteral("list")}; }
    QString summary() const override { return QStringLiteral("lists the console accounts"); }
    int run(const QStringList& arguments) override;
};

// "staff disable": closes a console account; its sessions end at their next request.
class StaffDisableCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("staff"), QStringLiteral("disable")}; }
    QString summary() const override { return QStringLiteral("disables a console account"); }
    int run(const QStringList& arguments) override;
};

// "staff password": a new password for a console account, from standard input; it enables a
// disabled account again.
class StaffPasswordCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("staff"), QStringLiteral("password")}; }
    QString summary() const override { return QStringLiteral("sets a console account's password (on standard input)"); }
    int run(const QStringList& arguments) override;
};
