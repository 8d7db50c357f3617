#pragma once

#include <QString>

// The date of birth that the profile saves from its three hidden holders (year, month and day
// as the lists left them, " - " for none). With all three numbers above 0 the date must exist
// and is kept as the holders' texts (year, month, day); otherwise it is the year with the month
// and day as two digits each, 00 for a holder without a number, and is not checked.
struct NascimentoEscolhido
{
    bool valido = false;
    QString nascimento; // eight digits, when valid
};

NascimentoEscolhido NascimentoDoPerfil(const QString& ano, const QString& mes, const QString& dia);
