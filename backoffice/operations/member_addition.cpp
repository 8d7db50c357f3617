/*
 * Registers a member in three stages: check the input, hash the password, then insert the record
 * and its audit row in one transaction. prepared() turns the typed input into the record to be
 * stored, and both problem() and run() go through it, so the checks see the values that are saved.
 * Input mistakes come back as invalid before the store is touched; a document or member number
 * already in use is found inside the transaction and comes back as refused.
 */
#include "backoffice/operations/member_addition.h"

#include "backoffice/document_check.h"
#include "backoffice/field_text.h"
#include "backoffice/member_record_check.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/operations/card_status_change.h"
#include "backoffice/password_hash.h"
#include "exchange/member_update_line.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using Rule = OperationProblem::Rule;

// Passwords travel in an 8-character blank-padded field that the client trims.
OperationProblem passwordProblem(const QString& password)
{
    const QString option = QStringLiteral("password");
    if (password.isEmpty() || password.size() > 8)
        return {Rule::PasswordLength, option};
    // A blank at either end would be lost in that trimming, and the password received would no
    // longer match the hash; blanks inside are not refused here.
    if (password.trimmed() != password)
        return {Rule::PasswordBlanks, option};
    return FieldText::problem(option, password, 8);
}

OperationProblem emailProblem(const QString& email)
{
    const QString option = QStringLiteral("email");
    if (!email.contains(QLatin1Char('@')))
        return {Rule::Email, option};
    // Tested ahead of FieldText so that the problem can carry both the actual and the permitted
    // length.
    if (email.size() > MemberUpdateLine::EmailWidth)
        return {
            Rule::EmailWidth, option, {QString::number(email.size()), QString::number(MemberUpdateLine::EmailWidth)}};
    return FieldText::problem(option, email, MemberUpdateLine::EmailWidth);
}

// Stored as given (a formatted 00000-000 too); the requests carry its eight digits.
OperationProblem postalCodeProblem(const QString& cep)
{
    // Accepts 01310100 and 01310-100 but not an empty text, so the postal code is required.
    static const QRegularExpression form(QStringLiteral("^[0-9]{5}-?[0-9]{3}$"));
    return form.match(cep).hasMatch() ? OperationProblem() : OperationProblem(Rule::PostalCode, QStringLiteral("cep"));
}

// The requests carry the area code and the number in one field of 11 digits.
OperationProblem phoneProblem(const QString& ddd, const QString& fone)
{
    const OperationProblem digits = OperationProblem::first(
        {FieldText::digitsProblem(QStringLiteral("ddd"), ddd, MemberUpdateLine::DddWidth),
         FieldText::digitsProblem(QStringLiteral("fone"), fone, MemberUpdateLine::TelefoneWidth)});
    if (!digits.isNone())
        return digits;
    // The area code must fill its width and the number must take up the rest of the shared field:
    // with a two-digit ddd in 11 digits, fone needs 9.
    if (ddd.size() != MemberUpdateLine::DddWidth || ddd.size() + fone.size() != MemberUpdateLine::TelefoneWidth)
        return {Rule::MobilePhone, QStringLiteral("fone")};
    return {};
}

// The record check of every member's data, as an option's problem.
OperationProblem recordProblem(const MemberRecord& member)
{
    const MemberRecordCheck::Problem problem = MemberRecordCheck::problem(member, QDate::currentDate());
    switch (problem.kind) {
    case MemberRecordCheck::Problem::Kind::None:
        break;
    case MemberRecordCheck::Problem::Kind::Sex:
        return {Rule::Sex, QStringLiteral("sexo")};
    case MemberRecordCheck::Problem::Kind::BirthDate:
        return {Rule::BirthDate, QStringLiteral("nascimento")};
    case MemberRecordCheck::Problem::Kind::ControlCharacter:
        // The record check names fields as MemberRecord does; the option for nome is called name,
        // while other fields are passed on under their own name.
        return {Rule::ControlCharacters,
                problem.field == QLatin1String("nome") ? QStringLiteral("name") : problem.field};
    }
    return {};
}

