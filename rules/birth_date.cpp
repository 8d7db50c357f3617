#include "birth_date.h"

#include <QDate>

namespace {

int numero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

NascimentoEscolhido NascimentoDoPerfil(const QString& ano, const QString& mes, const QString& dia)
{
    const int a = numero(ano), m = numero(mes), d = numero(dia);
    if (a > 0 && m > 0 && d > 0) {
        if (!QDate(a, m, d).isValid())
            return {};
        return {true, ano.trimmed() + mes.trimmed() + dia.trimmed()};
    }
    return {true, ano.trimmed() + QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'))};
}
