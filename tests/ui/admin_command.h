#pragma once

#include "tests/support/backoffice_process.h"

#include <QString>
#include <QStringList>

// Runs an admin command of the back office on the store `banco`: the empty text when it
// succeeded, else its output and exit code (never empty), to compare with QString().
inline QString AdminFalha(const QString& banco, QStringList words, const QStringList& args)
{
    const auto r = BackOfficeProcess::runAdmin(words << QStringLiteral("--database") << banco << args);
    return r.exitCode == 0 ? QString() : QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.output);
}
