#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One request file, read. Line 1 is the 35-character header "0000" + code (4 digits) +
// ClienteId (11 digits) + two blanks + "yyyymmddhhmmss"; the lines after it are the
// transaction's data lines.
struct Request
{
    static constexpr qint64 MaxBytes = 64 * 1024;

    QString code;
    QString clientId;
    QString writtenAt;
    QStringList dataLines;
    // The machine part of the request's name (its first 14 characters).
    QString machine;

    // Reads the header of the decoded `lines`; false with a reason when it is malformed.
    static bool parse(const QStringList& lines, Request* request, QString* reason);

    // The requester's document where the first data line of the header's code carries it
    // (characters 17-30 for statements, after the operation and kind in a member update, 1-14
    // for the others): 14 digits. Empty when the line has none there.
    static QString documentOf(const QStringList& lines);
};
