#pragma once

#include "ui/shell/titled_page.h"

class ClickFilter;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The typed page `LayDigitarNota`: the chosen partner and the invoice's entries, "Enviar"
// (`Rectangle11`).
class InvoiceTypedPage : public TitledPage
{
    Q_OBJECT
public:
    InvoiceTypedPage();

    QLabel* lbNomeParceiro;
    QLineEdit* cnpjEmit;
    QLineEdit* serieEmit;
    QLineEdit* notaEmit;
    QLineEdit* descontoEmit;
    QLineEdit* valorEmit;
    QDateEdit* dataEmit;
    QTimeEdit* horaEmit;
    QPushButton* Rectangle11;
};
