/*
 * Converts invoice data to one fixed-width line and parses such a line back. fromAccessKey slices
 * the access key and turns the amounts into cents, write joins the fields with no separator, and
 * read cuts them out again at fixed offsets. A change to a width or to the field order therefore
 * has to be made in both write and read.
 */
#include "invoice_data_line.h"

#include "wire_fields.h"

#include <cmath>

namespace {

const QString kEmission = QStringLiteral("yyyyMMddHHmmss");

QString amount(qint64 cents)
{
    // 11 is a minimum width: 1234 becomes 00000001234, while a 12-digit amount makes the line
    // longer than Length and read then rejects it.
    return QStringLiteral("%1").arg(cents, 11, 10, QLatin1Char('0'));
}

} // namespace

InvoiceDataLine InvoiceDataLine::fromAccessKey(const QString& document, const QString& accessKey,
                                               const QDateTime& emittedAt, double discountReais, double valueReais)
{
    // mid counts from 0, so mid(6, 14) is characters 7-20; a key that is too short yields shorter
    // fields, not an error.
    return {document,  accessKey.mid(6, 14), accessKey.mid(22, 3), accessKey.mid(25, 9),
            emittedAt, cents(discountReais), cents(valueReais)};
}

qint64 InvoiceDataLine::cents(double reais)
{
    // Truncating would lose cents: 19.99 * 100.0 falls just below 1999 in binary floating point.
    return std::llround(reais * 100.0);
}

QString InvoiceDataLine::write() const
{
    return WireFields::documento14(document) + emitter + series + number + emittedAt.toString(kEmission)
        + amount(discountCents) + amount(valueCents);
}

bool InvoiceDataLine::read(const QString& line, InvoiceDataLine* data, QString* reason)
{
    const QDateTime emitted = QDateTime::fromString(line.mid(40, 14), kEmission);
    // The length comes first so that the offsets below are all in range; *data stays untouched on
    // any failure.
    if (line.size() != Length)
        *reason = QStringLiteral("data line of %1 characters instead of %2").arg(line.size()).arg(Length);
    else if (!WireFields::digits(line.left(14)))
        *reason = QStringLiteral("document with non-digits");
    else if (!WireFields::digits(line.mid(14, 14)))
        *reason = QStringLiteral("emitter CNPJ is not 14 digits");
    else if (!WireFields::digits(line.mid(28, 12)))
        *reason = QStringLiteral("series or number is not digits");
    else if (!WireFields::digits(line.mid(40, 14)) || !emitted.isValid())
        *reason = QStringLiteral("emission is not a date and time yyyyMMddHHmmss");
    else if (!WireFields::digits(line.mid(54, 11)))
        *reason = QStringLiteral("discount is not 11 digits");
    else if (!WireFields::digits(line.mid(65, 11)))
        *reason = QStringLiteral("value is not 11 digits");
    else {
        *data = {line.left(14),
                 line.mid(14, 14),
                 line.mid(28, 3),
                 line.mid(31, 9),
                 emitted,
                 line.mid(54, 11).toLongLong(),
                 line.mid(65, 11).toLongLong()};
        return true;
    }
    return false;
}
