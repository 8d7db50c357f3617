#pragma once

#include <QDate>
#include <QString>

// A day given on the command line as YYYYMMDD.
namespace DayOption {

// The day; an invalid date when `text` is not such a day.
QDate parse(const QString& text);
// The empty text when `text` is empty or a day, otherwise the reason, naming the option `label`.
QString problem(const QString& label, const QString& text);

} // namespace DayOption
