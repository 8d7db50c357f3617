#pragma once

#include "ledger_settings.h"
#include "registration_limit.h"
#include "transaction_handler.h"

#include <QMap>

#include <memory>

class PasswordChangeMail;

// The handlers by transaction code; a code without a handler is refused.
class HandlerTable
{
public:
    void add(std::unique_ptr<TransactionHandler> handler);
    // The handler of `code`; nullptr when the code is not supported.
    const TransactionHandler* find(const QString& code) const;

    // The table of every transaction this back office answers.
    // `mail` (may be nullptr) tells members of password changes and outlives the table.
    static HandlerTable standard(const LedgerSettings& ledger = {}, const RegistrationLimits& registrations = {},
                                 PasswordChangeMail* mail = nullptr);

private:
    QMap<QString, std::shared_ptr<const TransactionHandler>> m_handlers;
};
