/*
 * Turns a left click on a row's arrow, or a plain Enter or Space on the current row, into
 * accessoryClicked, and leaves other keys to QListView. The arrow's area comes from
 * PartnerRowDelegate, so clicking and painting share one geometry.
 */
#include "partner_list_view.h"

#include "ui/member/partner_row_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

PartnerListView::PartnerListView(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new PartnerRowDelegate(this));
    // Every row has the same height, so a long list is laid out without measuring each row.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // The margins lie outside the viewport, so these strips stay in place while the rows scroll.
    setViewportMargins(0, 10, 0, 10);
}

void PartnerListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid()
        && PartnerRowDelegate::accessoryRect(visualRect(index), layoutDirection())
               .contains(event->position().toPoint()))
        emit accessoryClicked(index);
}

void PartnerListView::keyPressEvent(QKeyEvent* event)
{
    const bool chooses =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Enter on the numeric keypad carries KeypadModifier, so that flag is masked out; with Shift
    // or Ctrl held, the key goes to the base class.
    if (chooses && currentIndex().isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit accessoryClicked(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}
