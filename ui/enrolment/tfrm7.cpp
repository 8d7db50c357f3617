#include "tfrm7.h"

#include "ui/enrolment/published_text.h"
#include "ui/enrolment/tfrm7_text_page.h"
#include "ui/shell/page_area.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

Tfrm7::Tfrm7(const ScreenContext& context) : m_context(context), m_layTexto(std::make_unique<TextPage>())
{
    connect(m_layTexto->backButton(), &QPushButton::clicked, this, &Tfrm7::SpeedButton4Click);
}

Tfrm7::~Tfrm7() = default;

QWidget* Tfrm7::LayTexto() const { return m_layTexto.get(); }
QPlainTextEdit* Tfrm7::mTexto() const { return m_layTexto->mTexto; }
QLabel* Tfrm7::lbTextoTitulo() const { return m_layTexto->title(); }

void Tfrm7::MostraTexto(const QString& arquivo, const QString& titulo)
{
    mTexto()->clear();
    if (QFileInfo::exists(arquivo)) {
        QString text, error;
        if (!PublishedText::read(arquivo, &text, &error)) {
            m_context.Mensagem(QStringLiteral("Ops !"), error);
            return;
        }
        mTexto()->setPlainText(text);
    }
    lbTextoTitulo()->setText(titulo);
    m_context.pages.ShowLayoutEfeito(m_layTexto.get(), PageArea::belowMenuBar);
}

void Tfrm7::SpeedButton4Click()
{
    m_context.pages.HideLayoutEfeito(m_layTexto.get(), true);
}
