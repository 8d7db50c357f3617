#pragma once

#include "admin_command.h"

// "serve": answers the requests of the FTP account's inbox until SIGTERM or SIGINT.
// Prints "READY" once it is watching.
class ServeCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("serve")}; }
    QString summary() const override { return QStringLiteral("answers the requests of the FTP inbox"); }
    int run(const QStringList& arguments) override;
};
