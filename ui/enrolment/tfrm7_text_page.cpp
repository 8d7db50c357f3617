/*
 * Builds the page that Tfrm7::MostraTexto fills, with the text box nested in a styled frame and
 * the title left empty until a text is shown.
 */
#include "tfrm7_text_page.h"

#include "ui/shell/style.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TextPage::TextPage()
    : TitledPage({QStringLiteral("LayTexto"), QStringLiteral("ToolBarTexto"), QStringLiteral("SpeedButton4"),
                  QStringLiteral("lbTextoTitulo")},
                 QString())
{
    resize(311, height());
    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("RectTexto"));
    Style::setRole(quadro, Style::Role::TextFrame);
    mTexto = new QPlainTextEdit(quadro);
    mTexto->setObjectName(QStringLiteral("mTexto"));
    mTexto->setReadOnly(true);
    // Lines wrap at the width of the box, so long paragraphs need no sideways scrolling.
    mTexto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The surrounding quadro is the visible frame, so the box's own one is turned off.
    mTexto->setFrameShape(QFrame::NoFrame);
    mTexto->setFont(Style::font(16));
    Style::setRole(mTexto, Style::Role::TextBox);
    auto* quadroLayout = new QVBoxLayout(quadro);
    quadroLayout->setContentsMargins(5, 5, 5, 5);
    quadroLayout->addWidget(mTexto);

    body()->setContentsMargins(10, 10, 10, 10);
    body()->addWidget(quadro);
}
