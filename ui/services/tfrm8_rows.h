#pragma once

#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The rows the invoice pages are built from.
namespace InvoiceRows {

inline constexpr int fonteLinha = 16;

// A white box added to `body`, headed by a navy strip with `titulo` (none when empty); its
// rows go into the grid returned: caption left, value right.
QGridLayout* caixa(const QString& name, const QString& titulo, QWidget* page, QVBoxLayout* body);
void linha(QGridLayout* grade, const QString& rotulo, QWidget* valor);
// A right-aligned value label.
QLabel* valor(const QString& name, QWidget* parent);
// An entry of at most 20 characters in its framed box `*box`.
QLineEdit* entrada(const QString& name, const QString& prompt, bool direita, QWidget* parent, QFrame** box);
// A navy "Enviar" button with round ends.
QPushButton* enviar(const QString& name, QWidget* parent);

} // namespace InvoiceRows
