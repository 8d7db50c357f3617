/*
 * Runs two pages: a text page filled from a local file, and a confirmation page that compares four
 * typed characters with the session's CodigoConfirmacao. MostraConfirmaTelefone shows the second
 * page and then calls lbReenviarSMSClick, so the first mail and a repeated one take the same path.
 * The typing handlers move the focus and regraValidar decides whether btValidar is enabled. The
 * page ends with codigoConfirmado or confirmacaoCancelada, emitted after it has been told to hide.
 */
#include "tfrm7.h"

#include "services/mail_sender.h"
#include "session/sessao.h"
#include "ui/enrolment/published_text.h"
#include "ui/enrolment/tfrm7_confirmation_page.h"
#include "ui/enrolment/tfrm7_text_page.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/mail_result_message.h"
#include "ui/shell/page_area.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Tfrm7::Tfrm7(const ScreenContext& context)
    : m_context(context), m_layTexto(std::make_unique<TextPage>()),
      m_layConfirmaTelefone(std::make_unique<ConfirmationPage>())
{
    connect(m_layTexto->backButton(), &QPushButton::clicked, this, &Tfrm7::SpeedButton4Click);

    ConfirmationPage& c = *m_layConfirmaTelefone;
    // textEdited reports what the user types or deletes, not changes made by code, so the clear()
    // calls in this class do not run the typing handlers.
    connect(c.edtNum1, &QLineEdit::textEdited, this, &Tfrm7::edtNum1Typing);
    connect(c.edtNum2, &QLineEdit::textEdited, this, &Tfrm7::edtNum2Typing);
    connect(c.edtNum3, &QLineEdit::textEdited, this, &Tfrm7::edtNum3Typing);
    connect(c.edtNum4, &QLineEdit::textEdited, this, &Tfrm7::edtNum4Typing);
    // Box 1 is left out because no box comes before it; Backspace there keeps its usual effect.
    for (QLineEdit* caixa : {c.edtNum2, c.edtNum3, c.edtNum4})
        caixa->installEventFilter(this);
    connect(c.btValidar, &QPushButton::clicked, this, &Tfrm7::btValidarClick);
    connect(c.cliqueReenviarSMS, &ClickFilter::clicked, this, &Tfrm7::lbReenviarSMSClick);
    connect(c.backButton(), &QPushButton::clicked, this, &Tfrm7::SpeedButton1Click);
}

// Defined here because unique_ptr needs the complete TextPage and ConfirmationPage to delete them,
// and the header only declares them.
Tfrm7::~Tfrm7() = default;

ConfirmationPage* Tfrm7::LayConfirmaTelefone() const
{
    return m_layConfirmaTelefone.get();
}

QWidget* Tfrm7::LayTexto() const
{
    return m_layTexto.get();
}
QPlainTextEdit* Tfrm7::mTexto() const
{
    return m_layTexto->mTexto;
}
QLabel* Tfrm7::lbTextoTitulo() const
{
    return m_layTexto->title();
}

