#pragma once

#include "admin_command.h"

// "backup": a consistent copy of an SQLite store into a new file, also while serve runs
// (SQLite's VACUUM INTO reads one snapshot of the store). A PostgreSQL store is saved with
// pg_dump instead.
class BackupCommand : public AdminCommand
{
public:
    QStringList words() const override { return {QStringLiteral("backup")}; }
    QString summary() const override { return QStringLiteral("copies an SQLite store into a new file"); }
    int run(const QStringList& arguments) override;
};
