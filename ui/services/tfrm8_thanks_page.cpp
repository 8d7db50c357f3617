/*
 * Builds the page that confirms a received invoice: a closing "X" in the top right corner and,
 * centred below it, a heading, the invoice picture and the thanks. Closing is only signalled
 * through the click filter; the owner of the page connects to it.
 */
#include "tfrm8_thanks_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"

#include <QLabel>
#include <QVBoxLayout>

InvoiceThanksPage::InvoiceThanksPage()
{
    setObjectName(QStringLiteral("LayNotaRecebida"));
    Style::setRole(this, Style::Role::Page);
    resize(300, 550);
    Label21 = Controls::label(QStringLiteral("X"), Style::Role::Text, 20, this);
    Label21->setObjectName(QStringLiteral("Label21"));
    // Without this name a screen reader would announce just the letter "X".
    Label21->setAccessibleName(QStringLiteral("Fechar"));
    cliqueLabel21 = new ClickFilter(Label21);
    auto* icone = new QLabel(this);
    icone->setPixmap(Style::picture(QStringLiteral(":/zumlet/menu/nota.svg"), QSize(64, 64), Style::navy()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 12, 8);
    layout->addWidget(Label21, 0, Qt::AlignRight | Qt::AlignTop);
    // This stretch and the equal one at the end share the spare height, which keeps the message
    // vertically centred.
    layout->addStretch(1);
    QLabel* titulo = Controls::label(QStringLiteral("Nota recebida !"), Style::Role::Text, 26, this, QFont::Bold);
    layout->addWidget(titulo, 0, Qt::AlignHCenter);
    AccessibleRoles::titledBy(this, titulo);
    PageArea::closesWithEscape(this, Label21);
    layout->addWidget(icone, 0, Qt::AlignHCenter);
    layout->addWidget(Controls::label(QStringLiteral("Obrigado !"), Style::Role::Text, 26, this, QFont::Bold), 0,
                      Qt::AlignHCenter);
    layout->addStretch(1);
}
