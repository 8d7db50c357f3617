/*
 * Judges the fields of a member update line and turns the first fault found into a Portuguese
 * message, an empty text meaning no fault. The document, the data and the password are judged by
 * separate functions that share no state, so a caller can combine those its request needs.
 * copyData() also serves the data check, which fills a scratch record with it, and sameContact()
 * compares a line with a stored member.
 */
#include "member_update_checks.h"

#include "document_check.h"
#include "field_text.h"
#include "member_record_check.h"
#include "member_repository.h"
#include "rules/document_numbers.h"
#include "rules/text_trim.h"

#include <QDate>
#include <QHash>

#include <utility>

namespace MemberUpdateChecks {

namespace {

bool fitsAnswerLine(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || FieldText::isControl(c))
            return false;
    }
    return true;
}

// What the record check found, in the member's words.
QString recordProblem(const MemberUpdateLine& line)
{
    // The check takes a MemberRecord, so the line is copied into a temporary one, through the same
    // conversion of the sex letter that copyData() gives any other caller.
    MemberRecord member;
    copyData(line, &member);
    const MemberRecordCheck::Problem problem = MemberRecordCheck::problem(member, QDate::currentDate());
    switch (problem.kind) {
    case MemberRecordCheck::Problem::Kind::None:
        break;
    case MemberRecordCheck::Problem::Kind::Sex:
        return BadSexMessage;
    case MemberRecordCheck::Problem::Kind::BirthDate:
        return BadBirthDateMessage;
    case MemberRecordCheck::Problem::Kind::ControlCharacter: {
        static const QHash<QString, QString> labels = {
            {QStringLiteral("nome"), QStringLiteral("Nome")},     {QStringLiteral("email"), QStringLiteral("Email")},
            {QStringLiteral("uf"), QStringLiteral("UF")},         {QStringLiteral("cidade"), QStringLiteral("Cidade")},
            {QStringLiteral("bairro"), QStringLiteral("Bairro")}, {QStringLiteral("numero"), QStringLiteral("Número")},
        };
        // A field without an entry in the table is named by its own key, so the message never
        // lacks a subject.
        return BadCharacterMessage.arg(labels.value(problem.field, problem.field));
    }
    }
    return QString();
}

} // namespace

QString documentProblem(const MemberUpdateLine& line)
{
    const bool cpf = line.tipo == QLatin1String("1");
    // A CPF sits right-aligned behind three zeros: "00012345678909" passes this test and its last
    // 11 characters, "12345678909", go to the check. Without the test, other leading digits would
    // be dropped unnoticed.
    if (cpf && !line.document.startsWith(QLatin1String("000")))
        return InvalidDocumentMessage;
    const QString digits = cpf ? line.document.right(11) : line.document;
    return DocumentCheck::problem(digits).isNone() ? QString() : InvalidDocumentMessage;
}

QString dataProblem(const MemberUpdateLine& line)
{
    const QString phone = line.ddd + line.fone;
    if (line.nome.isEmpty())
        return NoNameMessage;
    // Looks at the year alone, to give a missing year its own message; the full date is judged
    // later by recordProblem().
    if (line.nascimento.left(4) == QLatin1String("0000"))
        return NoBirthYearMessage;
    // Both tests are needed: "1198765-432" has 11 characters, but differs from its digits alone.
    if (phone.size() != 11 || SoNumeros(phone) != phone)
        return BadPhoneMessage;
    if (line.email.isEmpty())
        return NoEmailMessage;
    if (line.cep == QLatin1String("00000000"))
        return NoPostalCodeMessage;
    if (const QString problem = recordProblem(line); !problem.isEmpty())
        return problem;
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("Nome"), line.nome},         {QStringLiteral("Sexo"), line.sexo},
        {QStringLiteral("Email"), line.email},       {QStringLiteral("UF"), line.uf},
        {QStringLiteral("Cidade"), line.localidade}, {QStringLiteral("Bairro"), line.bairro},
        {QStringLiteral("Número"), line.numero},     {QStringLiteral("Código de captação"), line.codCaptacao},
    };
    for (const auto& [label, text] : texts) {
        if (!fitsAnswerLine(text))
            return BadCharacterMessage.arg(label);
    }
    return QString();
}

QString passwordProblem(const QString& password)
{
    return password.isEmpty() ? NoPasswordMessage : QString();
}

void copyData(const MemberUpdateLine& line, MemberRecord* member)
{
    // Assigns only the MemberFields part of the record; what MemberRecord adds keeps its value.
    // The next line must follow, as this one has just put the raw letter in sexo.
    static_cast<MemberFields&>(*member) = line;
    member->sexo = MemberRecordCheck::sexWord(line.sexo);
}

bool sameContact(const MemberRecord& member, const MemberUpdateLine& line)
{
    // Both sides are normalised alike before comparing. The tests for empty values matter: without
    // them a line with no e-mail and no phone would match a member who has neither stored.
    const QString email = TrimBlanks(line.email).toCaseFolded();
    const QString phone = SoNumeros(line.ddd + line.fone);
    return !email.isEmpty() && !phone.isEmpty() && TrimBlanks(member.email).toCaseFolded() == email
        && SoNumeros(member.ddd + member.fone) == phone;
}

} // namespace MemberUpdateChecks
