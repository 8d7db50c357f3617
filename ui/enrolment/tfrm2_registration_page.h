#pragma once

#include "ui/shell/titled_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the three registration pages share: the titled page "Cadastro", a scrolling beige body
// with the emblem and "Zumlet TV" on top, and makers of the captions, entries, lists and the
// action button, each added below the previous one.
class RegistrationPage : public TitledPage
{
    Q_OBJECT
public:
    RegistrationPage(const QString& page, const QString& back);

protected:
    QWidget* coluna() const { return m_coluna; }
    QLabel* addCaption(const QString& text);
    // An entry in a white rounded box; `accessibleName` says what it holds.
    QLineEdit* addEntry(const QString& name, const QString& placeholder, const QString& accessibleName);
    QComboBox* addList(const QString& name, const QStringList& items, const QString& accessibleName);
    // The navy action button, disabled until the screen's rules enable it.
    QPushButton* addAction(const QString& name, const QString& text);
    void addToColumn(QWidget* widget);
    void addToColumn(QLayout* layout);
    void finishColumn();

private:
    QWidget* m_coluna;
};
