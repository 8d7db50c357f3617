#pragma once

#include <QString>

// Line 1 of every answer file: the status (2 characters, "00" accepted), the echo of the
// requester's document left-padded with zeros to 14, and the version text (6 characters, read
// by the login only; may be missing).
struct AnswerFirstLine
{
    static inline const QString Accepted = QStringLiteral("00");

    QString status;
    QString document;
    QString version;

    bool accepted() const { return status == Accepted; }
    // True when the echo is `document` (digits, padded or not).
    bool echoes(const QString& document) const;

    QString write() const;
    // False with the reason when `line` has no status and 14-digit echo.
    static bool read(const QString& line, AnswerFirstLine* first, QString* reason);
};
