#include "partner_add_command.h"

#include "admin_store.h"
#include "backoffice/operations/partner_addition.h"
#include "command_options.h"
#include "document_check.h"
#include "operation_exit.h"

int PartnerAddCommand::run(const QStringList& arguments)
{
    CommandOptions options(
        QStringLiteral("partner add --database URL --cpfcnpj DIGITS --nome TEXT --percentual NUMBER --valormax NUMBER"
                       " [--logradouro TEXT] [--bairro TEXT] [--localidade TEXT] [--uf XX]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("CNPJ (14) or CPF (11 digits)"),
                true);
    options.add(QStringLiteral("nome"), QStringLiteral("TEXT"), QStringLiteral("name of the business"), true);
    options.add(QStringLiteral("percentual"), QStringLiteral("NUMBER"),
                QStringLiteral("discount in percent, e.g. 5 or 7.5"), true);
    options.add(QStringLiteral("valormax"), QStringLiteral("NUMBER"),
                QStringLiteral("maximum value in reais, e.g. 150.00"), true);
    options.add(QStringLiteral("logradouro"), QStringLiteral("TEXT"), QStringLiteral("street"));
    options.add(QStringLiteral("bairro"), QStringLiteral("TEXT"), QStringLiteral("district"));
    options.add(QStringLiteral("localidade"), QStringLiteral("TEXT"), QStringLiteral("city"));
    options.add(QStringLiteral("uf"), QStringLiteral("XX"), QStringLiteral("state, two letters"));
    if (!options.parse(arguments))
        return options.exitCode();

    PartnerAdditionInput input;
    input.digits = options.value(QStringLiteral("cpfcnpj"));
    input.percentual = options.value(QStringLiteral("percentual"));
    input.valorMax = options.value(QStringLiteral("valormax"));
    PartnerRecord& p = input.partner;
    p.nome = options.value(QStringLiteral("nome"));
    p.logradouro = options.value(QStringLiteral("logradouro"));
    p.bairro = options.value(QStringLiteral("bairro"));
    p.localidade = options.value(QStringLiteral("localidade"));
    p.uf = options.value(QStringLiteral("uf"));
    if (options.anyUsageError({PartnerAddition::problem(input).english()}))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    const OperationResult result = PartnerAddition(*store, Actor::commandLine()).run(input);
    return finishOperation(result, QStringLiteral("partner %1 added").arg(DocumentCheck::padded(input.digits)));
}
