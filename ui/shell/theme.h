#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

// Colours, fonts and pictures shared by every screen.
namespace Tema {

QColor navy();      // claNavy
QColor khaki();     // claKhaki
QColor beige();     // claBeige
QColor teal();      // claTeal
QColor darkBlue();  // claDarkblue

// The screens' font at a pixel size; families fall back where the first is not installed.
QFont fonte(int pixelSize, QFont::Weight weight = QFont::Normal);
// The rounded title font ("Arial Rounded MT", or the closest installed sans-serif).
QFont fonteArredondada(int pixelSize);

// Renders an SVG resource at `size` (aspect ratio kept, centred); with a valid `tint` every
// drawn pixel takes that colour. A missing resource gives a transparent picture.
QPixmap figura(const QString& resource, const QSize& size, const QColor& tint = QColor());

} // namespace Tema
