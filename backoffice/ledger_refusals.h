#pragma once

#include <QString>

// Status codes and messages of the ledger's refusals (statements, invoices, access counts).
namespace LedgerRefusal {

inline const QString ContactStatus = QStringLiteral("10");
inline const QString StandingStatus = QStringLiteral("11");
inline const QString NotPartnerStatus = QStringLiteral("12");
inline const QString DuplicateStatus = QStringLiteral("13");
inline const QString FutureStatus = QStringLiteral("14");
inline const QString TooOldStatus = QStringLiteral("15");
inline const QString DiscountStatus = QStringLiteral("16");
inline const QString ElsewhereStatus = QStringLiteral("17");
inline const QString ZeroValueStatus = QStringLiteral("18");
inline const QString DailyLimitStatus = QStringLiteral("19");

// The same text for an unknown document and for a contact that does not match, so that a
// statement request tells nothing about who is a member.
inline const QString ContactMessage =
    QStringLiteral("Os dados do amigo não conferem com o cadastro. Faça o login novamente.");
inline const QString StandingMessage =
    QStringLiteral("Seu cadastro não está em dia. Regularize a mensalidade para usar este serviço.");
inline const QString NotPartnerMessage = QStringLiteral("O emitente desta nota não é um parceiro Zumlet.");
inline const QString DuplicateMessage = QStringLiteral("Esta nota já foi informada.");
inline const QString FutureMessage = QStringLiteral("A data de emissão da nota está no futuro.");
// %1: the limit in days.
inline const QString TooOldMessage = QStringLiteral("A nota foi emitida há mais de %1 dias.");
inline const QString DiscountMessage = QStringLiteral("O desconto não pode ser maior que o valor da nota.");
inline const QString ZeroValueMessage = QStringLiteral("O valor da nota deve ser maior que zero.");
// %1: the limit.
inline const QString DailyLimitMessage =
    QStringLiteral("Limite de %1 notas por dia atingido para este cadastro. Tente novamente amanhã.");
inline const QString ElsewhereMessage =
    QStringLiteral("A transmissão já está sendo assistida em outro computador com este cadastro.");

} // namespace LedgerRefusal
