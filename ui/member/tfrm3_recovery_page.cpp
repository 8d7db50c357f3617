#include "tfrm3_recovery_page.h"

#include "ui/member/member_page_parts.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

RecoveryPage::RecoveryPage()
    : TitledPage({QStringLiteral("LayRecuperarSenha"), QStringLiteral("ToolBarRecuperarSenha"),
                  QStringLiteral("btBack1"), QStringLiteral("lbTituloRecuperarSenha")},
                 QStringLiteral("Recuperar senha"))
{
    QVBoxLayout* layout = MemberPageParts::scrolledColumn(this, QStringLiteral("ScrollRecuperarSenha"));
    QWidget* coluna = layout->parentWidget();
    MemberPageParts::addEmblemTitle(layout, coluna, QStringLiteral("Image1"), QStringLiteral("Label8"));

    QHBoxLayout* escolha = Controls::documentKindChoice(coluna, &rbCpf, &rbCnpj);
    layout->addLayout(escolha);

    QLabel* legenda = Controls::label(QStringLiteral("Recuperar Senha"), Style::Role::Text, 18, coluna);
    legenda->setObjectName(QStringLiteral("Label10"));
    layout->addWidget(legenda);

    QFrame* caixaDocumento;
    edtCpfCnpj = Controls::boxedEntry(QStringLiteral("RecCpfCnpj"), QStringLiteral("edtCpfCnpj"),
                                      QStringLiteral(" CPF"), QStringLiteral("CPF ou CNPJ"), coluna, &caixaDocumento);
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(caixaDocumento);

    QFrame* caixaEmail;
    edtEmail = Controls::boxedEntry(QStringLiteral("RecEmail"), QStringLiteral("edtEmail"), QStringLiteral("Email"),
                                    QStringLiteral("Email"), coluna, &caixaEmail);
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(caixaEmail);

    QFrame* caixaPais;
    edtPais = Controls::boxedEntry(QStringLiteral("RecPais"), QStringLiteral("edtPais"), QString(),
                                   QStringLiteral("Código do país"), coluna, &caixaPais);
    edtPais->setText(QStringLiteral("+55"));
    edtPais->setMaxLength(3);
    caixaPais->setFixedWidth(70);
    QFrame* caixaFone;
    edtFone = Controls::boxedEntry(QStringLiteral("RecFone"), QStringLiteral("edtFone"),
                                   QStringLiteral("Telefone de contato"), QStringLiteral("Telefone de contato"), coluna,
                                   &caixaFone);
    edtFone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* telefone = new QHBoxLayout;
    telefone->addWidget(caixaPais);
    telefone->addWidget(caixaFone, 1);
    layout->addLayout(telefone);

    layout->addSpacing(6);
    btRecuperarSenha = Controls::button(QStringLiteral("btRecuperarSenha"), QStringLiteral("Enviar"),
                                        Style::Role::Primary, 16, coluna);
    btRecuperarSenha->setFixedHeight(46);
    btRecuperarSenha->setEnabled(false);
    layout->addWidget(btRecuperarSenha);
    layout->addStretch(1);
}
