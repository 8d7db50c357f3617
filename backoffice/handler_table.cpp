/*
 * Maps transaction codes to the handlers that answer them. Each handler names its own code, and
 * copies of a table share the same handlers.
 */
#include "handler_table.h"

#include "access_count_handler.h"
#include "invoice_handler.h"
#include "login_handler.h"
#include "statement_handler.h"
#include "member_update_handler.h"

void HandlerTable::add(std::unique_ptr<TransactionHandler> handler)
{
    // Read before the pointer is moved away in the next statement. A second handler with the same
    // code replaces the first.
    const QString code = handler->code();
    m_handlers.insert(code, std::shared_ptr<const TransactionHandler>(std::move(handler)));
}

const TransactionHandler* HandlerTable::find(const QString& code) const
{
    const auto it = m_handlers.constFind(code);
    // The pointer is borrowed: it stays valid while some table still holds the handler.
    return it == m_handlers.constEnd() ? nullptr : it->get();
}

HandlerTable HandlerTable::standard(const LedgerSettings& ledger, const RegistrationLimits& registrations,
                                    PasswordChangeMail* mail)
{
    HandlerTable table;
    table.add(std::make_unique<LoginHandler>());
    // One class serves two transactions, told apart by its kind.
    table.add(std::make_unique<StatementHandler>(StatementHandler::Kind::Statement));
    table.add(std::make_unique<StatementHandler>(StatementHandler::Kind::Uses));
    table.add(std::make_unique<InvoiceHandler>(ledger));
    table.add(std::make_unique<AccessCountHandler>());
    table.add(std::make_unique<MemberUpdateHandler>(registrations, mail));
    return table;
}
