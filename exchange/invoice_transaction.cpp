/*
 * Builds an access key from typed invoice fields, and submits an invoice as an exchange with a
 * single data line.
 */
#include "invoice_transaction.h"

#include "exchange_channel.h"
#include "invoice_data_line.h"
#include "transaction_codes.h"
#include "rules/document_numbers.h"
#include "rules/text_utils.h"

QString ChaveNFeDigitada(const QString& cnpjEmitente, const QString& serie, const QString& nota)
{
    // The widths 6 + 14 + 2 + 3 + 9 + 10 give 44 and put emitter, series and number at offsets 6,
    // 22 and 25, where InvoiceDataLine::fromAccessKey cuts them out.
    return QStringLiteral("000000") + CompletaEsquerda(SoNumeros(cnpjEmitente), 14, QLatin1Char('0'))
        + QStringLiteral("00") + CompletaEsquerda(serie, 3, QLatin1Char('0'))
        + CompletaEsquerda(nota, 9, QLatin1Char('0')) + QStringLiteral("0000000000");
}

ResultadoTroca EnviaNota(BackOfficeLink& link, const PedidoNota& pedido)
{
    Troca troca;
    troca.code = TransactionCode::Invoice;
    troca.document = pedido.cpfCnpj;
    troca.dataLines = {
        InvoiceDataLine::fromAccessKey(pedido.cpfCnpj, pedido.chNFe, pedido.dhEmi, pedido.vDesc, pedido.vNF).write()};
    return ExecutaTroca(link, troca);
}
