/*
 * Writes a single card line with fixed member values to the local path for cpf + ".txt".
 */
#include "card_file.h"

#include "exchange/card_line.h"
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"

bool WriteCardFile(const QString& cpf, const QString& date)
{
    // The date "20240131" gives "0;20240131;0930".
    const CardLine card{cpf, QStringLiteral("4711"), QStringLiteral("Maria"),
                        QStringLiteral("0;") + date + QStringLiteral(";0930")};
    return TextFile::write(CaminhoLocal(cpf + QStringLiteral(".txt")), {card.write()});
}
