#pragma once

#include "admin_command.h"

// "publish": puts text files into the publication folder of the FTP account, each appearing
// complete under its name (written under a temporary name, then renamed); with --database,
// each publication is recorded in that store's audit trail.
class PublishCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("publish")}; }
    QString summary() const override { return QStringLiteral("publishes text files for the member program"); }
    int run(const QStringList& arguments) override;
};
