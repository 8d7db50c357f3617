#pragma once

#include <QString>

// Line 2 of an accepted statement answer (0805): fields separated by ";", numbered from 0.
// Field 0 is a tag the program does not read ("R"); fields 1 to 5 are the credits, bonus, uses,
// balance and discounts of the period, each a whole number of cents (the balance may be negative).
struct StatementSummaryLine
{
    static inline const QString Tag = QStringLiteral("R");

    qint64 creditos = 0;
    qint64 bonus = 0;
    qint64 utilizacoes = 0;
    qint64 saldo = 0;
    qint64 descontos = 0;

    QString write() const;
    // Reads the five amounts. A missing field or one that is not a whole number of cents reads
    // as 0 (as the statement shows it) and makes the result false with the reason of the first.
    static bool read(const QString& line, StatementSummaryLine* summary, QString* reason);
};
