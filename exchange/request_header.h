#pragma once

#include <QString>

// Line 1 of every request file, 35 characters: "0000", the transaction code (4 digits), the
// client identifier (11 digits), two blanks and the time the file was written (yyyyMMddHHmmss).
struct RequestHeader
{
    static constexpr int Length = 35;

    QString code;
    QString clientId;
    QString writtenAt;

    // A header for `code` stamped with the current local time.
    static RequestHeader now(const QString& code, const QString& clientId);

    QString write() const;
    // False with the reason when `line` does not have this layout.
    static bool read(const QString& line, RequestHeader* header, QString* reason);
};
