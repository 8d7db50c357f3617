#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// The module matrix of a QR code: M x M modules, the quiet zone included (always light).
struct QrMatrix
{
    static constexpr int quietZone = 2;

    int size = 0;           // M; 0 when the text could not be encoded
    std::vector<bool> dark; // row by row

    bool isDark(int row, int column) const { return dark[static_cast<size_t>(row * size + column)]; }

    // The symbol of `text` (level L, the mode chosen per segment) with its quiet zone.
    static QrMatrix of(const QString& text);
};

// The bitmap that an image of `imageSize` shows for the QR code of a blank followed by `AText`:
// opaque white, each module a square of dark or white pixels. With scale = the smaller side
// divided by M (integer), the bitmap is 2 x M x scale pixels square, each module 2 x scale
// pixels wide; the image shows it scaled down to fit. When no module fits (scale 0), the bitmap
// has the image's size and stays white.
QImage GerarQRCode(const QString& AText, const QSize& imageSize);