// The record as it is stored: the kind from the document, the sex as its word.
MemberRecord prepared(const MemberAdditionInput& input)
{
    MemberRecord m = input.member;
    // 14 digits give 2, which the member export calls a company; any other length gives 1.
    m.tipo = input.digits.size() == 14 ? 2 : 1;
    m.sexo = MemberRecordCheck::sexWord(m.sexo);
    m.cpfcnpj = DocumentCheck::padded(input.digits);
    // A hash or photo flag set by the caller is dropped; run() makes the hash from the password.
    m.passwordHash.clear();
    m.hasPhoto = false;
    // Qt binds a null text as NULL; an optional field left out is stored empty.
    for (QString* field : {&m.nome, &m.sexo, &m.email, &m.nascimento, &m.cep, &m.uf, &m.localidade, &m.ibge, &m.bairro,
                           &m.pais, &m.ddd, &m.fone, &m.numero, &m.ident, &m.status}) {
        if (field->isNull())
            *field = QStringLiteral("");
    }
    return m;
}

} // namespace

OperationProblem MemberAddition::problem(const MemberAdditionInput& input)
{
    const MemberRecord m = prepared(input);
    // Every field that the member's update requests carry back must fit its width there, or the
    // member's next change would store it cut.
    using L = MemberUpdateLine;
    // Empty passes, so the state is optional; otherwise it takes two capital letters, "SP" but not
    // "sp".
    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    // The first failing check in this order is the one reported. A typed tipo must agree with the
    // digits: "2" with an 11-digit document is a problem that carries both values, while an empty
    // tipo passes.
    return OperationProblem::first({
        DocumentCheck::problem(input.digits),
        passwordProblem(input.password),
        input.tipo.isEmpty() || input.tipo == QString::number(m.tipo)
            ? OperationProblem()
            : OperationProblem(Rule::KindOfDocument, QStringLiteral("tipo"),
                               {input.tipo, QString::number(input.digits.size())}),
        m.nome.isEmpty() ? OperationProblem(Rule::Empty, QStringLiteral("name"))
                         : FieldText::problem(QStringLiteral("name"), m.nome, L::NomeWidth),
        emailProblem(m.email),
        recordProblem(m),
        postalCodeProblem(m.cep),
        uf.match(m.uf).hasMatch() ? OperationProblem() : OperationProblem(Rule::State, QStringLiteral("uf")),
        FieldText::problem(QStringLiteral("cidade"), m.localidade, L::LocalidadeWidth),
        FieldText::digitsProblem(QStringLiteral("ibge"), m.ibge, L::IbgeWidth),
        FieldText::problem(QStringLiteral("bairro"), m.bairro, L::BairroWidth),
        FieldText::digitsProblem(QStringLiteral("pais"), m.pais, L::PaisWidth),
        phoneProblem(m.ddd, m.fone),
        FieldText::problem(QStringLiteral("numero"), m.numero, L::NumeroWidth),
        FieldText::digitsProblem(QStringLiteral("ident"), m.ident, 11),
        CardStatusChange::problem(m.status),
    });
}

MemberAdditionResult MemberAddition::run(const MemberAdditionInput& input)
{
    MemberAdditionResult result;
    const OperationProblem problem = MemberAddition::problem(input);
    if (!problem.isNone()) {
        result.take(OperationResult::invalid(problem));
        return result;
    }
    MemberRecord m = prepared(input);
    // The slow hash before the transaction, which holds the store's write lock.
    m.passwordHash = PasswordHash::make(input.password);
    // An empty hash means that none could be made; going on would store a member without a usable
    // password.
    if (m.passwordHash.isEmpty()) {
        result.take(OperationResult::failed(OperationProblem::of(Rule::HashMemory)));
        return result;
    }
    // The existence check, the choice of the next free number and the insert share one transaction
    // under the write lock, so no other registration can take the same document or number in
    // between.
    result.take(AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        if (members.exists(m.cpfcnpj))
            return OperationResult::refused(OperationProblem::of(Rule::MemberExists, {input.digits}));
        if (m.ident.isEmpty())
            m.ident = members.nextIdent();
        else if (members.identTaken(m.ident))
            return OperationResult::refused(OperationProblem::of(Rule::MemberNumberTaken, {m.ident}));
        members.add(m);
        // Logged once the number is settled, so the row shows the one assigned; name, e-mail and
        // phone stay out of it.
        AuditTrail(m_store).record(m_actor, QStringLiteral("member add"), m.cpfcnpj, QString(),
                                   QStringLiteral("member number %1, status %2").arg(m.ident, m.status));
        return OperationResult::done();
    }));
    // The lambda works on m by reference, so ident now holds a number assigned inside it. Both
    // fields are filled on a refusal too.
    result.cpfcnpj = m.cpfcnpj;
    result.ident = m.ident;
    return result;
}
