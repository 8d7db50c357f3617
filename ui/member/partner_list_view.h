#pragma once

#include <QListView>

// The partner list `lvView1`: rows of one height with a detail arrow each, and empty strips of
// 10 pixels above and below them. Only a click on a row's arrow chooses the partner; with the
// keyboard, Enter or Space chooses the current row.
class PartnerListView : public QListView
{
    Q_OBJECT
public:
    explicit PartnerListView(QWidget* parent);

signals:
    void accessoryClicked(const QModelIndex& index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
