/*
 * Paints a row in two parts: the base class draws the name in a narrowed rectangle, then the arrow
 * pixmap, made once in the constructor, goes into the strip that accessoryRect returns. The base
 * class picks up the font and colour through initStyleOption.
 */
#include "partner_row_delegate.h"

#include "ui/shell/style.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int accessoryWidth = 48;
constexpr int arrowSize = 24;

} // namespace

PartnerRowDelegate::PartnerRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      m_arrow(Style::picture(QStringLiteral(":/zumlet/detalhe.svg"), QSize(arrowSize, arrowSize), Style::navy()))
{
}

QRect PartnerRowDelegate::accessoryRect(const QRect& row, Qt::LayoutDirection direction)
{
    // QRect::right() is the last pixel inside, hence the + 1: a row 320 wide from x = 0 gives a
    // strip from 272 to 319. Right to left, visualRect mirrors it to 0 to 47.
    const QRect trailing(row.right() - accessoryWidth + 1, row.top(), accessoryWidth, row.height());
    return QStyle::visualRect(direction, row, trailing);
}

void PartnerRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font = Style::font(14);
    option->displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
    option->palette.setColor(QPalette::Text, Style::darkBlue());
    option->textElideMode = Qt::ElideRight;
}

void PartnerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect accessory = accessoryRect(option.rect, option.direction);
    QStyleOptionViewItem text = option;
    // The name keeps clear of the arrow; a small margin on the leading side.
    text.rect = QStyle::visualRect(option.direction, option.rect, option.rect.adjusted(10, 0, -accessoryWidth, 0));
    QStyledItemDelegate::paint(painter, text, index);
    // center() rounds down for even sizes, and the added pixel makes up for it: in a strip from
    // 272 to 319 the arrow starts at 284, with 12 pixels free on either side.
    const QPoint corner = accessory.center() - QPoint(arrowSize / 2, arrowSize / 2) + QPoint(1, 1);
    painter->drawPixmap(corner, m_arrow);
}

QSize PartnerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight);
}
