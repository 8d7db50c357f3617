#pragma once

#include <QWidget>

class ClickFilter;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The login page `LayLogin` of the main window: its controls, laid out; Tfrm1 gives them their
// behaviour.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    LoginPage();

    // Text of the version label and of the version line of the main menu.
    static QString versao();

    QRadioButton* rbCpf;
    QRadioButton* rbCnpj;
    QLineEdit* edtCpfCnpj;
    QLineEdit* edtSenha;
    QLabel* Image16; // shows or hides the password
    QLabel* Image17; // hidden: the picture while the password is masked
    QLabel* Image18; // hidden: the picture while the password is shown
    QPushButton* btEntrar;
    QPushButton* recCadTorcedor;
    QLabel* lbEsqueceuSenha;
    QLabel* Label5;
    ClickFilter* cliqueImage16;
    ClickFilter* cliqueEsqueceuSenha;
    ClickFilter* cliqueLabel5;
};
