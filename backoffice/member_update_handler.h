#pragma once

#include "registration_limit.h"
#include "transaction_handler.h"
#include "exchange/transaction_codes.h"

class PasswordChangeMail;

// Transaction 0801, member update. One data line of 279 characters (MemberUpdateLine) whose
// first letter says what to do:
// - "I" creates the member, with an argon2id hash of the password; refused when the document
//   is a member already or fails its check digits, when a required field is empty, or beyond
//   the RegistrationLimits of the hour;
// - "A" changes the member's data when the password is the member's (wrong passwords count
//   towards the login's lock, as at a login); never the password;
// - "S" sets the password when the e-mail address and phone are the member's; at most 3 per
//   document per hour, counted whatever the outcome; wrong pairs count towards the document's
//   ContactProofLimit. Once the answer is out, the member's stored address is told by mail
//   (when the back office has a mail account).
// Accepted: line 1 only; refused: the message on line 2.
class MemberUpdateHandler : public TransactionHandler
{
public:
    static inline const QString ExistsMessage = QStringLiteral("CPF/CNPJ já cadastrado.");
    static inline const QString ContactMismatchMessage =
        QStringLiteral("Email ou telefone não conferem com o cadastro.");
    static inline const QString ResetLimitMessage =
        QStringLiteral("Limite de trocas de senha atingido. Tente novamente em 1 hora.");

    // `mail` (may be nullptr: no mail) outlives the handler.
    explicit MemberUpdateHandler(const RegistrationLimits& registrations = {}, PasswordChangeMail* mail = nullptr)
        : m_registrations(registrations), m_mail(mail)
    {
    }

    QString code() const override { return TransactionCode::MemberUpdate; }
    ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const override;

private:
    RegistrationLimits m_registrations;
    PasswordChangeMail* m_mail;
};
