#include "backoffice/operations/member_addition.h"

#include "backoffice/document_check.h"
#include "backoffice/field_text.h"
#include "backoffice/member_record_check.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/password_hash.h"
#include "exchange/member_update_line.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Passwords travel in an 8-character blank-padded field that the client trims.
QString passwordProblem(const QString& password)
{
    if (password.isEmpty() || password.size() > 8)
        return QStringLiteral("the password must have 1 to 8 characters");
    if (password.trimmed() != password)
        return QStringLiteral("the password must not begin or end with blanks");
    return FieldText::problem(QStringLiteral("password"), password, 8);
}

QString emailProblem(const QString& email)
{
    if (!email.contains(QLatin1Char('@')))
        return QStringLiteral("--email must be an e-mail address");
    if (email.size() > MemberUpdateLine::EmailWidth)
        return QStringLiteral("--email has %1 characters: the member's requests carry at most %2")
            .arg(email.size())
            .arg(MemberUpdateLine::EmailWidth);
    return FieldText::problem(QStringLiteral("email"), email, MemberUpdateLine::EmailWidth);
}

// Stored as given (a formatted 00000-000 too); the requests carry its eight digits.
QString postalCodeProblem(const QString& cep)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{5}-?[0-9]{3}$"));
    return form.match(cep).hasMatch() ? QString() : QStringLiteral("--cep must be the 8 digits of a postal code");
}

// The requests carry the area code and the number in one field of 11 digits.
QString phoneProblem(const QString& ddd, const QString& fone)
{
    for (const QString& problem :
         {FieldText::digitsProblem(QStringLiteral("ddd"), ddd, MemberUpdateLine::DddWidth),
          FieldText::digitsProblem(QStringLiteral("fone"), fone, MemberUpdateLine::TelefoneWidth)}) {
        if (!problem.isEmpty())
            return problem;
    }
    if (ddd.size() != MemberUpdateLine::DddWidth || ddd.size() + fone.size() != MemberUpdateLine::TelefoneWidth)
        return QStringLiteral("--ddd (2 digits) and --fone (9 digits) must make the 11 digits of a mobile phone");
    return QString();
}

// The record check of every member's data, as an option's problem.
QString recordProblem(const MemberRecord& member)
{
    const MemberRecordCheck::Problem problem = MemberRecordCheck::problem(member, QDate::currentDate());
    switch (problem.kind) {
    case MemberRecordCheck::Problem::Kind::None:
        break;
    case MemberRecordCheck::Problem::Kind::Sex:
        return QStringLiteral("--sexo must be N, F or M (or Não declarado, Feminino, Masculino)");
    case MemberRecordCheck::Problem::Kind::BirthDate:
        return QStringLiteral("--nascimento must be a real day written YYYYMMDD, not after today");
    case MemberRecordCheck::Problem::Kind::ControlCharacter:
        return QStringLiteral("--%1 must not contain control characters")
            .arg(problem.field == QLatin1String("nome") ? QStringLiteral("name") : problem.field);
    }
    return QString();
}

// The record as it is stored: the kind from the document, the sex as its word.
MemberRecord prepared(const MemberAdditionInput& input)
{
    MemberRecord m = input.member;
    m.tipo = input.digits.size() == 14 ? 2 : 1;
    m.sexo = MemberRecordCheck::sexWord(m.sexo);
    m.cpfcnpj = DocumentCheck::padded(input.digits);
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

QString MemberAddition::problem(const MemberAdditionInput& input)
{
    const MemberRecord m = prepared(input);
    // Every field that the member's update requests carry back must fit its width there, or the
    // member's next change would store it cut.
    using L = MemberUpdateLine;
    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    const QStringList problems = {
        DocumentCheck::problem(input.digits),
        passwordProblem(input.password),
        input.tipo.isEmpty() || input.tipo == QString::number(m.tipo)
            ? QString()
            : QStringLiteral("--tipo %1 does not fit a document of %2 digits").arg(input.tipo).arg(input.digits.size()),
        m.nome.isEmpty() ? QStringLiteral("--name must not be empty")
                         : FieldText::problem(QStringLiteral("name"), m.nome, L::NomeWidth),
        emailProblem(m.email),
        recordProblem(m),
        postalCodeProblem(m.cep),
        uf.match(m.uf).hasMatch() ? QString() : QStringLiteral("--uf must be two capital letters"),
        FieldText::problem(QStringLiteral("cidade"), m.localidade, L::LocalidadeWidth),
        FieldText::digitsProblem(QStringLiteral("ibge"), m.ibge, L::IbgeWidth),
        FieldText::problem(QStringLiteral("bairro"), m.bairro, L::BairroWidth),
        FieldText::digitsProblem(QStringLiteral("pais"), m.pais, L::PaisWidth),
        phoneProblem(m.ddd, m.fone),
        FieldText::problem(QStringLiteral("numero"), m.numero, L::NumeroWidth),
        FieldText::digitsProblem(QStringLiteral("ident"), m.ident, 11),
        m.status.isEmpty() ? QStringLiteral("--status must not be empty")
                           : FieldText::problem(QStringLiteral("status"), m.status, 10),
    };
    for (const QString& problem : problems) {
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

MemberAdditionResult MemberAddition::run(const MemberAdditionInput& input)
{
    MemberAdditionResult result;
    const QString problem = MemberAddition::problem(input);
    if (!problem.isEmpty()) {
        result.take(OperationResult::invalid(problem));
        return result;
    }
    MemberRecord m = prepared(input);
    // The slow hash before the transaction, which holds the store's write lock.
    m.passwordHash = PasswordHash::make(input.password);
    if (m.passwordHash.isEmpty()) {
        result.take(OperationResult::failed(QStringLiteral("not enough memory to hash the password")));
        return result;
    }
    result.take(AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        if (members.exists(m.cpfcnpj))
            return OperationResult::refused(
                QStringLiteral("a member with the document %1 exists already").arg(input.digits));
        if (m.ident.isEmpty())
            m.ident = members.nextIdent();
        else if (members.identTaken(m.ident))
            return OperationResult::refused(QStringLiteral("the member number %1 is taken").arg(m.ident));
        members.add(m);
        AuditTrail(m_store).record(m_actor, QStringLiteral("member add"), m.cpfcnpj, QString(),
                                   QStringLiteral("member number %1, status %2").arg(m.ident, m.status));
        return OperationResult::done();
    }));
    result.cpfcnpj = m.cpfcnpj;
    result.ident = m.ident;
    return result;
}
