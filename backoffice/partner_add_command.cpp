/*
 * Turns one command line into a partner row, going from parsing to checking to storing. The store
 * is opened after the checks on the option values have passed, so a mistyped value never reaches
 * the database. The two amounts are held as whole ten-thousandths from here on, the unit
 * PartnerRepository reads and writes. The exit code tells refusals apart: Usage for a bad value,
 * Failure for the store or for a document that is a partner already.
 */
#include "partner_add_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "exchange/decimal_text.h"
#include "document_check.h"
#include "field_text.h"
#include "partner_repository.h"

#include <QRegularExpression>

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

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    PartnerRecord p;
    p.nome = options.value(QStringLiteral("nome"));
    p.logradouro = options.value(QStringLiteral("logradouro"));
    p.bairro = options.value(QStringLiteral("bairro"));
    p.localidade = options.value(QStringLiteral("localidade"));
    p.uf = options.value(QStringLiteral("uf"));
    // The ceiling is 100 percent in ten-thousandths, 1000000: 7.5 becomes 75000 and passes,
    // 100.0001 becomes 1000001 and is refused. The && keeps the comparison from judging a value
    // that did not parse.
    const bool percentOk =
        DecimalText::parse(options.value(QStringLiteral("percentual")), &p.percentual) && p.percentual <= 100 * 10000;
    const bool valueOk = DecimalText::parse(options.value(QStringLiteral("valormax")), &p.valorMax);

    // The group is optional, so a --uf left out (an empty text) passes just as SP does; sp and S
    // do not.
    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    // One entry per checked option, empty when nothing is wrong with it, so that the whole list is
    // judged in one call.
    const QStringList problems = {
        DocumentCheck::problem(digits),
        p.nome.isEmpty() ? QStringLiteral("--nome must not be empty")
                         : FieldText::problem(QStringLiteral("nome"), p.nome, 100),
        percentOk ? QString() : QStringLiteral("--percentual must be a number from 0 to 100 with at most 4 decimals"),
        valueOk ? QString() : QStringLiteral("--valormax must be a number with at most 4 decimals"),
        FieldText::problem(QStringLiteral("logradouro"), p.logradouro, 100),
        FieldText::problem(QStringLiteral("bairro"), p.bairro, 100),
        FieldText::problem(QStringLiteral("localidade"), p.localidade, 100),
        uf.match(p.uf).hasMatch() ? QString() : QStringLiteral("--uf must be two capital letters"),
    };
    if (options.anyUsageError(problems))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    // Partners are stored under the padded form, so the lookup and the insert must both use it:
    // with the 11 digits of a CPF as typed, exists() would miss a partner added earlier.
    p.cpfcnpj = DocumentCheck::padded(digits);
    try {
        PartnerRepository partners(*store);
        // add() makes no such check itself; asking here gives the operator a message that names
        // the document as it was typed.
        if (partners.exists(p.cpfcnpj)) {
            CommandOptions::error(QStringLiteral("a partner with the document %1 exists already").arg(digits));
            return ExitCode::Failure;
        }
        partners.add(p);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    CommandOptions::print(QStringLiteral("partner %1 added").arg(p.cpfcnpj));
    return ExitCode::Ok;
}
