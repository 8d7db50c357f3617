#include "tfrm1_login_page.h"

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

    auto* conteudo = new QWidget;
    scroll->setWidget(conteudo);
    auto* coluna = new QWidget(conteudo);
    coluna->setFixedWidth(320);
    auto* centro = new QHBoxLayout(conteudo);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(coluna, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(0, 16, 0, 10);
    layout->setSpacing(10);

    auto* logo = new QLabel(coluna);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/logo.svg"), QSize(110, 110)));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);

    QLabel* titulo = Controls::label(QStringLiteral("Zumlet TV"), Style::Role::Text, 48, coluna);
    titulo->setObjectName(QStringLiteral("lbZumletTV"));
    titulo->setFont(Style::roundedFont(48));
    layout->addWidget(titulo);

    QHBoxLayout* escolha = Controls::documentKindChoice(coluna, &rbCpf, &rbCnpj);
    layout->addLayout(escolha);

    QFrame* caixaDocumento = Controls::entryBox(QStringLiteral("RecCpfCnpj"), coluna);
    edtCpfCnpj = Controls::entry(QStringLiteral("edtCpfCnpj"), caixaDocumento);
    edtCpfCnpj->setPlaceholderText(QStringLiteral(" CPF"));
    edtCpfCnpj->setAccessibleName(QStringLiteral("CPF ou CNPJ"));
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    caixaDocumento->layout()->addWidget(edtCpfCnpj);
    layout->addWidget(caixaDocumento);

    QFrame* caixaSenha = Controls::entryBox(QStringLiteral("RecSenha"), coluna);
    edtSenha = Controls::entry(QStringLiteral("edtSenha"), caixaSenha);
    edtSenha->setPlaceholderText(QStringLiteral("Senha"));
    edtSenha->setAccessibleName(QStringLiteral("Senha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Hidden: they only hold the eye's two pictures.
    Image17 = Controls::hiddenPicture(QStringLiteral("Image17"), QStringLiteral(":/zumlet/olho_aberto.svg"),
                                      QSize(28, 28), caixaSenha);
    Image18 = Controls::hiddenPicture(QStringLiteral("Image18"), QStringLiteral(":/zumlet/olho_fechado.svg"),
                                      QSize(28, 28), caixaSenha);
    Image16 = new QLabel(caixaSenha);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setFixedSize(32, 32);
    Image16->setAlignment(Qt::AlignCenter);
    Image16->setPixmap(Image17->pixmap());
    Image16->setToolTip(QStringLiteral("Mostrar ou ocultar a senha"));
    cliqueImage16 = new ClickFilter(Image16);
    caixaSenha->layout()->addWidget(edtSenha);
    caixaSenha->layout()->addWidget(Image16);
    layout->addWidget(caixaSenha);

    layout->addSpacing(6);
    btEntrar = Controls::button(QStringLiteral("btEntrar"), QStringLiteral("Entrar"), Style::Role::Primary, 16, coluna);
    btEntrar->setFixedHeight(46);
    btEntrar->setEnabled(false);
    layout->addWidget(btEntrar);

    recCadTorcedor = Controls::button(QStringLiteral("recCadTorcedor"), QStringLiteral("Ainda não sou amigo"),
                                      Style::Role::Secondary, 14, coluna);
    recCadTorcedor->setFixedHeight(42);
    layout->addWidget(recCadTorcedor);

    lbEsqueceuSenha = Controls::label(QStringLiteral("Esqueceu a senha ?"), Style::Role::Text, 16, coluna);
    lbEsqueceuSenha->setObjectName(QStringLiteral("lbEsqueceuSenha"));
    cliqueEsqueceuSenha = new ClickFilter(lbEsqueceuSenha);
    layout->addWidget(lbEsqueceuSenha);

    layout->addStretch(1);
    QLabel* credito = Controls::label(QStringLiteral("Desenvolvido pela equipe Zumlet"), Style::Role::Text, 10, coluna);
    credito->setObjectName(QStringLiteral("lbCredito"));
    layout->addWidget(credito);
    Label5 = Controls::label(versao(), Style::Role::Text, 10, coluna);
    Label5->setObjectName(QStringLiteral("Label5"));
    cliqueLabel5 = new ClickFilter(Label5);
    layout->addWidget(Label5);
}
