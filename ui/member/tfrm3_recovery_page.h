#pragma once

#include "ui/shell/titled_page.h"

class QLineEdit;
class QRadioButton;

// The password recovery page `LayRecuperarSenha` of Tfrm3 ("Voltar" is `btBack1`): the choice
// of CPF or CNPJ, the document, the e-mail address, the phone and "Enviar".
class RecoveryPage : public TitledPage
{
    Q_OBJECT
public:
    RecoveryPage();

    QRadioButton* rbCpf;
    QRadioButton* rbCnpj;
    QLineEdit* edtCpfCnpj;
    QLineEdit* edtEmail;
    QLineEdit* edtPais;
    QLineEdit* edtFone;
    QPushButton* btRecuperarSenha;
};
