#pragma once

#include "ui/shell/style.h"

#include <QString>

#include <initializer_list>

class ClickFilter;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QMargins;
class QScrollArea;
class QVBoxLayout;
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
// An entry `name` with the placeholder `prompt` in its entry box `*box`, named `boxName`; the
// entry's accessible name is `accessible` (none when empty).
QLineEdit* boxedEntry(const QString& boxName, const QString& name, const QString& prompt, const QString& accessible,
                      QWidget* parent, QFrame** box);
// A hidden label that only holds a navy picture of an SVG resource, for another control to show.
QLabel* hiddenPicture(const QString& name, const QString& resource, const QSize& size, QWidget* parent);
// The eye `Image16` beside password entries, `size` big, showing `picture`; `*click` is its
// click filter.
QLabel* passwordEye(const QSize& size, const QPixmap& picture, QWidget* parent, ClickFilter** click);
// A click on that eye: shows the entries `senhas` when the first is hidden and hides them all
// otherwise; the eye then shows `visiveis` or `ocultas`, the picture of their new state.
void togglePasswords(QLabel* eye, std::initializer_list<QLineEdit*> senhas, const QPixmap& ocultas,
                     const QPixmap& visiveis);
// The "CPF" / "CNPJ" choice of a document entry (`rbCpf`, `rbCnpj`, CPF checked), one exclusive
// group owned by `parent`, centred in the row returned.
QHBoxLayout* documentKindChoice(QWidget* parent, QRadioButton** cpf, QRadioButton** cnpj);
// A vertical scroll box over a page's body, beige, without a horizontal bar.
QScrollArea* pageScroll(const QString& name, QWidget* parent);
// A column of `width` pixels, centred in what `scroll` shows; returns the column's layout, with
// `margins` and `spacing`. The column widget is the layout's parent widget.
QVBoxLayout* centredColumn(QScrollArea* scroll, int width, const QMargins& margins, int spacing);

} // namespace Controls
