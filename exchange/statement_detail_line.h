#pragma once

#include <QDate>
#include <QString>

// A detail line of a statement answer (0805 and 0809): "*", a character the program does not
// read (a blank), the highlight flag ("1" highlighted, anything else normal), then the text
// shown as it stands in a fixed-pitch font.
struct StatementDetailLine
{
    bool highlighted = false;
    QString text;

    // The text of one ledger entry in fixed columns: the date dd/MM/yyyy, a blank, the
    // description cut or blank-padded to 28, a blank, the amount with a decimal comma and
    // thousands dots, right-aligned in 12 (a debit with a minus sign).
    static QString columns(const QDate& date, const QString& description, qint64 cents);
    // An amount of cents as the statement writes it: "1.500,00", "-25,50".
    static QString amount(qint64 cents);

    QString write() const;
    // A line beginning with "*" (wherever it stands in the answer); a line of one or two
    // characters gives an empty, normal text. False with the reason for any other line.
    static bool read(const QString& line, StatementDetailLine* detail, QString* reason);
};
