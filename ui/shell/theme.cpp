/*
 * Makes colours, fonts and pictures afresh on each call; nothing is cached, so figura loads and
 * renders its SVG every time.
 */
#include "theme.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Tema {

QColor navy() { return QColor(0x00, 0x00, 0x80); }
QColor khaki() { return QColor(0xF0, 0xE6, 0x8C); }
QColor beige() { return QColor(0xF5, 0xF5, 0xDC); }
QColor teal() { return QColor(0x00, 0x80, 0x80); }
QColor darkBlue() { return QColor(0x00, 0x00, 0x8B); }

QFont fonte(int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Lato"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont fonteArredondada(int pixelSize)
{
    QFont f = fonte(pixelSize);
    // Replaces the whole family list; the pixel size and the normal weight set by fonte stay.
    f.setFamilies({QStringLiteral("Arial Rounded MT"), QStringLiteral("Arial Rounded MT Bold"),
                   QStringLiteral("Nunito"), QStringLiteral("Lato"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    return f;
}

QPixmap figura(const QString& resource, const QSize& size, const QColor& tint)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined pixels; the fill keeps the margins, and the picture of an
    // unreadable resource, transparent.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return pixmap;
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    // Centres the scaled drawing: one of 100x50 in a 40x40 size becomes 40x20 and starts at (0,
    // 10).
    const QRectF target((size.width() - drawn.width()) / 2.0, (size.height() - drawn.height()) / 2.0,
                        drawn.width(), drawn.height());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    if (tint.isValid()) {
        // SourceIn keeps the alpha already drawn and takes only the colour from the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint);
    }
    return pixmap;
}

} // namespace Tema
