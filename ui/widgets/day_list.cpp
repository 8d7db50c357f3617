#include "day_list.h"

#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>
#include <QStringList>

void CarregaDias(QComboBox* lista, int ano, int mes)
{
    if (!lista)
        return;
    // An impossible month gives no days (daysInMonth of an invalid date is 0), only the blank choice.
    const int dias = QDate(ano, mes, 1).daysInMonth();
    QStringList itens{QStringLiteral(" - ")};
    for (int dia = 1; dia <= dias; ++dia)
        itens << QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    // The refill is silent and keeps the chosen day where the new month has it; the screens
    // decide what to select afterwards.
    const QSignalBlocker silencio(lista);
    const int escolhido = lista->currentIndex();
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(escolhido >= 0 && escolhido < lista->count() ? escolhido : 0);
}
