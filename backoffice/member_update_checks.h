#pragma once

#include "exchange/member_update_line.h"

#include <QString>

struct MemberRecord;

// What the back office asks of the data of a member update before it stores it. Every problem
// is a message for the member, shown as it stands.
namespace MemberUpdateChecks {

inline const QString InvalidDocumentMessage = QStringLiteral("CPF/CNPJ inválido.");
inline const QString NoNameMessage = QStringLiteral("Nome não informado.");
inline const QString NoBirthYearMessage = QStringLiteral("Ano de nascimento não informado.");
inline const QString BadPhoneMessage = QStringLiteral("Telefone inválido.");
inline const QString NoEmailMessage = QStringLiteral("Email não informado.");
inline const QString NoPostalCodeMessage = QStringLiteral("CEP não informado.");
inline const QString NoPasswordMessage = QStringLiteral("Senha não informada.");
inline const QString BadSexMessage = QStringLiteral("Sexo inválido.");
inline const QString BadBirthDateMessage = QStringLiteral("Data de nascimento inválida.");
// %1: the field, as the registration names it.
inline const QString BadCharacterMessage = QStringLiteral("%1 contém caractere inválido.");

// The empty text when the document is a valid CPF (kind 1, three leading zeros) or CNPJ (kind 2).
QString documentProblem(const MemberUpdateLine& line);
// The registration's required fields (name, birth year, an 11-digit phone, e-mail, postal code),
// the member record's check (MemberRecordCheck) and the texts that answers carry: no ";" (the
// login's member line separates fields with it). The empty text when the data can be stored.
QString dataProblem(const MemberUpdateLine& line);
QString passwordProblem(const QString& password);

// The member's data as the line gives it; the sex letter becomes the word the screens show.
void copyData(const MemberUpdateLine& line, MemberRecord* member);

// True when the line's e-mail (trimmed, in any case) and phone (area code and number, digits
// only) are the member's.
bool sameContact(const MemberRecord& member, const MemberUpdateLine& line);

} // namespace MemberUpdateChecks
