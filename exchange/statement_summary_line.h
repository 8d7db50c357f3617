#pragma once

#include <QString>

// Line 2 of an accepted statement answer (0805): fields separated by ";", numbered from 0.
// Field 0 is a tag the program does not read ("R"); fields 1 to 5 are the credits, bonus, uses,
// balance and discounts of the period in cents (the balance may be negative). The back office
// writes whole cents; the program reads each field as a decimal number in the regional form of
// the default locale ("1.500,5" with Brazilian settings), rounded to whole cents, half away from zero.
struct StatementSummaryLine
{
    static inline const QString Tag = QStringLiteral("R");

    qint64 creditos = 0;
    qint64 bonus = 0;
    qint64 utilizacoes = 0;
    qint64 saldo = 0;
    qint64 descontos = 0;

    QString write() const;
    // Reads the five amounts. A missing field or one that is not a number reads as 0 (as the
    // statement shows it) and makes the result false with the reason of the first.
    static bool read(const QString& line, StatementSummaryLine* summary, QString* reason);
};
