/*
 * Translates sex letters into the stored words and looks for the first fault in a member's data,
 * working only on the record and the day it is given. Control characters come first, then the sex,
 * then the birth date, so a record with several faults reports just the earliest in that order.
 */
#include "member_record_check.h"

#include "field_text.h"
#include "member_repository.h"
#include "rules/document_numbers.h"

#include <utility>

namespace MemberRecordCheck {

QString sexWord(const QString& text)
{
    static const std::pair<QString, QString> words[] = {
        {QStringLiteral("N"), QStringLiteral("Não declarado")},
        {QStringLiteral("F"), QStringLiteral("Feminino")},
        {QStringLiteral("M"), QStringLiteral("Masculino")},
    };
    for (const auto& [letter, word] : words) {
        if (text == letter || text == word)
            return word;
    }
    return QString();
}

Problem problem(const MemberRecord& m, const QDate& today)
{
    const std::pair<const char*, const QString*> texts[] = {
        {"nome", &m.nome},     {"sexo", &m.sexo}, {"email", &m.email},       {"nascimento", &m.nascimento},
        {"cep", &m.cep},       {"uf", &m.uf},     {"cidade", &m.localidade}, {"ibge", &m.ibge},
        {"bairro", &m.bairro}, {"pais", &m.pais}, {"ddd", &m.ddd},           {"fone", &m.fone},
        {"numero", &m.numero},
    };
    for (const auto& [field, text] : texts) {
        for (const QChar c : *text) {
            if (FieldText::isControl(c))
                return {Problem::Kind::ControlCharacter, QString::fromLatin1(field)};
        }
    }
    // sexWord gives a full word back unchanged but turns a letter into its word, so "Feminino"
    // passes and "F" fails: callers convert the letter first. The empty test is needed because
    // sexWord of an empty text is empty too and would compare equal.
    if (m.sexo.isEmpty() || sexWord(m.sexo) != m.sexo)
        return {Problem::Kind::Sex, QStringLiteral("sexo")};
    const QDate birth = QDate::fromString(m.nascimento, QStringLiteral("yyyyMMdd"));
    // "20230229" has eight digits but is no real day, so isValid turns it down; a birth date equal
    // to today passes.
    if (m.nascimento.size() != 8 || SoNumeros(m.nascimento) != m.nascimento || !birth.isValid() || birth > today)
        return {Problem::Kind::BirthDate, QStringLiteral("nascimento")};
    return {};
}

} // namespace MemberRecordCheck
