#pragma once

#include "ui/shell/style.h"

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

// The controls every page is built from, each with its name, role, font and what the keyboard
// and assistive tools need: a button is reached by Tab and pressed by Enter or Space, and has
// an accessible name.
namespace Controls {

QPushButton* button(const QString& name, const QString& text, Style::Role role, int pixelSize, QWidget* parent);
// A label showing `text` as plain text, never as markup.
QLabel* label(const QString& text, Style::Role role, int pixelSize, QWidget* parent,
              QFont::Weight weight = QFont::Normal);
// A one-line label like `label` that shows a text wider than itself elided (ElidedLabel).
QLabel* elidedLabel(const QString& text, Style::Role role, int pixelSize, QWidget* parent,
                    QFont::Weight weight = QFont::Normal, Qt::TextElideMode mode = Qt::ElideRight);
// A white rounded box with a navy border, laid out in a row, to hold an entry.
QFrame* entryBox(const QString& name, QWidget* parent);
// A frameless entry for an entry box (navy text, font size 18).
QLineEdit* entry(const QString& name, QWidget* parent);
// A hidden label that only holds a navy picture of an SVG resource, for another control to show.
QLabel* hiddenPicture(const QString& name, const QString& resource, const QSize& size, QWidget* parent);
// The "CPF" / "CNPJ" choice of a document entry (`rbCpf`, `rbCnpj`, CPF checked), one exclusive
// group owned by `parent`, centred in the row returned.
QHBoxLayout* documentKindChoice(QWidget* parent, QRadioButton** cpf, QRadioButton** cnpj);
// A vertical scroll box over a page's body, beige, without a horizontal bar.
QScrollArea* pageScroll(const QString& name, QWidget* parent);

} // namespace Controls
