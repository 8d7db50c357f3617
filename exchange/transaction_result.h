#pragma once

#include <QString>

// What a transaction gives back to its screen.
struct ResultadoTroca
{
    enum class Estado {
        Aceita,   // the back office accepted the request and the answer matched it
        Recusada, // not accepted; `mensagem` is the text to show (the back office's or the channel's)
        Falhou,   // an error broke the exchange off; `mensagem` is the error's text
    };

    // The longest message a screen is given; a longer one is cut.
    static constexpr int MaxMensagem = 1000;

    Estado estado = Estado::Falhou;
    QString mensagem;

    static ResultadoTroca aceita() { return {Estado::Aceita, QString()}; }
    static ResultadoTroca recusada(const QString& mensagem) { return {Estado::Recusada, mensagem.left(MaxMensagem)}; }
    static ResultadoTroca falhou(const QString& mensagem) { return {Estado::Falhou, mensagem.left(MaxMensagem)}; }
};
