#pragma once

#include "exchange/transaction_result.h"

#include <QString>

// A transaction result as the member's screens read it: "00" when accepted, the message to
// show when refused, and the empty text when an error broke the exchange off (the login then
// offers the offline menu). Lets tests state expected outcomes as the texts the member sees.
inline QString ResultText(const ResultadoTroca& result)
{
    switch (result.estado) {
    case ResultadoTroca::Estado::Aceita:
        return QStringLiteral("00");
    case ResultadoTroca::Estado::Recusada:
        return result.mensagem;
    case ResultadoTroca::Estado::Falhou:
        break;
    }
    return QString();
}