void Tfrm7::MostraTexto(const QString& arquivo, const QString& titulo)
{
    // Emptied first, so an earlier text cannot remain under the new title when the file does not
    // exist; in that case the page still opens, with an empty box.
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

void Tfrm7::MostraConfirmaTelefone()
{
    m_context.pages.ShowLayoutEfeito(m_layConfirmaTelefone.get(), PageArea::wholeArea);
    lbReenviarSMSClick();
}

void Tfrm7::lbReenviarSMSClick()
{
    ConfirmationPage& c = *m_layConfirmaTelefone;
    for (QLineEdit* caixa : c.caixas())
        caixa->clear();
    // Typing starts again from the first box, since the focus moves on from box to box.
    c.edtNum1->setFocus();
    const QString email = m_context.session.Amigo.Email();
    c.lbText->setText(QStringLiteral("Informar código enviado para seu e-mail "));
    c.lbReenviarSMS->setText(QStringLiteral("Reenviar E-mail"));
    c.lbTelefone->setText(email);

    // The mail goes out on a worker behind the wait overlay, so the window never freezes; the
    // member sees the overlay, then the outcome.
    const MailSettings conta = mailSettingsFor(m_context.settings);
    const QStringList corpo{QStringLiteral("Código de confirmação: ") + m_context.session.CodigoConfirmacao};
    // The settings, address and text are captured by value, so the job works on its own copies and
    // does not read the session while the window goes on using it.
    m_context.runTransaction(
        this, [conta, email, corpo] { return EnviaEmail(QStringLiteral("Zumlet TV"), email, QString(), corpo, conta); },
        [this](const MailResult& result) { EnviaEmailTerminou(result); });
}

void Tfrm7::EnviaEmailTerminou(const MailResult& result)
{
    MostraResultadoEmail(m_context, result, QStringLiteral("Código de confirmação enviada para seu e-mail."));
}

void Tfrm7::edtNum1Typing()
{
    vaiParaCaixa(1);
}
void Tfrm7::edtNum2Typing()
{
    vaiParaCaixa(2);
}
void Tfrm7::edtNum3Typing()
{
    vaiParaCaixa(3);
}

void Tfrm7::edtNum4Typing()
{
    // There is no box after the fourth to hand the focus to, so only the rule runs.
    regraValidar();
}

// A box that now holds its character hands the focus to box `indice` (0-based: the next one)
// once the typing event is over, then the rule runs.
void Tfrm7::vaiParaCaixa(int indice)
{
    // From edtNum1Typing indice is 1: caixas[0] is tested and caixas[1], edtNum2, gets the focus.
    // indice must stay between 1 and 3, as both indice - 1 and indice are used as positions.
    const auto caixas = m_layConfirmaTelefone->caixas();
    // A box takes at most one character, so another size means it was just emptied and the focus
    // should stay where it is.
    if (caixas[indice - 1]->text().size() != 1)
        return;
    QLineEdit* proxima = caixas[indice];
    // With proxima as the context object, Qt drops the queued call if the box is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        proxima, [proxima] { proxima->setFocus(); }, Qt::QueuedConnection);
    regraValidar();
}

void Tfrm7::regraValidar()
{
    bool todas = true;
    // trimmed() makes a lone space count as an empty box.
    for (const QLineEdit* caixa : m_layConfirmaTelefone->caixas())
        todas = todas && !caixa->text().trimmed().isEmpty();
    m_layConfirmaTelefone->btValidar->setEnabled(todas);
}

bool Tfrm7::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const auto caixas = m_layConfirmaTelefone->caixas();
        // Starts at 1 so that caixas[i - 1] exists. In box 3, i is 2: caixas[2] is emptied and
        // caixas[1] takes the focus.
        for (std::size_t i = 1; i < caixas.size(); ++i) {
            if (watched == caixas[i] && (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete)) {
                // Backspace or Delete in boxes 2 to 4: this box empties and the previous one
                // takes the focus; the key does nothing more.
                caixas[i]->clear();
                caixas[i - 1]->setFocus();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void Tfrm7::btValidarClick()
{
    QString codigo;
    // Joined in box order: 1, 2, 3 and 4 give "1234". The comparison is exact, and after a
    // mismatch the page stays open with the boxes as typed.
    for (const QLineEdit* caixa : m_layConfirmaTelefone->caixas())
        codigo += caixa->text();
    if (codigo != m_context.session.CodigoConfirmacao) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Código inválido !"));
        return;
    }
    // Hidden before the signal, because the handler connected in Screens runs inside the emit and
    // calls Tfrm2::MostraSenha.
    m_context.pages.HideLayoutEfeito(m_layConfirmaTelefone.get(), true);
    emit codigoConfirmado();
}

void Tfrm7::SpeedButton1Click()
{
    m_context.pages.HideLayoutEfeito(m_layConfirmaTelefone.get(), true);
    emit confirmacaoCancelada();
}
