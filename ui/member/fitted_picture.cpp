/*
 * Keeps one image and paints it in the rectangle that drawnRect works out from the widget's size
 * at that moment, so a resize leaves no stored geometry to correct.
 */
#include "fitted_picture.h"

#include <QPainter>

FittedPicture::FittedPicture(const QString& name, QWidget* parent, int verticalMargin)
    : QWidget(parent), m_verticalMargin(verticalMargin)
{
    setObjectName(name);
}

void FittedPicture::setImage(const QImage& image)
{
    m_image = image;
    update();
}

QRect FittedPicture::drawnRect() const
{
    if (m_image.isNull())
        return QRect();
    // In a widget of 200 x 300 with margin 10 the area is 200 x 280, and a square picture is drawn
    // 200 x 200 at (0, 50).
    const QRect area = rect().adjusted(0, m_verticalMargin, 0, -m_verticalMargin);
    const QSize drawn = m_image.size().scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - drawn.width()) / 2, area.y() + (area.height() - drawn.height()) / 2,
                 drawn.width(), drawn.height());
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(drawnRect(), m_image);
}
