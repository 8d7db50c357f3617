#pragma once

#include <QDateTime>
#include <QString>

// The data line of an invoice submission (0811), 76 characters: the member's document
// left-padded with zeros to 14, the emitter's CNPJ (14), the invoice series (3) and number (9)
// as the access key carries them, the emission date and time (yyyyMMddHHmmss), the discount and
// the invoice value in cents, each written with at least 11 digits, zero-filled on the left.
struct InvoiceDataLine
{
    static constexpr int Length = 76;

    QString document;
    QString emitter;
    QString series;
    QString number;
    QDateTime emittedAt;
    qint64 discountCents = 0;
    qint64 valueCents = 0;

    // The line for a 44-character NF-e access key: the emitter's CNPJ is at characters 7-20,
    // the series at 23-25 and the number at 26-34; amounts in reais become whole cents.
    static InvoiceDataLine fromAccessKey(const QString& document, const QString& accessKey, const QDateTime& emittedAt,
                                         double discountReais, double valueReais);
    // An amount in reais as whole cents, rounded to the nearest cent.
    static qint64 cents(double reais);

    QString write() const;
    // False with the reason when `line` does not have this layout.
    static bool read(const QString& line, InvoiceDataLine* data, QString* reason);
};
