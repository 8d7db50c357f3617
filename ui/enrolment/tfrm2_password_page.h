#pragma once

#include "ui/enrolment/tfrm2_registration_page.h"

class ClickFilter;
class QLabel;
class QLineEdit;
class QPushButton;

// The registration's third page `LayCad3`: the password, typed twice, and "Enviar".
class PasswordPage : public RegistrationPage
{
    Q_OBJECT
public:
    PasswordPage();

    QLabel* Image16; // shows or hides both passwords
    QLabel* Image17; // hidden: the picture while the passwords are hidden
    QLabel* Image18; // hidden: the picture while the passwords are shown
    QLabel* lbMsg;
    QLineEdit* edtSenha;
    QLineEdit* edtSenha2;
    QPushButton* btenviar;
    ClickFilter* cliqueImage16;
};
