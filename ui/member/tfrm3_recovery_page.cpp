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

    const auto entrada = [&](const QString& box, const QString& name, const QString& prompt,
                             const QString& accessible) {
        QFrame* caixa = Controls::entryBox(box, coluna);
        QLineEdit* edit = Controls::entry(name, caixa);
        edit->setPlaceholderText(prompt);
        edit->setAccessibleName(accessible);
        caixa->layout()->addWidget(edit);
        return std::make_pair(caixa, edit);
    };
    auto [caixaDocumento, documento] = entrada(QStringLiteral("RecCpfCnpj"), QStringLiteral("edtCpfCnpj"),
                                               QStringLiteral(" CPF"), QStringLiteral("CPF ou CNPJ"));
    edtCpfCnpj = documento;
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(caixaDocumento);

    auto [caixaEmail, email] = entrada(QStringLiteral("RecEmail"), QStringLiteral("edtEmail"), QStringLiteral("Email"),
                                       QStringLiteral("Email"));
    edtEmail = email;
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(caixaEmail);

    auto [caixaPais, pais] =
        entrada(QStringLiteral("RecPais"), QStringLiteral("edtPais"), QString(), QStringLiteral("Código do país"));
    edtPais = pais;
    edtPais->setText(QStringLiteral("+55"));
    edtPais->setMaxLength(3);
    caixaPais->setFixedWidth(70);
    auto [caixaFone, fone] = entrada(QStringLiteral("RecFone"), QStringLiteral("edtFone"),
                                     QStringLiteral("Telefone de contato"), QStringLiteral("Telefone de contato"));
    edtFone = fone;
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
