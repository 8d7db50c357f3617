/*
 * Builds the contact form in a scrolled column: a topic list, a caption, a message box and a send
 * button, in the order they are added. The constructor neither sends nor checks anything; the
 * public widgets are there for other code to read and connect.
 */
#include "tfrm4_talk_to_us_page.h"

#include "ui/member/member_page_parts.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TalkToUsPage::TalkToUsPage()
    : TitledPage({QStringLiteral("LayFaleComAgente"), QStringLiteral("ToolBarFaleComAgente"), QStringLiteral("btBack3"),
                  QStringLiteral("lbTituloFaleComAgente")},
                 QStringLiteral("Fale com a gente"))
{
    QVBoxLayout* layout = MemberPageParts::scrolledColumn(this, QStringLiteral("ScrollFaleComAgente"));
    QWidget* coluna = layout->parentWidget();
    cbFaleComAgente = new QComboBox(coluna);
    cbFaleComAgente->setObjectName(QStringLiteral("cbFaleComAgente"));
    cbFaleComAgente->setAccessibleName(QStringLiteral("Assunto"));
    // The first entry, "Sugestões", is selected from the start, because an empty QComboBox picks
    // index 0 when items are added.
    cbFaleComAgente->addItems({QStringLiteral("Sugestões"), QStringLiteral("Reclamações"), QStringLiteral("Outros")});
    layout->addWidget(cbFaleComAgente);
    layout->addWidget(Controls::label(QStringLiteral("Mensagem"), Style::Role::Text, 16, coluna));
    mTexto = new QPlainTextEdit(coluna);
    mTexto->setObjectName(QStringLiteral("mTexto"));
    mTexto->setAccessibleName(QStringLiteral("Mensagem"));
    mTexto->setFont(Style::font(16));
    // Tab moves on to the next widget instead of entering a tab character, so the keyboard can
    // reach the send button.
    mTexto->setTabChangesFocus(true);
    mTexto->setMinimumHeight(220);
    Style::setRole(mTexto, Style::Role::TextBox);
    layout->addWidget(mTexto);
    btFaleComAgente =
        Controls::button(QStringLiteral("btFaleComAgente"), QStringLiteral("Enviar"), Style::Role::Primary, 16, coluna);
    btFaleComAgente->setFixedHeight(46);
    layout->addWidget(btFaleComAgente);
    layout->addStretch(1);
}
