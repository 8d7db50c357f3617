#pragma once

#include <QDate>
#include <QString>

struct MemberRecord;

// The one check of a member's data before it is stored, for a registration, a profile change
// and "member add" alike: the sex is one of the three words, the birth date is a real day not
// after today, and no text holds a control character (C0, DEL or C1), which nothing that reads
// the record expects.
namespace MemberRecordCheck {

struct Problem
{
    enum class Kind { None, Sex, BirthDate, ControlCharacter };
    Kind kind = Kind::None;
    QString field; // the record's field, by its store name ("nome", "email", ...)

    bool isNone() const { return kind == Kind::None; }
};

// The word stored for the letter "N", "F" or "M" (or for the word itself): "Não declarado",
// "Feminino" or "Masculino"; empty for anything else.
QString sexWord(const QString& text);

Problem problem(const MemberRecord& member, const QDate& today);

} // namespace MemberRecordCheck
