#include "tfrm_msg.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/shell/theme.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmMsg::TfrmMsg() : m_layMsg(std::make_unique<QWidget>())
{
    QWidget* page = m_layMsg.get();
    page->setObjectName(QStringLiteral("LayMsg"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Tema::beige());
    palette.setColor(QPalette::WindowText, Tema::navy());
    page->setPalette(palette);

    auto* lbBack = new QLabel(QStringLiteral("X"), page);
    lbBack->setObjectName(QStringLiteral("lbBack"));
    lbBack->setFont(Tema::fonte(20));
    lbBack->setFixedSize(40, 40);
    lbBack->setAlignment(Qt::AlignCenter);
    connect(new ClickFilter(lbBack), &ClickFilter::clicked, this, &TfrmMsg::lbBackClick);

    m_lbTitulo = new QLabel(QStringLiteral("Ops!"), page);
    m_lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    m_lbTitulo->setFont(Tema::fonte(26, QFont::DemiBold));
    m_lbTitulo->setTextFormat(Qt::PlainText);
    m_lbTitulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lbTitulo->setWordWrap(true);

    m_lbText = new QLabel(QStringLiteral("Obrigado !"), page);
    m_lbText->setObjectName(QStringLiteral("lbText"));
    m_lbText->setFont(Tema::fonte(20));
    m_lbText->setTextFormat(Qt::PlainText);
    m_lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lbText->setWordWrap(true);

    auto* interno = new QVBoxLayout;
    interno->setContentsMargins(30, 20, 30, 20);
    interno->setSpacing(16);
    interno->addWidget(m_lbTitulo);
    interno->addWidget(m_lbText, 1);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lbBack, 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(interno, 1, 0);
    grid->setRowMinimumHeight(2, 20);
    grid->setRowStretch(1, 1);
}

TfrmMsg::~TfrmMsg() = default;

void TfrmMsg::setPaginas(PageArea* paginas)
{
    m_paginas = paginas;
}

void TfrmMsg::Mensagem(const QString& title, const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lbTitulo->setText(title);
    m_lbText->setText(lines);
    if (!m_paginas) {
        qWarning().noquote() << title << lines;
        return;
    }
    m_paginas->ShowLayoutEfeito(m_layMsg.get(), 0);
}

QString TfrmMsg::titulo() const
{
    return m_lbTitulo->text();
}

QString TfrmMsg::texto() const
{
    return m_lbText->text();
}

void TfrmMsg::lbBackClick()
{
    if (m_paginas)
        m_paginas->HideLayoutEfeito(m_layMsg.get(), true);
}
