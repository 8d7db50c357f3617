#pragma once

#include "ui/enrolment/tfrm2_registration_page.h"

class QComboBox;
class QLabel;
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
    // The chosen year, month and day: hidden holders beside their lists.
    QLabel* lbAno;
    QLabel* lbMes;
    QLabel* lbDia;
    QComboBox* cbAno;
    QComboBox* cbMes;
    QComboBox* cbDia;
    QComboBox* cbSexo;
    QPushButton* btContinuar;

private:
    QWidget* dateBox(const QString& caption, const QString& name, QLabel** holder, QComboBox** list);
};
