#pragma once

#include <QString>

// The data line of an access count (0812), 31 characters: the member's document left-padded
// with zeros to 14 and the machine identifier blank-padded to 17 (17 blanks when the machine
// has no adapter address).
struct AccessCountLine
{
    static constexpr int Length = 31;

    QString document;
    QString machine;

    QString write() const;
    // Reads the document as its 14 digits and the machine without its padding; false with the
    // reason when `line` does not have this layout.
    static bool read(const QString& line, AccessCountLine* data, QString* reason);
};
