#pragma once

#include <QLabel>

// A one-line label that never asks for more width than it gets: a text wider than the label
// is shown elided (at its end unless told otherwise), whole in text() and to screen readers.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent, Qt::TextElideMode mode = Qt::ElideRight);

    // The text as it is drawn at the label's present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};
