#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// An invoice as the member typed it, and the checks it passes before it is sent.
struct NotaDigitada
{
    QString cnpjEmit;
    QString serie;
    QString nota;
    QString desconto; // money as typed: "1.234,56"
    QString valor;
    QDate dataEmit;
    QTime horaEmit;
};

struct ConferenciaNota
{
    QString mensagem; // the first failing check's text; empty when the invoice may be sent
    QDateTime dhEmi;
    double vDesc = 0;
    double vNF = 0;
};

// Money typed in the regional form ("1.234,56" with Brazilian settings); 0 when not a number.
double ValorDigitado(const QString& texto);
// The checks in order: discount not above the value, a value, a valid date and time.
ConferenciaNota ConfereNota(const NotaDigitada& nota);
