#pragma once

#include <QDate>
#include <QString>

// Whether the member card shows the positive mark: the status is "0" (in good standing), and
// the date of that status (the first 10 characters of `dhConsulta`, "dd/MM/yyyy") is not earlier
// than `today`. A date that cannot be read leaves the decision to the status alone.
bool MostraPositivo(const QString& status, const QString& dhConsulta, const QDate& today);
