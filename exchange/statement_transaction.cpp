/*
 * Runs the two statement queries against the back office. PedidoExtrato::para collects the
 * member's data and the period, and either query passes the request to consulta, which turns it
 * into one data line and hands the exchange to ExecutaTroca. The queries differ only in the
 * transaction code and the name of the kept copy.
 */
#include "statement_transaction.h"

#include "exchange_channel.h"
#include "statement_request_line.h"
#include "transaction_codes.h"
#include "session/tamigo.h"

namespace {

ResultadoTroca consulta(BackOfficeLink& link, const PedidoExtrato& pedido, const QString& code, const QString& copia)
{
    Troca troca;
    troca.code = code;
    troca.document = pedido.cpfCnpj;
    // The values are matched to the struct's members by position, and most are QStrings, so a
    // swapped pair would still compile.
    troca.dataLines = {StatementRequestLine{pedido.dtInicio.date(), pedido.dtFim.date(), pedido.cpfCnpj, pedido.email,
                                            pedido.ddd, pedido.fone, pedido.documentoReservado, pedido.codigoReservado}
                           .write()};
    troca.keptCopyName = copia;
    return ExecutaTroca(link, troca);
}

} // namespace

PedidoExtrato PedidoExtrato::para(const TAmigo& amigo, const QDateTime& dtInicio, const QDateTime& dtFim)
{
    // The reserved fields are not set here and keep their all-zero defaults.
    PedidoExtrato pedido;
    pedido.cpfCnpj = amigo.CpfCnpj();
    pedido.email = amigo.Email();
    pedido.ddd = amigo.DDD();
    pedido.fone = amigo.Fone();
    pedido.dtInicio = dtInicio;
    pedido.dtFim = dtFim;
    return pedido;
}

ResultadoTroca ConsultaExtrato(BackOfficeLink& link, const PedidoExtrato& pedido)
{
    return consulta(link, pedido, TransactionCode::Statement, ArquivoExtrato);
}

ResultadoTroca ConsultaUtilizacoes(BackOfficeLink& link, const PedidoExtrato& pedido)
{
    return consulta(link, pedido, TransactionCode::Uses, ArquivoUtilizacoes);
}
