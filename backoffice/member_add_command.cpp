/*
 * Turns the command line into a MemberAdditionInput and hands it to MemberAddition, which does the
 * adding. The steps run from cheap to costly: parse the options, check the input as a whole, open
 * the store, run the operation. Each step ends the command with its own exit code, so bad input is
 * reported before a connection is tried. The result goes through finishOperation(), which yields
 * the exit code.
 */
#include "member_add_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "operation_exit.h"
#include "backoffice/operations/member_addition.h"

int MemberAddCommand::run(const QStringList& arguments)
{
    // Keep this usage line in step with the options below: square brackets stand around the ones
    // added without `true`, which may be left out.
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
    // No default is set here, because the kind depends on the document: the text goes on as it is,
    // and the choice is left to MemberAddition.
    options.add(QStringLiteral("tipo"), QStringLiteral("1|2"),
                QStringLiteral("1 person, 2 company (default from the document)"));
    // The last argument is the default value, so without --sexo the input carries the letter N,
    // the choice that declares nothing.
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
    // Like --tipo, this has its default described but not set: the next free number can be known
    // only once the store is open.
    options.add(QStringLiteral("ident"), QStringLiteral("DIGITS"),
                QStringLiteral("member number (default: the next free one)"));
    options.add(QStringLiteral("status"), QStringLiteral("TEXT"),
                QStringLiteral("card status (default 0, in good standing)"), false, QStringLiteral("0"));
    if (!options.parse(arguments))
        return options.exitCode();

    // The values are copied as typed. Padding the document and replacing the letter of the sex by
    // its word are not done here, so `input` must not be stored directly.
    MemberAdditionInput input;
    input.digits = options.value(QStringLiteral("cpfcnpj"));
    input.tipo = options.value(QStringLiteral("tipo"));
    // The password travels beside the record, since MemberRecord has a field for the hash alone.
    input.password = options.value(QStringLiteral("password"));
    MemberRecord& m = input.member;
    m.nome = options.value(QStringLiteral("name"));
    m.email = options.value(QStringLiteral("email"));
    m.sexo = options.value(QStringLiteral("sexo"));
    m.nascimento = options.value(QStringLiteral("nascimento"));
    m.cep = options.value(QStringLiteral("cep"));
    m.uf = options.value(QStringLiteral("uf"));
    // The option and the store column are called cidade, the record's field localidade.
    m.localidade = options.value(QStringLiteral("cidade"));
    m.ibge = options.value(QStringLiteral("ibge"));
    m.bairro = options.value(QStringLiteral("bairro"));
    m.pais = options.value(QStringLiteral("pais"));
    m.ddd = options.value(QStringLiteral("ddd"));
    m.fone = options.value(QStringLiteral("fone"));
    m.numero = options.value(QStringLiteral("numero"));
    m.ident = options.value(QStringLiteral("ident"));
    m.status = options.value(QStringLiteral("status"));
    // Needs no store, so a wrong value ends here with the usage code and nothing has been opened
    // or written.
    if (options.anyUsageError({MemberAddition::problem(input).english()}))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    // The operation runs as the command-line actor. The message takes the document and number from
    // the result, not from the options, because --ident may have been left out.
    const MemberAdditionResult result = MemberAddition(*store, Actor::commandLine()).run(input);
    return finishOperation(result,
                           QStringLiteral("member %1 added, member number %2").arg(result.cpfcnpj, result.ident));
}
