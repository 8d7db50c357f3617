/*
 * Works out whether the menu opens and which card data it has, returning early at the first thing
 * that is absent or unusable.
 */
#include "menu_state.h"

#include "exchange_channel.h"
#include "text_file.h"
#include "rules/text_utils.h"

#include <QFileInfo>

EstadoMenu DecideMenu(const QString& cpfCnpj, bool logado)
{
    EstadoMenu estado;
    const QString arquivo = CaminhoLocal(cpfCnpj + QStringLiteral(".txt"));
    if (!QFileInfo::exists(arquivo)) {
        estado.abre = logado;
        return estado;
    }
    // Set before the file is read, so a damaged card file still opens the menu, with problema
    // filled and cartao empty.
    estado.abre = true;
    QStringList linhas;
    CardLine cartao;
    QString motivo;
    if (!TextFile::read(arquivo, &linhas, &estado.problema))
        return estado;
    if (!CardLine::read(linhas.value(0), &cartao, &motivo)) {
        estado.problema = QStringLiteral("%1: %2").arg(arquivo, motivo);
        return estado;
    }
    estado.dhConsulta = FormataData(cartao.date()) + QLatin1Char(' ') + FormataHora(cartao.time());
    estado.cartao = cartao;
    return estado;
}
