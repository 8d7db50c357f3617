#pragma once

#include "transaction_handler.h"
#include "exchange/transaction_codes.h"

// Transaction 0802, login. Data line (23 characters): the document (14 digits, zero-padded),
// the password (8 characters, blank-padded) and the photo flag ("*" asks for the photo).
// Accepted: the member line, the card status line and one "@" line per partner; refused with
// the same message for a wrong password and an unknown document.
class LoginHandler : public TransactionHandler
{
public:
    static inline const QString WrongCredentialsMessage = QStringLiteral("CPF/CNPJ ou senha inválidos.");
    static inline const QString LockedMessage =
        QStringLiteral("Acesso bloqueado por excesso de tentativas. Tente novamente em 15 minutos.");

    QString code() const override { return TransactionCode::Login; }
    ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const override;
};
