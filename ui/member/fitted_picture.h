#pragma once

#include <QImage>
#include <QWidget>

// A picture shown scaled to fit the widget's area, proportions kept, centred, with an optional
// margin above and below. Scaling takes the nearest pixel, so that a QR code's modules stay
// sharp.
class FittedPicture : public QWidget
{
    Q_OBJECT
public:
    explicit FittedPicture(const QString& name, QWidget* parent = nullptr, int verticalMargin = 0);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    // Where the picture is drawn inside the widget.
    QRect drawnRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    int m_verticalMargin;
};
