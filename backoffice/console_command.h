#pragma once

#include "admin_command.h"

// "console": the staff console, a web page over HTTPS (or plain HTTP on loopback behind a
// reverse proxy) on the same store as "serve".
class ConsoleCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("console")}; }
    QString summary() const override { return QStringLiteral("serves the staff console"); }
    int run(const QStringList& arguments) override;
};
