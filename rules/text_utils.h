#pragma once

#include <QChar>
#include <QString>

// All positions are 1-based character positions.

// The text without any ".", then without leading and trailing blanks and control characters.
QString TiraPontos(const QString& texto);

// Position of the first occurrence of the piece at or after start (the last position of the text is never tried); 0 when none.
qsizetype PosicaoTexto(const QString& texto, const QString& pedaco, qsizetype inicio);

// The text after the first start marker (ending before fim) up to the next end marker, ASCII case ignored; empty when not both are found. fim 0 = end of text.
QString TextoEntre(const QString& texto, const QString& marcaInicio, const QString& marcaFim, qsizetype inicio,
                   qsizetype fim = 0);

// The text left-filled with the fill character to the width, or cut to its first width characters.
QString CompletaEsquerda(const QString& texto, qsizetype largura, QChar preenche);

// "yyyymmdd" as "dd/mm/yyyy"; missing characters leave empty pieces.
QString FormataData(const QString& aaaammdd);

// "hhmm" as "hh:mm"; missing characters leave empty pieces.
QString FormataHora(const QString& hhmm);
