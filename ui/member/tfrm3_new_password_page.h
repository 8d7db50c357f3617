#pragma once

#include "ui/shell/titled_page.h"

class ClickFilter;
class QLabel;
class QLineEdit;

// The new password page `LayCadSenha` of Tfrm3 ("Voltar" is `btBack2`): the new password twice,
// the eye `Image16` that shows or hides both, the message `lbMsg` and "Confirmar".
class NewPasswordPage : public TitledPage
{
    Q_OBJECT
public:
    NewPasswordPage();

    QLabel* Image16;
    ClickFilter* cliqueImage16;
    QLabel* lbMsg;
    QLineEdit* edtSenha;
    QLineEdit* edtSenha2;
    QPushButton* btenviar;
    // The eye's two pictures: while the input is hidden, and while it is shown.
    QPixmap olhoOculto;
    QPixmap olhoAberto;
};
