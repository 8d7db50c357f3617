#pragma once

#include "admin_command.h"

// "status": what waits in the inbox (how many requests, how long the oldest has waited) and
// which instances hold claimed requests, running or ended (an ended one's are adopted by the
// next instance that starts on the spool).
class StatusCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("status")}; }
    QString summary() const override
    {
        return QStringLiteral("prints the inbox depth and the instances holding claims");
    }
    int run(const QStringList& arguments) override;
};
