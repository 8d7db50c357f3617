/*
 * Converts the data line of a statement request between its fields and its fixed-width text. The
 * write and read functions share one set of offsets, so a width changed in one has to change in
 * the other and in Length. The padding helpers serve both write and sameContact, which lets a
 * contact be compared in the form it has on the line.
 */
#include "statement_request_line.h"

#include "field_layout.h"
#include "wire_fields.h"
#include "rules/text_trim.h"

namespace {

const QString kDay = QStringLiteral("yyyyMMdd");

QString zeros(int width, const QString& text)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), width, text);
}

QString emailField(const QString& email)
{
    return Preenche(QStringLiteral(" "), QStringLiteral("D"), 60, email);
}

} // namespace

// An invalid date formats as an empty text, so the line comes out 8 characters short and read
// refuses it by its length.
QString StatementRequestLine::write() const
{
    return firstDay.toString(kDay) + lastDay.toString(kDay) + WireFields::documento14(document) + emailField(email)
        + CountryCode + zeros(2, ddd) + zeros(9, fone) + zeros(14, reservedDocument) + zeros(5, reservedCode);
}

// Checks run from left to right and the first that fails gives the reason; the caller's data is
// assigned only when all have passed.
bool StatementRequestLine::read(const QString& line, StatementRequestLine* data, QString* reason)
{
    // Cutting a short line yields short or empty texts rather than an error, so the dates can be
    // parsed before the length is checked.
    const QDate first = QDate::fromString(line.left(8), kDay);
    const QDate last = QDate::fromString(line.mid(8, 8), kDay);
    if (line.size() != Length)
        *reason = QStringLiteral("data line of %1 characters instead of %2").arg(line.size()).arg(Length);
    else if (!WireFields::digits(line.left(8)) || !first.isValid())
        *reason = QStringLiteral("first day is not a date yyyyMMdd");
    else if (!WireFields::digits(line.mid(8, 8)) || !last.isValid())
        *reason = QStringLiteral("last day is not a date yyyyMMdd");
    else if (!WireFields::digits(line.mid(DocumentAt, 14)))
        *reason = QStringLiteral("document with non-digits");
    else if (line.mid(90, 2) != CountryCode)
        *reason = QStringLiteral("country calling code is not 55");
    else if (!WireFields::digits(line.mid(92, 2)))
        *reason = QStringLiteral("area code is not 2 digits");
    else if (!WireFields::digits(line.mid(94, 9)))
        *reason = QStringLiteral("phone number is not 9 digits");
    else if (!WireFields::digits(line.mid(103, 14)))
        *reason = QStringLiteral("reserved document is not 14 digits");
    else if (!WireFields::digits(line.mid(117, 5)))
        *reason = QStringLiteral("reserved code is not 5 digits");
    else {
        *data = {first,
                 last,
                 line.mid(DocumentAt, 14),
                 TrimBlanks(line.mid(30, 60)),
                 line.mid(92, 2),
                 line.mid(94, 9),
                 line.mid(103, 14),
                 line.mid(117, 5)};
        return true;
    }
    return false;
}

// Both sides are padded before comparing, because read keeps the zeros and a caller may not have
// them: the phone "12345678" equals a stored "012345678". The e-mail goes through its 60-character
// field too, so addresses that differ only after the 60th character count as the same.
bool StatementRequestLine::sameContact(const QString& otherEmail, const QString& otherDdd,
                                       const QString& otherFone) const
{
    return emailField(email).toCaseFolded() == emailField(otherEmail).toCaseFolded()
        && zeros(2, ddd) == zeros(2, otherDdd) && zeros(9, fone) == zeros(9, otherFone);
}
