#include "request_log.h"

#include <cstdio>

void RequestLog::request(const QString& code, const QString& name, const QString& status, qint64 ms,
                         const QString& note)
{
    QString line = QStringLiteral("%1 %2 %3 %4ms").arg(code, name, status).arg(ms);
    if (!note.isEmpty())
        line += QLatin1Char(' ') + note;
    message(line);
}

void RequestLog::message(const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
