#pragma once

#include "transaction_result.h"

#include <QDateTime>
#include <QString>

class BackOfficeLink;
class TAmigo;

// The statement files in the working folder: a copy of the last answer of each transaction,
// status line included, read by the statements screen after an accepted result.
inline const QString ArquivoExtrato = QStringLiteral("extrato.txt");
inline const QString ArquivoUtilizacoes = QStringLiteral("extrato2.txt");

// What a statement request sends: the member's document and contact (the back office answers
// only when they match the member's), the period (only its calendar days travel) and the two
// reserved fields.
struct PedidoExtrato
{
    QString cpfCnpj;
    QString email;
    QString ddd;
    QString fone;
    QString documentoReservado = QStringLiteral("00000000000000");
    QDateTime dtInicio;
    QDateTime dtFim;
    QString codigoReservado = QStringLiteral("00000");

    // The request of the member `amigo` for the period, with the reserved fields the statements
    // screen passes.
    static PedidoExtrato para(const TAmigo& amigo, const QDateTime& dtInicio, const QDateTime& dtFim);
};

// Transaction 0805: the statement of the period (summary line and detail lines). Whatever its
// status, an answer that came replaces "extrato.txt"; a failure before that leaves it. Never throws.
ResultadoTroca ConsultaExtrato(BackOfficeLink& link, const PedidoExtrato& pedido);

// Transaction 0809: the statement of uses of the period (detail lines), kept as "extrato2.txt"
// the same way. Never throws.
ResultadoTroca ConsultaUtilizacoes(BackOfficeLink& link, const PedidoExtrato& pedido);
