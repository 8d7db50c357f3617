#pragma once

#include "tamigo.h"

#include <QString>

// The process-wide values of one run. The main window owns the one instance and hands it to
// the screens; the back-office busy flag lives with the FTP link that it guards.
struct Sessao
{
    TAmigo Amigo;
    TAmigo AmigoParceiro;             // scratch record for one partner line at a time
    TAmigo* AmigoAlteracao = nullptr; // always made to point at Amigo before use
    bool flgLogado = false;
    bool flgInformarNota = false;
    QString SenhaDigitada;
    QString CodigoConfirmacao;
    QString IdMaquinaSessao;
};
