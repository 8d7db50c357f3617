/*
 * Prints one member's record as "name: value" lines, with the campaign code and whether there is a
 * photo. It checks the document, opens the store, reads all it needs inside one try block and
 * formats afterwards, when the store is no longer used. An unknown member and a store error both
 * end with the failure code.
 */
#include "member_show_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"
#include "member_repository.h"

#include <utility>

int MemberShowCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member show --database URL --cpfcnpj DIGITS"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("the member's CPF or CNPJ"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    if (options.anyUsageError({DocumentCheck::problem(digits).english()}))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    std::optional<MemberRecord> member;
    QString campaign;
    try {
        MemberRepository members(*store);
        // Members are stored under the 14-digit form, so a CPF typed as 12345678901 is looked up
        // as 00012345678901.
        member = members.find(DocumentCheck::padded(digits));
        // The campaign code lives in a table of its own and is read only for a member that was
        // found.
        if (member)
            campaign = members.campaignCode(member->cpfcnpj);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    // Reported outside the try block, since a missing member is an ordinary answer and not a
    // StoreError. The message shows the document as typed, not padded.
    if (!member) {
        CommandOptions::error(QStringLiteral("there is no member with the document %1").arg(digits));
        return ExitCode::Failure;
    }
    const MemberRecord& m = *member;
    // The order here is the order of the output, and the names follow the store's columns, so
    // localidade appears as cidade. The password hash is left out on purpose of the list: a field
    // added to MemberRecord is not shown until it is named here.
    const std::pair<const char*, QString> fields[] = {
        {"cpfcnpj", m.cpfcnpj},
        {"tipo", QString::number(m.tipo)},
        {"ident", m.ident},
        {"status", m.status},
        {"nome", m.nome},
        {"sexo", m.sexo},
        {"email", m.email},
        {"nascimento", m.nascimento},
        {"cep", m.cep},
        {"uf", m.uf},
        {"cidade", m.localidade},
        {"ibge", m.ibge},
        {"bairro", m.bairro},
        {"numero", m.numero},
        {"pais", m.pais},
        {"ddd", m.ddd},
        {"fone", m.fone},
        {"cod_captacao", campaign},
        {"photo", m.hasPhoto ? QStringLiteral("yes") : QStringLiteral("no")},
    };
    QStringList lines;
    // Name and value are filled in by one arg() call, so a "%2" inside a member's text is not
    // replaced. Empty fields still get their line.
    for (const auto& [name, value] : fields)
        lines << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), value);
    CommandOptions::print(lines.join(QLatin1Char('\n')));
    return ExitCode::Ok;
}
