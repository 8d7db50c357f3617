#pragma once

#include "ui/enrolment/tfrm2_registration_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The registration's second page `LayCad2`: phone, e-mail, postal code, house number and the
// campaign code.
class ContactPage : public RegistrationPage
{
    Q_OBJECT
public:
    ContactPage();

    QLineEdit* edtPais;
    QLineEdit* edtFone;
    QLineEdit* edtEmail;
    QLineEdit* edtCEP;
    QLineEdit* edtNumero;
    QComboBox* cb_captacao;
    QPushButton* btContinuar2;
};
