/*
 * Opens the store, takes the groups of equal invoices from InvoiceRepository::duplicates and
 * prints them as one text. Finding duplicates is still a success: only the options or a store
 * failure change the exit code, so a script has to read the output.
 */
#include "ledger_duplicates_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "invoice_repository.h"
#include "exchange/statement_detail_line.h"

int LedgerDuplicatesCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("ledger duplicates --database URL"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    QList<QList<InvoiceRecord>> groups;
    try {
        groups = InvoiceRepository(*store).duplicates();
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    // Counts groups, not rows: an invoice stored three times adds one.
    QString text = QStringLiteral("%1 invoice(s) stored more than once").arg(groups.size());
    for (const QList<InvoiceRecord>& group : groups) {
        // A group has at least two records, so first() is valid. The heading shows the normalised
        // numbers and the lines below the stored texts, such as "001" and "1" under series 1.
        text += QStringLiteral("\nemitter %1, series %2, number %3:")
                    .arg(group.first().emitter, InvoiceRepository::numeric(group.first().series),
                         InvoiceRepository::numeric(group.first().number));
        for (const InvoiceRecord& i : group)
            text += QStringLiteral("\n  series \"%1\" number \"%2\" member %3 received %4 credit %5")
                        .arg(i.series, i.number, i.cpfcnpj, i.receivedDay.toString(QStringLiteral("yyyyMMdd")),
                             StatementDetailLine::amount(i.creditCents));
    }
    CommandOptions::print(text);
    return ExitCode::Ok;
}
