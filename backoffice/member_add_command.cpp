/*
 * Registers a member from command-line options. The values are first gathered into a MemberRecord
 * and checked together, without the store; each helper above run() returns a message, or an empty
 * string when the value is fine. Only then is the store opened, the document and member number
 * compared with those present, the password hashed and the record added. Bad options end with the
 * usage code, and later trouble with the failure code.
 */
#include "member_add_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"
#include "field_text.h"
#include "member_record_check.h"
#include "member_repository.h"
#include "password_hash.h"
#include "exchange/member_update_line.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Passwords travel in an 8-character blank-padded field that the client trims.
QString passwordProblem(const QString& password)
{
    // The limit is the width of the login field; a ninth character could never be sent, so the
    // member could not log in with such a password.
    if (password.isEmpty() || password.size() > 8)
        return QStringLiteral("the password must have 1 to 8 characters");
    // A password "abc " would be hashed with its blank but arrive at login as "abc", and so never
    // match.
    if (password.trimmed() != password)
        return QStringLiteral("the password must not begin or end with blanks");
    return FieldText::problem(QStringLiteral("password"), password, 8);
}

QString emailProblem(const QString& email)
{
    // Only the presence of an "@" is asked for; this does not prove that the address exists or is
    // well formed.
    if (!email.contains(QLatin1Char('@')))
        return QStringLiteral("--email must be an e-mail address");
    // Tested ahead of the general text check so that the message can give the actual length and
    // the reason for the limit.
    if (email.size() > MemberUpdateLine::EmailWidth)
        return QStringLiteral("--email has %1 characters: the member's requests carry at most %2")
            .arg(email.size())
            .arg(MemberUpdateLine::EmailWidth);
    return FieldText::problem(QStringLiteral("email"), email, MemberUpdateLine::EmailWidth);
}

// Stored as given (a formatted 00000-000 too); the requests carry its eight digits.
QString postalCodeProblem(const QString& cep)
{
    // The hyphen is optional: 12345678 and 12345-678 both pass, while 1234-5678 does not.
    static const QRegularExpression form(QStringLiteral("^[0-9]{5}-?[0-9]{3}$"));
    return form.match(cep).hasMatch() ? QString() : QStringLiteral("--cep must be the 8 digits of a postal code");
}

// The requests carry the area code and the number in one field of 11 digits.
QString phoneProblem(const QString& ddd, const QString& fone)
{
    // `fone` is checked here against the width of the joint field, area code included; the sum of
    // sizes below is what narrows it to nine digits.
    for (const QString& problem :
         {FieldText::digitsProblem(QStringLiteral("ddd"), ddd, MemberUpdateLine::DddWidth),
          FieldText::digitsProblem(QStringLiteral("fone"), fone, MemberUpdateLine::TelefoneWidth)}) {
        if (!problem.isEmpty())
            return problem;
    }
    // 11 and 987654321 make 2 + 9 = 11 digits and pass. An eight-digit number makes 10 and is
    // refused, and so is a three-digit area code with eight digits, although its sum is 11.
    if (ddd.size() != MemberUpdateLine::DddWidth || ddd.size() + fone.size() != MemberUpdateLine::TelefoneWidth)
        return QStringLiteral("--ddd (2 digits) and --fone (9 digits) must make the 11 digits of a mobile phone");
    return QString();
}

// The record check of every member's data, as an option's problem.
QString recordProblem(const MemberRecord& member)
{
    // "Today" is the local date of the machine that runs the command, so a birth date may be today
    // but not tomorrow.
    const MemberRecordCheck::Problem problem = MemberRecordCheck::problem(member, QDate::currentDate());
    switch (problem.kind) {
    case MemberRecordCheck::Problem::Kind::None:
        break;
    case MemberRecordCheck::Problem::Kind::Sex:
        return QStringLiteral("--sexo must be N, F or M (or Não declarado, Feminino, Masculino)");
    case MemberRecordCheck::Problem::Kind::BirthDate:
        return QStringLiteral("--nascimento must be a real day written YYYYMMDD, not after today");
    case MemberRecordCheck::Problem::Kind::ControlCharacter:
        // The check names the record's field, but the user typed an option: `nome` is entered as
        // --name, so the message has to translate it.
        return QStringLiteral("--%1 must not contain control characters")
            .arg(problem.field == QLatin1String("nome") ? QStringLiteral("name") : problem.field);
    }
    return QString();
}

} // namespace

int MemberAddCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral(
        "member add --database URL --cpfcnpj DIGITS --password TEXT --name TEXT --email TEXT"
        " --nascimento YYYYMMDD --cep DIGITS --ddd DIGITS --fone DIGITS [--tipo 1|2] [--sexo TEXT] [--uf XX]"
        " [--cidade TEXT] [--ibge DIGITS] [--bairro TEXT] [--pais DIGITS] [--numero TEXT] [--ident DIGITS]"
        " [--status TEXT]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("CPF (11) or CNPJ (14 digits)"),
                true);
    options.add(QStringLiteral("password"), QStringLiteral("TEXT"), QStringLiteral("at most 8 characters"), true);
    options.add(QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("full name"), true);
    options.add(QStringLiteral("email"), QStringLiteral("TEXT"), QStringLiteral("e-mail address"), true);
    options.add(QStringLiteral("tipo"), QStringLiteral("1|2"),
                QStringLiteral("1 person, 2 company (default from the document)"));
    // The default N takes the same path as a typed value: sexWord() converts it below, so the
    // record gets the word and not the letter.
    options.add(QStringLiteral("sexo"), QStringLiteral("N|F|M"),
                QStringLiteral("sex: N, F or M (or its word, e.g. Feminino), stored as its word"), false,
                QStringLiteral("N"));
    // The member's own changes and password requests are refused without a birth date, a postal
    // code and the 11-digit phone, so a member is added with them.
    options.add(QStringLiteral("nascimento"), QStringLiteral("YYYYMMDD"), QStringLiteral("date of birth"), true);
    options.add(QStringLiteral("cep"), QStringLiteral("DIGITS"),
                QStringLiteral("postal code, 8 digits (00000-000 also)"), true);
    options.add(QStringLiteral("ddd"), QStringLiteral("DIGITS"), QStringLiteral("area code, 2 digits"), true);
    options.add(QStringLiteral("fone"), QStringLiteral("DIGITS"), QStringLiteral("phone number, 9 digits"), true);
    options.add(QStringLiteral("uf"), QStringLiteral("XX"), QStringLiteral("state, two letters"));
    options.add(QStringLiteral("cidade"), QStringLiteral("TEXT"), QStringLiteral("city"));
    options.add(QStringLiteral("ibge"), QStringLiteral("DIGITS"), QStringLiteral("municipality code"));
    options.add(QStringLiteral("bairro"), QStringLiteral("TEXT"), QStringLiteral("district"));
    options.add(QStringLiteral("pais"), QStringLiteral("DIGITS"), QStringLiteral("country dialling code"));
    options.add(QStringLiteral("numero"), QStringLiteral("TEXT"), QStringLiteral("house number"));
    options.add(QStringLiteral("ident"), QStringLiteral("DIGITS"),
                QStringLiteral("member number (default: the next free one)"));
    options.add(QStringLiteral("status"), QStringLiteral("TEXT"),
                QStringLiteral("card status (default 0, in good standing)"), false, QStringLiteral("0"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    MemberRecord m;
    // The type follows from the number of digits typed: 14 make a company (2), anything else a
    // person (1). A wrong length also lands on 1, but the document's own check in `problems`
    // covers that.
    m.tipo = digits.size() == 14 ? 2 : 1;
    m.nome = options.value(QStringLiteral("name"));
    m.email = options.value(QStringLiteral("email"));
    // Converted before the checks, so recordProblem() judges the same value that will be stored.
    m.sexo = MemberRecordCheck::sexWord(options.value(QStringLiteral("sexo")));
    m.nascimento = options.value(QStringLiteral("nascimento"));
    m.cep = options.value(QStringLiteral("cep"));
    m.uf = options.value(QStringLiteral("uf"));
    m.localidade = options.value(QStringLiteral("cidade"));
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

    // Every field that the member's update requests carry back must fit its width there, or the
    // member's next change would store it cut.
    using L = MemberUpdateLine;
    // The empty alternative is there because --uf is optional; "SP" passes and "sp" does not.
    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    // All checks run before anything is reported, and an empty string stands for no problem.
    // --tipo can only confirm the type derived from the document: with 11 digits, --tipo 1 is
    // accepted and --tipo 2 refused. A new option that the update requests carry back needs its
    // width checked here too.
    const QStringList problems = {
        DocumentCheck::problem(digits),
        passwordProblem(password),
        tipo.isEmpty() || tipo == QString::number(m.tipo)
            ? QString()
            : QStringLiteral("--tipo %1 does not fit a document of %2 digits").arg(tipo).arg(digits.size()),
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
    if (options.anyUsageError(problems))
        return ExitCode::Usage;

    // Opened only once the options are sound, so a usage error never reaches the store.
    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    // Padding waits until here because the checks and the type go by the length as typed:
    // 12345678901 becomes 00012345678901, which would otherwise pass for a 14-digit company
    // document. Lookups and the stored record use the padded form.
    m.cpfcnpj = DocumentCheck::padded(digits);
    try {
        MemberRepository members(*store);
        if (members.exists(m.cpfcnpj)) {
            CommandOptions::error(QStringLiteral("a member with the document %1 exists already").arg(digits));
            return ExitCode::Failure;
        }
        // A number is picked only when none was given; a given one must still be free.
        if (m.ident.isEmpty())
            m.ident = members.nextIdent();
        else if (members.identTaken(m.ident)) {
            CommandOptions::error(QStringLiteral("the member number %1 is taken").arg(m.ident));
            return ExitCode::Failure;
        }
        // Hashing comes after the lookups because argon2id is slow and memory-hungry by design,
        // and a refused registration need not pay for it. The record receives the hash alone, not
        // the password.
        m.passwordHash = PasswordHash::make(password);
        // An empty hash signals failure; going on would register a member without a usable
        // password.
        if (m.passwordHash.isEmpty()) {
            CommandOptions::error(QStringLiteral("not enough memory to hash the password"));
            return ExitCode::Failure;
        }
        members.add(m);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    // The number is printed because the caller cannot know it when it was picked by nextIdent().
    CommandOptions::print(QStringLiteral("member %1 added, member number %2").arg(m.cpfcnpj, m.ident));
    return ExitCode::Ok;
}
