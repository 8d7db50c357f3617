#pragma once

#include "ui/shell/titled_page.h"

#include <array>

class ClickFilter;
class QLabel;
class QLineEdit;
class QPushButton;

// The code confirmation page `LayConfirmaTelefone` of Tfrm7: the instruction, the address the
// code went to, four one-character boxes, "Validar" and the send-again link.
class ConfirmationPage : public TitledPage
{
    Q_OBJECT
public:
    ConfirmationPage();

    QLabel* lbText;
    QLabel* lbTelefone;
    QLineEdit* edtNum1;
    QLineEdit* edtNum2;
    QLineEdit* edtNum3;
    QLineEdit* edtNum4;
    QPushButton* btValidar;
    QLabel* lbReenviarSMS;
    ClickFilter* cliqueReenviarSMS;

    std::array<QLineEdit*, 4> caixas() const { return {edtNum1, edtNum2, edtNum3, edtNum4}; }
};
