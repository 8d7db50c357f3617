#pragma once

#include "admin_command.h"

// "partner add": registers a partner business, listed in every accepted login.
class PartnerAddCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("partner"), QStringLiteral("add")}; }
    QString summary() const override { return QStringLiteral("registers a partner business"); }
    int run(const QStringList& arguments) override;
};
