#pragma once

#include "ui/enrolment/tfrm2_registration_page.h"

class BirthDateFields;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The registration's first page `LayCad1`: document, name, birth date and sex.
class PersonalDataPage : public RegistrationPage
{
    Q_OBJECT
public:
    PersonalDataPage();

    QRadioButton* rbCpf;
    QRadioButton* rbCnpj;
    QLineEdit* edtCpfCnpj;
    QLineEdit* edtNome;
    BirthDateFields* nascimento;
    QComboBox* cbSexo;
    QPushButton* btContinuar;
};
