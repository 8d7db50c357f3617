/*
 * Fills the single message page and shows it over the page area, or writes the message to the log
 * while no page area is attached. There is no queue: a new message replaces the one on screen.
 */
#include "tfrm_msg.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm_msg_page.h"
#include "ui/shell/ui_log.h"

#include <QDebug>
#include <QLabel>

TfrmMsg::TfrmMsg() : m_layMsg(std::make_unique<MessagePage>())
{
    connect(new ClickFilter(m_layMsg->lbBack), &ClickFilter::clicked, this, &TfrmMsg::lbBackClick);
}

TfrmMsg::~TfrmMsg() = default;

// Held in a QPointer, so once the page area is destroyed messages go to the log again.
void TfrmMsg::setPaginas(PageArea* paginas)
{
    m_paginas = paginas;
}

QWidget* TfrmMsg::LayMsg() const
{
    return m_layMsg.get();
}

void TfrmMsg::Mensagem(const QString& title, const QString& text)
{
    // CR LF is replaced first: "a\r\nb\rc" becomes "a\nb\nc", whereas replacing single CRs first
    // would turn the CR LF into two line breaks.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_layMsg->lbTitulo->setText(title);
    m_layMsg->lbText->setText(lines);
    // What a screen reader reads when the page appears.
    m_layMsg->setAccessibleName(title);
    m_layMsg->setAccessibleDescription(lines);
    if (!m_paginas) {
        qCWarning(lcUi).noquote() << title << lines;
        return;
    }
    m_paginas->ShowLayoutEfeito(m_layMsg.get(), PageArea::wholeArea);
}

QString TfrmMsg::titulo() const
{
    return m_layMsg->lbTitulo->text();
}

QString TfrmMsg::texto() const
{
    return m_layMsg->lbText->text();
}

void TfrmMsg::lbBackClick()
{
    if (m_paginas)
        m_paginas->HideLayoutEfeito(m_layMsg.get(), true);
}
