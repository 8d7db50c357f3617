#pragma once

#include "ui/shell/titled_page.h"

class BirthDateFields;
class FittedPicture;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The profile page `LayPerfil` of Tfrm4 ("Voltar" is `btBack2`): the photo with its two photo
// buttons, the identification with the card button, and the member's data.
class ProfilePage : public TitledPage
{
    Q_OBJECT
public:
    ProfilePage();

    QPushButton* btnCamera;
    QPushButton* btnFotos;
    QFrame* RecFoto;
    FittedPicture* ImgFoto;
    QLabel* lbIdent;
    QPushButton* RecCarteirinha;
    QLineEdit* edtNome;
    BirthDateFields* nascimento;
    QComboBox* cbSexo;
    QLineEdit* edtPais;
    QLineEdit* edtFone;
    QLineEdit* edtEmail;
    QLineEdit* edtCEP;
    QLabel* lbCidadeUF;
    QLabel* lbBairro;
    QLineEdit* edtNumero;
    QPushButton* btAlterar;
    QPushButton* btSenha;
};
