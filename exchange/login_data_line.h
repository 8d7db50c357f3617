#pragma once

#include <QString>

// The data line of a login request (0802), 23 characters: the document left-padded with zeros
// to 14, the password trimmed, cut to 8 and blank-padded, and the photo flag ("*" asks for the
// member's photo, " " does not).
struct LoginDataLine
{
    static constexpr int Length = 23;

    QString document;
    QString password;
    bool wantsPhoto = false;

    QString write() const;
    // Reads the document as its 14 digits and the password without its padding; false with
    // the reason when `line` does not have this layout.
    static bool read(const QString& line, LoginDataLine* data, QString* reason);
};
