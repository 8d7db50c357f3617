#pragma once

#include <QString>

// The one line of the card line file ("<document>.txt"): the document left-padded with zeros
// to 14, ";", the member number left-padded with zeros to 11, ";", the first name cut to 20 and
// blank-padded, ";", then the card status line of the login answer as it came (status; date
// yyyyMMdd; time HHmm).
struct CardLine
{
    QString document;
    QString ident;
    QString firstName;
    QString statusLine;

    // Fields of the status line; empty when missing.
    QString status() const;
    QString date() const;
    QString time() const;

    QString write() const;
    // Reads the document and member number as written (padded), the first name without its
    // padding; false with the reason when `line` does not have this layout.
    static bool read(const QString& line, CardLine* card, QString* reason);
};
