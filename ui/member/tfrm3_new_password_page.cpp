#include "tfrm3_new_password_page.h"

#include "ui/member/member_page_parts.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewPasswordPage::NewPasswordPage()
    : TitledPage({QStringLiteral("LayCadSenha"), QStringLiteral("ToolBarCadSenha"), QStringLiteral("btBack2"),
                  QStringLiteral("lbTituloCadSenha")},
                 QStringLiteral("Trocar senha")),
      olhoOculto(Style::picture(QStringLiteral(":/zumlet/olho_aberto.svg"), QSize(28, 28), Style::navy())),
      olhoAberto(Style::picture(QStringLiteral(":/zumlet/olho_fechado.svg"), QSize(28, 28), Style::navy()))
{
    QVBoxLayout* layout = MemberPageParts::scrolledColumn(this, QStringLiteral("ScrollCadSenha"));
    QWidget* coluna = layout->parentWidget();
    MemberPageParts::addEmblemTitle(layout, coluna, QStringLiteral("Image2"), QStringLiteral("Label13"));

    QLabel* legenda = Controls::label(QStringLiteral("Nova Senha"), Style::Role::Text, 18, coluna);
    legenda->setObjectName(QStringLiteral("Label12"));
    Image16 = Controls::passwordEye(QSize(32, 32), olhoOculto, coluna, &cliqueImage16);
    auto* linha = new QHBoxLayout;
    linha->addSpacing(32);
    linha->addWidget(legenda, 1);
    linha->addWidget(Image16);
    layout->addLayout(linha);

    lbMsg = Controls::label(QString(), Style::Role::Alert, 14, coluna);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    layout->addWidget(lbMsg);

    const auto senha = [&](const QString& box, const QString& name, const QString& prompt) {
        QFrame* caixa;
        QLineEdit* edit = Controls::boxedEntry(box, name, prompt, prompt, coluna, &caixa);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(8);
        edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        layout->addWidget(caixa);
        return edit;
    };
    edtSenha = senha(QStringLiteral("RecSenha"), QStringLiteral("edtSenha"), QStringLiteral("Senha"));
    edtSenha2 = senha(QStringLiteral("RecSenha2"), QStringLiteral("edtSenha2"), QStringLiteral("Confirme senha"));

    layout->addSpacing(6);
    btenviar =
        Controls::button(QStringLiteral("btenviar"), QStringLiteral("Confirmar"), Style::Role::Primary, 16, coluna);
    btenviar->setFixedHeight(46);
    btenviar->setEnabled(false);
    layout->addWidget(btenviar);
    layout->addStretch(1);
}
