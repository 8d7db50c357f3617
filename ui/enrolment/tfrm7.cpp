#include "tfrm7.h"

#include "ui/enrolment/published_text.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/theme.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm7::Tfrm7(const ScreenContext& contexto) : m_contexto(contexto)
{
    criaLayTexto();
}

Tfrm7::~Tfrm7() = default;

void Tfrm7::criaLayTexto()
{
    m_layTexto = std::make_unique<QWidget>();
    QWidget* page = m_layTexto.get();
    page->setObjectName(QStringLiteral("LayTexto"));
    page->resize(311, page->height());
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Tema::beige());
    page->setPalette(palette);

    auto* barra = new QFrame(page);
    barra->setObjectName(QStringLiteral("ToolBarTexto"));
    barra->setFixedHeight(50);
    barra->setStyleSheet(QStringLiteral("QFrame#ToolBarTexto { background: %1; }").arg(Tema::navy().name()));
    auto* speedButton4 = new QPushButton(QStringLiteral("Voltar"), barra);
    speedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    speedButton4->setFont(Tema::fonte(16));
    speedButton4->setCursor(Qt::PointingHandCursor);
    speedButton4->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; padding: 0 8px; }"));
    connect(speedButton4, &QPushButton::clicked, this, &Tfrm7::SpeedButton4Click);
    m_lbTextoTitulo = new QLabel(barra);
    m_lbTextoTitulo->setObjectName(QStringLiteral("lbTextoTitulo"));
    m_lbTextoTitulo->setFont(Tema::fonte(18, QFont::DemiBold));
    m_lbTextoTitulo->setTextFormat(Qt::PlainText);
    m_lbTextoTitulo->setAlignment(Qt::AlignCenter);
    m_lbTextoTitulo->setStyleSheet(QStringLiteral("color: %1;").arg(Tema::khaki().name()));
    auto* barraLayout = new QHBoxLayout(barra);
    barraLayout->setContentsMargins(4, 0, 4, 0);
    barraLayout->addWidget(speedButton4);
    barraLayout->addWidget(m_lbTextoTitulo, 1);
    // Balances the back button, so the title stays centred on the bar.
    barraLayout->addSpacing(speedButton4->sizeHint().width());

    auto* quadro = new QFrame(page);
    quadro->setObjectName(QStringLiteral("RectTexto"));
    quadro->setStyleSheet(QStringLiteral("QFrame#RectTexto { background: white; border: 1px solid %1; border-radius: 5px; }")
                              .arg(Tema::navy().name()));
    m_mTexto = new QPlainTextEdit(quadro);
    m_mTexto->setObjectName(QStringLiteral("mTexto"));
    m_mTexto->setReadOnly(true);
    m_mTexto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_mTexto->setFrameShape(QFrame::NoFrame);
    m_mTexto->setFont(Tema::fonte(16));
    m_mTexto->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: white; }").arg(Tema::darkBlue().name()));
    auto* quadroLayout = new QVBoxLayout(quadro);
    quadroLayout->setContentsMargins(5, 5, 5, 5);
    quadroLayout->addWidget(m_mTexto);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 10, 10, 10);
    corpo->addWidget(quadro);
    layout->addLayout(corpo, 1);
}

void Tfrm7::MostraTexto(const QString& arquivo, const QString& titulo)
{
    m_mTexto->clear();
    if (QFileInfo::exists(arquivo)) {
        QString text, error;
        if (!PublishedText::read(arquivo, &text, &error)) {
            m_contexto.frmMsg.Mensagem(QStringLiteral("Ops !"), error);
            return;
        }
        m_mTexto->setPlainText(text);
    }
    m_lbTextoTitulo->setText(titulo);
    m_contexto.paginas.ShowLayoutEfeito(m_layTexto.get(), 50);
}

void Tfrm7::SpeedButton4Click()
{
    m_contexto.paginas.HideLayoutEfeito(m_layTexto.get(), true);
}
