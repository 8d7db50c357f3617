#pragma once

#include <QString>

#include <mutex>

// One line per request on standard output, whole lines even from several threads:
// code, file name, status, milliseconds, and a note. Never a password or a document's data.
class RequestLog {
public:
    void request(const QString& code, const QString& name, const QString& status, qint64 ms,
                 const QString& note = QString());
    void message(const QString& text);

private:
    std::mutex m_mutex;
};
