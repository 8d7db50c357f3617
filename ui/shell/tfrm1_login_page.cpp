/*
 * Builds the login page once, in the constructor: a scroll area fills the page and holds one
 * centred column, to which the controls are added from top to bottom. The page connects no
 * signals; it publishes its controls and click filters through public pointers for the main window
 * to use. Those pointers have no initialisers in the class, so the constructor has to set each of
 * them. The widgets belong to their Qt parents and must not be deleted through the pointers.
 */
#include "tfrm1_login_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

QString LoginPage::versao()
{
    return QStringLiteral("Versão ") + QLatin1String(programVersion);
}

LoginPage::LoginPage()
{
    setObjectName(QStringLiteral("LayLogin"));
    Style::setRole(this, Style::Role::Page);

    QScrollArea* scroll = Controls::pageScroll(QStringLiteral("ScrollLogin"), this);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);

    QVBoxLayout* layout = Controls::centredColumn(scroll, 320, QMargins(0, 16, 0, 10), 10);
    // The column widget behind the layout is the parent of the controls below, so they scroll with
    // it and are deleted with it.
    QWidget* coluna = layout->parentWidget();

    auto* logo = new QLabel(coluna);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/logo.svg"), QSize(110, 110)));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);

    QLabel* titulo = Controls::label(QStringLiteral("Zumlet TV"), Style::Role::Text, 48, coluna);
    titulo->setObjectName(QStringLiteral("lbZumletTV"));
    titulo->setFont(Style::roundedFont(48));
    layout->addWidget(titulo);
    AccessibleRoles::titledBy(this, titulo);

    // Fills in both radio button pointers, which hold no valid address before this call.
    QHBoxLayout* escolha = Controls::documentKindChoice(coluna, &rbCpf, &rbCnpj);
    layout->addLayout(escolha);

    QFrame* caixaDocumento;
    edtCpfCnpj = Controls::boxedEntry(QStringLiteral("RecCpfCnpj"), QStringLiteral("edtCpfCnpj"),
                                      QStringLiteral(" CPF"), QStringLiteral("CPF ou CNPJ"), coluna, &caixaDocumento);
    // Only a hint to on-screen keyboards; it does not filter what a physical keyboard types.
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(caixaDocumento);

    QFrame* caixaSenha;
    edtSenha = Controls::boxedEntry(QStringLiteral("RecSenha"), QStringLiteral("edtSenha"), QStringLiteral("Senha"),
                                    QStringLiteral("Senha"), coluna, &caixaSenha);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Hidden: they only hold the eye's two pictures.
    Image17 = Controls::hiddenPicture(QStringLiteral("Image17"), QStringLiteral(":/zumlet/olho_aberto.svg"),
                                      QSize(28, 28), caixaSenha);
    Image18 = Controls::hiddenPicture(QStringLiteral("Image18"), QStringLiteral(":/zumlet/olho_fechado.svg"),
                                      QSize(28, 28), caixaSenha);
    // Made after Image17 because it starts with a copy of that picture, the one that goes with the
    // masked echo mode set above. Changing the initial echo mode means changing this picture too.
    Image16 = Controls::passwordEye(QSize(32, 32), Image17->pixmap(), caixaSenha, &cliqueImage16);
    caixaSenha->layout()->addWidget(Image16);
    layout->addWidget(caixaSenha);

    layout->addSpacing(6);
    btEntrar = Controls::button(QStringLiteral("btEntrar"), QStringLiteral("Entrar"), Style::Role::Primary, 16, coluna);
    btEntrar->setFixedHeight(46);
    // Starts disabled, and nothing in this page enables it.
    btEntrar->setEnabled(false);
    layout->addWidget(btEntrar);

    recCadTorcedor = Controls::button(QStringLiteral("recCadTorcedor"), QStringLiteral("Ainda não sou amigo"),
                                      Style::Role::Secondary, 14, coluna);
    recCadTorcedor->setFixedHeight(42);
    layout->addWidget(recCadTorcedor);

    lbEsqueceuSenha = Controls::label(QStringLiteral("Esqueceu a senha ?"), Style::Role::Text, 16, coluna);
    lbEsqueceuSenha->setObjectName(QStringLiteral("lbEsqueceuSenha"));
    // A QLabel has no clicked signal, so the filter is kept in a member for the main window to
    // connect to.
    cliqueEsqueceuSenha = new ClickFilter(lbEsqueceuSenha);
    layout->addWidget(lbEsqueceuSenha);

    // Takes the spare height, so the credit and version lines sit at the bottom of a tall window;
    // in a low one it shrinks to nothing.
    layout->addStretch(1);
    QLabel* credito = Controls::label(QStringLiteral("Desenvolvido pela equipe Zumlet"), Style::Role::Text, 10, coluna);
    credito->setObjectName(QStringLiteral("lbCredito"));
    layout->addWidget(credito);
    Label5 = Controls::label(versao(), Style::Role::Text, 10, coluna);
    Label5->setObjectName(QStringLiteral("Label5"));
    cliqueLabel5 = new ClickFilter(Label5);
    layout->addWidget(Label5);
}
