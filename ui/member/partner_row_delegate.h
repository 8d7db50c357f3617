#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Draws one row of the partner list, 50 pixels high: the partner's name (font size 14, dark
// blue) at the leading side and the detail arrow at the trailing end.
class PartnerRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;

    explicit PartnerRowDelegate(QObject* parent);

    // Where a row's detail arrow lies, for the row's rectangle and the layout direction.
    static QRect accessoryRect(const QRect& row, Qt::LayoutDirection direction);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QPixmap m_arrow;
};
