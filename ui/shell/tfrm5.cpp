#include "tfrm5.h"

#include "platform/clipboard.h"
#include "platform/shell_open.h"
#include "ui/shell/activity_indicator.h"
#include "ui/shell/dimmed_page.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* textoCentrado(const QString& text, QWidget* parent, const QColor& cor = Tema::navy(),
                      QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Tema::fonte(18, weight));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor.name()));
    return label;
}

QPushButton* botao(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(80, 35);
    button->setFont(Tema::fonte(16));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }"
                                         "QPushButton:hover { background: #eeeeee; border-radius: 5px; }")
                              .arg(Tema::navy().name()));
    return button;
}

} // namespace

Tfrm5::Tfrm5(PageArea& paginas, QWidget& janelaPrincipal, TfrmMsg& frmMsg, const QString& enderecoPagamento)
    : m_paginas(paginas), m_janelaPrincipal(&janelaPrincipal), m_frmMsg(frmMsg),
      m_enderecoPagamento(enderecoPagamento)
{
    criaAguarde();
    criaSair();
    criaAtencao();
}

Tfrm5::~Tfrm5() = default;

QWidget* Tfrm5::LayAguarde() const { return m_layAguarde.get(); }
QWidget* Tfrm5::LaySair() const { return m_laySair.get(); }
QWidget* Tfrm5::LayAtencao() const { return m_layAtencao.get(); }

void Tfrm5::criaAguarde()
{
    m_layAguarde = std::make_unique<DimmedPage>(QStringLiteral("LayAguarde"), QSize(285, 87));
    m_layAguarde->setBloqueiaTeclado(true);
    QFrame* caixa = m_layAguarde->caixa();
    m_aniIndicator1 = new ActivityIndicator(caixa);
    m_aniIndicator1->setObjectName(QStringLiteral("AniIndicator1"));
    m_aniIndicator1->setTint(Tema::navy());
    m_aniIndicator1->setFixedSize(44, 44);
    auto* layout = new QHBoxLayout(caixa);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(16);
    layout->addWidget(m_aniIndicator1);
    layout->addWidget(textoCentrado(QStringLiteral("Aguarde..."), caixa), 1);
}

void Tfrm5::criaSair()
{
    m_laySair = std::make_unique<DimmedPage>(QStringLiteral("LaySair"), QSize(292, 174));
    QFrame* caixa = m_laySair->caixa();
    auto* btSim = botao(QStringLiteral("btSim"), QStringLiteral("Sim"), caixa);
    auto* btNao = botao(QStringLiteral("btNao"), QStringLiteral("Não"), caixa);
    connect(btSim, &QPushButton::clicked, this, &Tfrm5::btSimClick);
    connect(btNao, &QPushButton::clicked, this, &Tfrm5::btNaoClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btSim);
    botoes->addWidget(btNao);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(16, 16, 12, 12);
    layout->addWidget(textoCentrado(QStringLiteral("Deseja sair ?"), caixa), 1);
    layout->addLayout(botoes);
}

void Tfrm5::criaAtencao()
{
    m_layAtencao = std::make_unique<DimmedPage>(QStringLiteral("LayAtencao"), QSize(283, 170));
    QFrame* caixa = m_layAtencao->caixa();
    m_lbEmail = textoCentrado(QString(), caixa, Tema::teal(), QFont::DemiBold);
    m_lbEmail->setObjectName(QStringLiteral("lbEmail"));
    m_lbEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* btOk = new QPushButton(QStringLiteral("Copiar"), caixa);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setFont(Tema::fonte(16));
    btOk->setFixedSize(100, 32);
    btOk->setCursor(Qt::PointingHandCursor);
    btOk->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 5px; }")
                            .arg(Tema::khaki().name(), Tema::navy().name()));
    connect(btOk, &QPushButton::clicked, this, &Tfrm5::btOkClick);

    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(8, 8, 8, 10);
    layout->setSpacing(0);
    layout->addWidget(textoCentrado(QStringLiteral("Atenção !!!"), caixa));
    layout->addWidget(textoCentrado(QStringLiteral("Utilize:"), caixa));
    layout->addWidget(m_lbEmail);
    layout->addWidget(textoCentrado(QStringLiteral("para o seu pagamento"), caixa));
    layout->addSpacing(6);
    layout->addWidget(btOk, 0, Qt::AlignHCenter);

    // The close button lies on the dimmed background, in the page's top-right corner.
    auto* speedButton2 = new QPushButton(QStringLiteral("X"), m_layAtencao.get());
    speedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    speedButton2->setFont(Tema::fonte(24));
    speedButton2->setFixedSize(44, 44);
    speedButton2->setCursor(Qt::PointingHandCursor);
    speedButton2->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"));
    connect(speedButton2, &QPushButton::clicked, this, &Tfrm5::SpeedButton2Click);
    auto* pageLayout = static_cast<QVBoxLayout*>(m_layAtencao->layout());
    pageLayout->insertWidget(0, speedButton2, 0, Qt::AlignRight | Qt::AlignTop);
    pageLayout->addSpacing(44);
}

void Tfrm5::ShowAguarde()
{
    m_aniIndicator1->setAtivo(true);
    m_paginas.ShowLayoutEfeito(m_layAguarde.get(), 0);
}

void Tfrm5::HideAguarde()
{
    m_aniIndicator1->setAtivo(false);
    m_paginas.HideLayoutEfeito(m_layAguarde.get(), false);
}

void Tfrm5::MostraSair()
{
    m_paginas.ShowLayoutEfeito(m_laySair.get(), 0);
}

void Tfrm5::MostraAtencao(const QString& email)
{
    m_lbEmail->setText(email);
    m_paginas.ShowLayoutEfeito(m_layAtencao.get(), 50);
}

void Tfrm5::btSimClick()
{
    m_paginas.HideLayoutEfeito(m_laySair.get(), true);
    if (m_janelaPrincipal)
        QTimer::singleShot(atrasoSaidaMs, m_janelaPrincipal.data(), &QWidget::close);
}

void Tfrm5::btNaoClick()
{
    m_paginas.HideLayoutEfeito(m_laySair.get(), true);
}

void Tfrm5::btOkClick()
{
    CopiaParaAreaDeTransferencia(m_lbEmail->text());
    if (!AbreNoSistema(m_enderecoPagamento))
        m_frmMsg.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Não foi possível abrir a página de pagamento."));
}

void Tfrm5::SpeedButton2Click()
{
    m_paginas.HideLayoutEfeito(m_layAtencao.get(), false);
}
