#include "member_add_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"
#include "field_text.h"
#include "member_repository.h"
#include "password_hash.h"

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

} // namespace

int MemberAddCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral(
        "member add --database URL --cpfcnpj DIGITS --password TEXT --name TEXT --email TEXT [--tipo 1|2]"
        " [--sexo TEXT] [--nascimento YYYYMMDD] [--cep TEXT] [--uf XX] [--cidade TEXT] [--ibge TEXT]"
        " [--bairro TEXT] [--pais DIGITS] [--ddd DIGITS] [--fone DIGITS] [--numero TEXT] [--ident DIGITS]"
        " [--status TEXT]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("CPF (11) or CNPJ (14 digits)"), true);
    options.add(QStringLiteral("password"), QStringLiteral("TEXT"), QStringLiteral("at most 8 characters"), true);
    options.add(QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("full name"), true);
    options.add(QStringLiteral("email"), QStringLiteral("TEXT"), QStringLiteral("e-mail address"), true);
    options.add(QStringLiteral("tipo"), QStringLiteral("1|2"), QStringLiteral("1 person, 2 company (default from the document)"));
    options.add(QStringLiteral("sexo"), QStringLiteral("TEXT"), QStringLiteral("sex"));
    options.add(QStringLiteral("nascimento"), QStringLiteral("YYYYMMDD"), QStringLiteral("date of birth"));
    options.add(QStringLiteral("cep"), QStringLiteral("TEXT"), QStringLiteral("postal code"));
    options.add(QStringLiteral("uf"), QStringLiteral("XX"), QStringLiteral("state, two letters"));
    options.add(QStringLiteral("cidade"), QStringLiteral("TEXT"), QStringLiteral("city"));
    options.add(QStringLiteral("ibge"), QStringLiteral("TEXT"), QStringLiteral("municipality code"));
    options.add(QStringLiteral("bairro"), QStringLiteral("TEXT"), QStringLiteral("district"));
    options.add(QStringLiteral("pais"), QStringLiteral("DIGITS"), QStringLiteral("country dialling code"));
    options.add(QStringLiteral("ddd"), QStringLiteral("DIGITS"), QStringLiteral("area code"));
    options.add(QStringLiteral("fone"), QStringLiteral("DIGITS"), QStringLiteral("phone number"));
    options.add(QStringLiteral("numero"), QStringLiteral("TEXT"), QStringLiteral("house number"));
    options.add(QStringLiteral("ident"), QStringLiteral("DIGITS"), QStringLiteral("member number (default: the next free one)"));
    options.add(QStringLiteral("status"), QStringLiteral("TEXT"), QStringLiteral("card status (default 0, in good standing)"),
                false, QStringLiteral("0"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    MemberRecord m;
    m.tipo = digits.size() == 14 ? 2 : 1;
    m.nome = options.value(QStringLiteral("name"));
    m.email = options.value(QStringLiteral("email"));
    m.sexo = options.value(QStringLiteral("sexo"));
    m.nascimento = options.value(QStringLiteral("nascimento"));
    m.cep = options.value(QStringLiteral("cep"));
    m.uf = options.value(QStringLiteral("uf"));
    m.cidade = options.value(QStringLiteral("cidade"));
    m.ibge = options.value(QStringLiteral("ibge"));
    m.bairro = options.value(QStringLiteral("bairro"));
    m.pais = options.value(QStringLiteral("pais"));
    m.ddd = options.value(QStringLiteral("ddd"));
    m.fone = options.value(QStringLiteral("fone"));
    m.numero = options.value(QStringLiteral("numero"));
    m.ident = options.value(QStringLiteral("ident"));
    m.status = options.value(QStringLiteral("status"));
    const QString password = options.value(QStringLiteral("password"));
    const QString tipo = options.value(QStringLiteral("tipo"));

    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    const QStringList problems = {
        DocumentCheck::problem(digits),
        passwordProblem(password),
        tipo.isEmpty() || tipo == QString::number(m.tipo)
            ? QString()
            : QStringLiteral("--tipo %1 does not fit a document of %2 digits").arg(tipo).arg(digits.size()),
        m.nome.isEmpty() ? QStringLiteral("--name must not be empty") : FieldText::problem(QStringLiteral("name"), m.nome, 100),
        !m.email.contains(QLatin1Char('@')) ? QStringLiteral("--email must be an e-mail address")
                                            : FieldText::problem(QStringLiteral("email"), m.email, 100),
        FieldText::problem(QStringLiteral("sexo"), m.sexo, 20),
        m.nascimento.isEmpty() || (FieldText::digitsProblem(QStringLiteral("nascimento"), m.nascimento, 8).isEmpty()
                                   && QDate::fromString(m.nascimento, QStringLiteral("yyyyMMdd")).isValid())
            ? QString()
            : QStringLiteral("--nascimento must be a date written YYYYMMDD"),
        FieldText::problem(QStringLiteral("cep"), m.cep, 9),
        uf.match(m.uf).hasMatch() ? QString() : QStringLiteral("--uf must be two capital letters"),
        FieldText::problem(QStringLiteral("cidade"), m.cidade, 100),
        FieldText::problem(QStringLiteral("ibge"), m.ibge, 10),
        FieldText::problem(QStringLiteral("bairro"), m.bairro, 100),
        FieldText::digitsProblem(QStringLiteral("pais"), m.pais, 4),
        FieldText::digitsProblem(QStringLiteral("ddd"), m.ddd, 4),
        FieldText::digitsProblem(QStringLiteral("fone"), m.fone, 12),
        FieldText::problem(QStringLiteral("numero"), m.numero, 20),
        FieldText::digitsProblem(QStringLiteral("ident"), m.ident, 11),
        m.status.isEmpty() ? QStringLiteral("--status must not be empty") : FieldText::problem(QStringLiteral("status"), m.status, 10),
    };
    if (options.anyUsageError(problems))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    m.cpfcnpj = DocumentCheck::padded(digits);
    try {
        MemberRepository members(*store);
        if (members.exists(m.cpfcnpj)) {
            CommandOptions::error(QStringLiteral("a member with the document %1 exists already").arg(digits));
            return ExitCode::Failure;
        }
        if (m.ident.isEmpty())
            m.ident = members.nextIdent();
        else if (members.identTaken(m.ident)) {
            CommandOptions::error(QStringLiteral("the member number %1 is taken").arg(m.ident));
            return ExitCode::Failure;
        }
        m.passwordHash = PasswordHash::make(password);
        if (m.passwordHash.isEmpty()) {
            CommandOptions::error(QStringLiteral("not enough memory to hash the password"));
            return ExitCode::Failure;
        }
        members.add(m);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    CommandOptions::print(QStringLiteral("member %1 added, member number %2").arg(m.cpfcnpj, m.ident));
    return ExitCode::Ok;
}
