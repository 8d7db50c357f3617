/*
 * Builds the password page: a heading with the eye picture, a message line, two password entries
 * and the button. Tfrm2 compares the entries, writes the messages and sends the password.
 */
#include "tfrm2_password_page.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PasswordPage::PasswordPage() : RegistrationPage(QStringLiteral("LayCad3"), QStringLiteral("SpeedButton2"))
{
    auto* linha = new QHBoxLayout;
    QLabel* legenda = Controls::label(QStringLiteral("Cadastrar senha"), Style::Role::Text, 16, coluna());
    legenda->setObjectName(QStringLiteral("Label12"));
    legenda->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Neither hidden label is added to a layout; they only hold pictures. Image17 must exist
    // before Image16, which starts with its pixmap.
    Image17 = Controls::hiddenPicture(QStringLiteral("Image17"), QStringLiteral(":/zumlet/olho_aberto.svg"),
                                      QSize(32, 32), coluna());
    Image18 = Controls::hiddenPicture(QStringLiteral("Image18"), QStringLiteral(":/zumlet/olho_fechado.svg"),
                                      QSize(32, 32), coluna());
    // The call also fills cliqueImage16, the click source that Tfrm2 connects to.
    Image16 = Controls::passwordEye(QSize(50, 35), Image17->pixmap(), coluna(), &cliqueImage16);
    linha->addWidget(legenda, 1);
    linha->addWidget(Image16);
    addToColumn(linha);

    lbMsg = Controls::label(QStringLiteral("Cadastro"), Style::Role::Alert, 14, coluna());
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    addToColumn(lbMsg);

    edtSenha = addEntry(QStringLiteral("edtSenha"), QStringLiteral("Senha"), QStringLiteral("Senha"));
    edtSenha2 =
        addEntry(QStringLiteral("edtSenha2"), QStringLiteral("Confirme senha"), QStringLiteral("Confirme senha"));
    // Both entries need the same limit: if one were shorter, a long password could never match its
    // confirmation. The hints ask on-screen keyboards not to predict or capitalise, which would
    // alter what is typed.
    for (QLineEdit* senha : {edtSenha, edtSenha2}) {
        senha->setEchoMode(QLineEdit::Password);
        senha->setMaxLength(8);
        senha->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }

    btenviar = addAction(QStringLiteral("btenviar"), QStringLiteral("Enviar"));
    finishColumn();
}
