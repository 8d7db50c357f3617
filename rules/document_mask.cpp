/*
 * Masks by length alone: "12345" becomes "***45".
 */
#include "document_mask.h"

#include <algorithm>

namespace DocumentMask {

namespace {

constexpr int kShown = 2;

} // namespace

QString forLog(const QString& document)
{
    if (document.isEmpty())
        return QStringLiteral("(none)");
    // Stops at 0, since a single character would otherwise give a negative count.
    const qsizetype hidden = std::max<qsizetype>(document.size() - kShown, 0);
    return QString(hidden, QLatin1Char('*')) + document.mid(hidden);
}

} // namespace DocumentMask
