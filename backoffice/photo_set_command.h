#pragma once

#include "admin_command.h"

// "photo set": stores a member's photo (PNG), sent with a login that asks for it.
class PhotoSetCommand : public AdminCommand
{
public:
    static constexpr qint64 MaxBytes = 2 * 1024 * 1024;

    QStringList words() const override { return {QStringLiteral("photo"), QStringLiteral("set")}; }
    QString summary() const override { return QStringLiteral("stores a member's photo (PNG)"); }
    int run(const QStringList& arguments) override;
};
