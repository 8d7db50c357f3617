/*
 * Runs one access count exchange over the link and narrows its outcome to accepted, refused for
 * this member, or failed without text.
 */
#include "access_count_transaction.h"

#include "access_count_line.h"
#include "exchange_channel.h"
#include "transaction_codes.h"

ResultadoTroca ContaAcesso(BackOfficeLink& link, const QString& cpfCnpj, const QString& idMaquina)
{
    bool refusedForThisMember = false;
    Troca troca;
    troca.code = TransactionCode::AccessCount;
    troca.document = cpfCnpj;
    troca.dataLines = {AccessCountLine{cpfCnpj, idMaquina}.write()};
    // The result alone doesn't tell whose document was refused, so the echo is noted here. The
    // flag is captured by reference and must outlive the exchange.
    troca.readLine1 = [&refusedForThisMember, cpfCnpj](const AnswerFirstLine& line1) {
        refusedForThisMember = !line1.accepted() && line1.echoes(cpfCnpj);
    };
    const ResultadoTroca result = ExecutaTroca(link, troca);
    if (result.estado == ResultadoTroca::Estado::Aceita
        || (result.estado == ResultadoTroca::Estado::Recusada && refusedForThisMember))
        return result;
    return ResultadoTroca::falhou(QString());
}
