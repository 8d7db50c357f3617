#pragma once

#include <QDate>
#include <QString>

// The data line of a statement request (0805 and 0809), 122 characters: the first and last day
// of the period (yyyyMMdd each), the document left-padded with zeros to 14, the e-mail address
// cut to 60 and blank-padded, the country calling code "55", the area code zero-padded to 2,
// the phone number zero-padded to 9, a reserved document (14) and a reserved code (5), both
// zero-padded.
struct StatementRequestLine
{
    static constexpr int Length = 122;
    // Where the document stands in the line (0-based): after the period.
    static constexpr int DocumentAt = 16;
    static inline const QString CountryCode = QStringLiteral("55");

    QDate firstDay;
    QDate lastDay;
    QString document;
    QString email;
    QString ddd;
    QString fone;
    QString reservedDocument = QStringLiteral("00000000000000");
    QString reservedCode = QStringLiteral("00000");

    QString write() const;
    // Reads the document, area code, phone and reserved fields as written (padded) and the
    // e-mail without its padding; false with the reason when `line` does not have this layout.
    static bool read(const QString& line, StatementRequestLine* data, QString* reason);

    // True when this line carries the given e-mail (in any case), area code and phone as a
    // request made from them would carry them.
    bool sameContact(const QString& email, const QString& ddd, const QString& fone) const;
};
