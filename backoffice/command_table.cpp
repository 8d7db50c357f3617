#include "command_table.h"

#include "account_prepare_command.h"
#include "accesses_show_command.h"
#include "audit_show_command.h"
#include "backup_command.h"
#include "command_options.h"
#include "console_command.h"
#include "ledger_add_command.h"
#include "ledger_duplicates_command.h"
#include "ledger_show_command.h"
#include "member_add_command.h"
#include "member_erase_command.h"
#include "member_export_command.h"
#include "member_list_command.h"
#include "member_remove_command.h"
#include "member_status_command.h"
#include "member_show_command.h"
#include "partner_add_command.h"
#include "photo_set_command.h"
#include "publish_command.h"
#include "serve_command.h"
#include "staff_commands.h"
#include "status_command.h"

void CommandTable::add(std::unique_ptr<AdminCommand> command)
{
    m_commands.push_back(std::move(command));
}

int CommandTable::dispatch(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")
        || arguments.first() == QLatin1String("-h")) {
        printOverview();
        return arguments.isEmpty() ? ExitCode::Usage : ExitCode::Ok;
    }
    for (const auto& command : m_commands) {
        const QStringList words = command->words();
        if (arguments.mid(0, words.size()) == words)
            return command->run(arguments.mid(words.size()));
    }
    CommandOptions::error(QStringLiteral("unknown command \"%1\"").arg(arguments.mid(0, 2).join(QLatin1Char(' '))));
    printOverview();
    return ExitCode::Usage;
}

void CommandTable::printOverview() const
{
    QString text = QStringLiteral("usage: zumlet-backoffice COMMAND [options]\n\ncommands:\n");
    for (const auto& command : m_commands)
        text += QStringLiteral("  %1 %2\n")
                    .arg(command->words().join(QLatin1Char(' ')).leftJustified(18), command->summary());
    text += QStringLiteral("\nzumlet-backoffice COMMAND --help shows the options of a command.\n"
                           "Databases: sqlite:PATH, postgresql://USER[:PASSWORD]@HOST[:PORT]/DB, or\n"
                           "postgresql://USER@/DB?host=/SOCKET/DIR&port=PORT for a Unix socket.");
    CommandOptions::print(text);
}

CommandTable CommandTable::standard()
{
    CommandTable table;
    table.add(std::make_unique<ServeCommand>());
    table.add(std::make_unique<StatusCommand>());
    table.add(std::make_unique<AccountPrepareCommand>());
    table.add(std::make_unique<MemberAddCommand>());
    table.add(std::make_unique<MemberShowCommand>());
    table.add(std::make_unique<MemberListCommand>());
    table.add(std::make_unique<MemberRemoveCommand>());
    table.add(std::make_unique<MemberExportCommand>());
    table.add(std::make_unique<MemberEraseCommand>());
    table.add(std::make_unique<PartnerAddCommand>());
    table.add(std::make_unique<PhotoSetCommand>());
    table.add(std::make_unique<PublishCommand>());
    table.add(std::make_unique<MemberStatusCommand>());
    table.add(std::make_unique<LedgerAddCommand>());
    table.add(std::make_unique<LedgerShowCommand>());
    table.add(std::make_unique<LedgerDuplicatesCommand>());
    table.add(std::make_unique<AccessesShowCommand>());
    table.add(std::make_unique<BackupCommand>());
    table.add(std::make_unique<ConsoleCommand>());
    table.add(std::make_unique<StaffAddCommand>());
    table.add(std::make_unique<StaffListCommand>());
    table.add(std::make_unique<StaffDisableCommand>());
    table.add(std::make_unique<StaffPasswordCommand>());
    table.add(std::make_unique<AuditShowCommand>());
    return table;
}
