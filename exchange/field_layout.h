#pragma once

#include <QString>

// The fixed-width field maker of every request layout: the text trimmed of blanks and control
// characters, cut to `width` or padded with `fill`; side "D" pads on the right, any other on the left.
QString Preenche(const QString& fill, const QString& side, int width, const QString& text);

// The text with every CR character removed.
QString TiraRetorno(const QString& text);
