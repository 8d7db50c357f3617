#pragma once

#include "member_fields.h"

#include <QString>

// Line 2 of an accepted login answer: 16 fields separated by ";" (field 0 the kind of document,
// not read by the program; field 1 the document, 14 digits; then the member's data; last the
// member number).
struct MemberLine : MemberFields
{
    static constexpr int Fields = 16;

    QString tipo;
    QString document;
    QString ident;

    QString write() const;
    // Every field trimmed of surrounding blanks; false with the reason when the line has fewer
    // than 16 fields.
    static bool read(const QString& line, MemberLine* member, QString* reason);
};
