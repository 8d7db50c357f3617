/*
 * Encodes a text into a matrix of modules, then enlarges each module by a whole number of pixels,
 * so that none is wider than another. A text that cannot be encoded leaves the matrix at size 0,
 * which GerarQRCode turns into a plain white bitmap.
 */
#include "qr_code.h"

#include <qrencode.h>

#include <memory>

QrMatrix QrMatrix::of(const QString& text)
{
    QrMatrix matrix;
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the data; the pointer frees
    // the symbol on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code || code->width < 1)
        return matrix;
    const int symbol = code->width;
    matrix.size = symbol + 2 * quietZone;
    matrix.dark.assign(static_cast<size_t>(matrix.size * matrix.size), false);
    for (int r = 0; r < symbol; ++r)
        for (int c = 0; c < symbol; ++c)
            // libqrencode keeps one byte per module; its lowest bit is the colour.
            if (code->data[r * symbol + c] & 1)
                matrix.dark[static_cast<size_t>((r + quietZone) * matrix.size + c + quietZone)] = true;
    return matrix;
}

QImage GerarQRCode(const QString& AText, const QSize& imageSize)
{
    const QrMatrix matrix = QrMatrix::of(QLatin1Char(' ') + AText);
    const int m = matrix.size;
    // A symbol of 21 modules has M = 25 with its quiet zone; for an image of 200 x 200 the scale
    // is 8, so the bitmap is 400 x 400 with modules 16 pixels wide. The test on m also avoids a
    // division by zero.
    int scale = m < 1 ? 0 : qMin(imageSize.width(), imageSize.height()) / m;
    QSize bitmapSize = imageSize;
    if (scale > 0) {
        bitmapSize = QSize(m * scale * 2, m * scale * 2);
        scale *= 2;
    }
    if (bitmapSize.isEmpty())
        return QImage();
    QImage bitmap(bitmapSize, QImage::Format_ARGB32);
    bitmap.fill(QColor(0xFF, 0xFF, 0xFF, 0xFF));
    if (scale <= 0)
        return bitmap;
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < m; ++c) {
            const QRgb colour = matrix.isDark(r, c) ? 0xFF000000u : 0xFFFFFFFFu;
            for (int y = r * scale; y < (r + 1) * scale; ++y) {
                auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
                for (int x = c * scale; x < (c + 1) * scale; ++x)
                    line[x] = colour;
            }
        }
    }
    return bitmap;
}
