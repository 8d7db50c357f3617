#include "invoice_entry.h"

#include <QLocale>

double ValorDigitado(const QString& texto)
{
    // The regional settings the money entries are formatted with; with Brazilian ones this
    // drops every "." and reads "," as the decimal separator.
    const QLocale local;
    QString numero = texto.trimmed();
    numero.remove(local.groupSeparator());
    bool ok = false;
    const double valor = local.toDouble(numero, &ok);
    return ok ? valor : 0;
}

ConferenciaNota ConfereNota(const NotaDigitada& nota)
{
    ConferenciaNota c;
    if (nota.dataEmit.isValid() && nota.horaEmit.isValid())
        c.dhEmi = QDateTime(nota.dataEmit, QTime(nota.horaEmit.hour(), nota.horaEmit.minute(), nota.horaEmit.second()));
    c.vDesc = ValorDigitado(nota.desconto);
    c.vNF = ValorDigitado(nota.valor);
    if (c.vDesc > c.vNF)
        c.mensagem = QStringLiteral("O desconto não pode ser maior que o valor nota.");
    else if (c.vNF == 0)
        c.mensagem = QStringLiteral("Valor da Nota não informado.");
    else if (!c.dhEmi.isValid())
        c.mensagem = QStringLiteral("Data ou Hora inválida.");
    return c;
}
