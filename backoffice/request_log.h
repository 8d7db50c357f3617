#pragma once

#include <QString>

// One line per request on the category zumlet.backoffice.requests: code, file name, status,
// milliseconds, and a note. Never a password or a document's data.
namespace RequestLog {

void request(const QString& code, const QString& name, const QString& status, qint64 ms,
             const QString& note = QString());

} // namespace RequestLog
