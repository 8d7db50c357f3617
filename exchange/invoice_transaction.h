#pragma once

#include "transaction_result.h"

#include <QDateTime>
#include <QString>

class BackOfficeLink;

// What an invoice submission sends.
struct PedidoNota
{
    QString cpfCnpj;  // the member's document, digits
    QString chNFe;    // the 44-character access key
    QDateTime dhEmi;  // emission date and time
    double vDesc = 0; // discount in reais
    double vNF = 0;   // invoice value (paid) in reais
};

// The access key of an invoice typed in: "000000", the emitter's digits zero-filled or cut to
// 14, "00", the series and the number as typed, zero-filled on the left or cut to 3 and 9, then
// ten zeros; always 44 characters.
QString ChaveNFeDigitada(const QString& cnpjEmitente, const QString& serie, const QString& nota);

// Transaction 0811: submits the invoice so that the back office credits the member. Reads
// nothing beyond the status line and keeps no copy of the answer. Never throws.
ResultadoTroca EnviaNota(BackOfficeLink& link, const PedidoNota& pedido);
