/*
 * Builds and parses the fixed-width data line of an access count, with write() and read() sharing
 * one split at character 14.
 */
#include "access_count_line.h"

#include "field_layout.h"
#include "wire_fields.h"
#include "rules/text_trim.h"

QString AccessCountLine::write() const
{
    return WireFields::documento14(document) + Preenche(QStringLiteral(" "), QStringLiteral("D"), 17, machine);
}

// `data` is set only on success and `reason` only on failure. The length is checked first, so both
// slices below are complete.
bool AccessCountLine::read(const QString& line, AccessCountLine* data, QString* reason)
{
    if (line.size() != Length) {
        *reason = QStringLiteral("data line of %1 characters instead of %2").arg(line.size()).arg(Length);
        return false;
    }
    if (!WireFields::digits(line.left(14))) {
        *reason = QStringLiteral("document with non-digits");
        return false;
    }
    for (const QChar c : line.mid(14)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            *reason = QStringLiteral("machine identifier with control characters");
            return false;
        }
    }
    *data = {line.left(14), TrimBlanks(line.mid(14))};
    // The document keeps its padding zeros; a machine part of 17 blanks passes the checks above.
    return true;
}
