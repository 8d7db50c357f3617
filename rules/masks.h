#pragma once

#include "rules/field_kind.h"

#include <QString>

// The digits laid into the mask ("#" takes one digit, anything else is copied), cut after the last digit placed.
QString AplicaMascara(const QString& mascara, const QString& digitos);

// The state-registration mask of a two-letter state code (exact, case-sensitive); empty for any other text.
QString MascaraInscricao(const QString& uf);

// The digits as an amount in cents, "#,##0.00" with the locale's separators; anything but digits gives zero.
QString FormataValor(const QString& digitos);

// The digits as a weight in thousandths, "#,##0.000" with the locale's separators; anything but digits gives zero.
QString FormataPeso(const QString& digitos);

// Up to 8 digits as "##/##/####"; a full date that is not a real day gives the empty text.
QString FormataDt(const QString& digitos);

// The display form of a field of the given kind for its current text (the text reduced to its digits first).
QString FormataCampo(TFormato formato, const QString& extra, const QString& texto);
