#include "request.h"

namespace {

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

} // namespace

bool Request::parse(const QStringList& lines, Request* request, QString* reason)
{
    if (lines.isEmpty()) {
        *reason = QStringLiteral("empty request");
        return false;
    }
    const QString& header = lines.first();
    if (header.size() != 35 || !header.startsWith(QLatin1String("0000")) || !allDigits(header.mid(4, 4))
        || !allDigits(header.mid(8, 11)) || header.mid(19, 2) != QLatin1String("  ") || !allDigits(header.mid(21, 14))) {
        *reason = QStringLiteral("malformed header line");
        return false;
    }
    request->code = header.mid(4, 4);
    request->clientId = header.mid(8, 11);
    request->writtenAt = header.mid(21, 14);
    request->dataLines = lines.mid(1);
    return true;
}

QString Request::documentOf(const QStringList& lines)
{
    if (lines.size() < 2)
        return QString();
    const QString document = lines.at(1).left(14);
    return document.size() == 14 && allDigits(document) ? document : QString();
}
