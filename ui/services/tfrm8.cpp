/*
 * Runs the submission of an invoice across three pages. Choosing a partner opens the QR page; from
 * there the typed page opens with emptied entries, and an accepted submission brings up the
 * thank-you page. Input on the typed page passes through handlers that format amounts, tidy the
 * CNPJ and move the focus onwards. Sending then checks the entries, freezes them into a request
 * and hands it to the transaction runner, whose result decides between a refusal message and the
 * thank-you page. The chosen partner is kept in the session.
 */
#include "tfrm8.h"

#include "exchange/invoice_transaction.h"
#include "rules/document_numbers.h"
#include "rules/invoice_entry.h"
#include "rules/text_utils.h"
#include "session/sessao.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_thanks_page.h"
#include "ui/services/tfrm8_typed_page.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/widgets/field_format.h"

#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

// The entries are wired to textEdited, which Qt emits for the member's own edits and not for
// setText or clear. Code that fills or empties an entry therefore doesn't set off these handlers.
Tfrm8::Tfrm8(const ScreenContext& context)
    : m_context(context), m_layInformaNota(std::make_unique<InvoiceQrPage>()),
      m_layDigitarNota(std::make_unique<InvoiceTypedPage>()), m_layNotaRecebida(std::make_unique<InvoiceThanksPage>())
{
    InvoiceQrPage& qr = *m_layInformaNota;
    connect(qr.RectDigitar, &QPushButton::clicked, this, &Tfrm8::RectDigitarClick);
    connect(qr.btEnviarNota, &QPushButton::clicked, this, &Tfrm8::btEnviarNotaClick);
    connect(qr.cliqueImageQRCode, &ClickFilter::clicked, this, &Tfrm8::ImageQRCodeClick);
    connect(qr.cliqueLbLerQRCode, &ClickFilter::clicked, this, &Tfrm8::ImageQRCodeClick);
    connect(qr.backButton(), &QPushButton::clicked, this, &Tfrm8::SpeedButton2Click);
    connect(qr.edtDesc, &QLineEdit::textEdited, this, [this] { Formatar(m_layInformaNota->edtDesc, TFormato::Valor); });

    InvoiceTypedPage& typed = *m_layDigitarNota;
    connect(typed.Rectangle11, &QPushButton::clicked, this, &Tfrm8::Rectangle11Click);
    connect(typed.backButton(), &QPushButton::clicked, this, &Tfrm8::SpeedButton1Click);
    connect(typed.cnpjEmit, &QLineEdit::textEdited, this, &Tfrm8::cnpjEmitTyping);
    connect(typed.serieEmit, &QLineEdit::textEdited, this, &Tfrm8::serieEmitTyping);
    connect(typed.notaEmit, &QLineEdit::textEdited, this, &Tfrm8::notaEmitTyping);
    // The pointer is captured by value because the loop variable is gone by the time the handler
    // runs.
    for (QLineEdit* dinheiro : {typed.descontoEmit, typed.valorEmit})
        connect(dinheiro, &QLineEdit::textEdited, this, [dinheiro] { Formatar(dinheiro, TFormato::Valor); });
    typed.cnpjEmit->installEventFilter(this);
    connect(m_layNotaRecebida->cliqueLabel21, &ClickFilter::clicked, this, &Tfrm8::Label21Click);
}

Tfrm8::~Tfrm8()
{
    // The members are destroyed after this body, while this object is still a QObject. Without the
    // removal, a FocusOut sent as the page is torn down would reach eventFilter, which goes
    // through m_layDigitarNota.
    m_layDigitarNota->cnpjEmit->removeEventFilter(this);
}

bool Tfrm8::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_layDigitarNota->cnpjEmit && event->type() == QEvent::FocusOut)
        cnpjEmitExit();
    // The base class returns false, so the entry still handles its own FocusOut after the
    // reformatting.
    return QObject::eventFilter(watched, event);
}

void Tfrm8::ParceiroEscolhido(const QString& cpfCnpj, const QString& nome)
{
    TAmigo& parceiro = m_context.session.AmigoParceiro;
    // The session gets the number without punctuation: "12.345.678/0001-95" is stored as
    // "12345678000195".
    parceiro.setCpfCnpj(SoNumeros(cpfCnpj));
    parceiro.setNome(nome);
    m_layDigitarNota->lbNomeParceiro->setText(nome);
    InvoiceQrPage& qr = *m_layInformaNota;
    for (QLabel* dado : {qr.lbCnpjEmit, qr.lbSerie, qr.lbNota, qr.lbValorPago, qr.lbDtEmissao})
        dado->clear();
    m_context.pages.ShowLayoutEfeito(m_layInformaNota.get(), PageArea::wholeArea);
}

void Tfrm8::RectDigitarClick()
{
    LimpaCamposNota();
    m_context.pages.ShowLayoutEfeito(m_layDigitarNota.get(), PageArea::wholeArea);
}

void Tfrm8::LimpaCamposNota()
{
    InvoiceTypedPage& typed = *m_layDigitarNota;
    for (QLineEdit* e : {typed.cnpjEmit, typed.serieEmit, typed.notaEmit, typed.descontoEmit, typed.valorEmit})
        e->clear();
    // The clock is read once so that date and time belong to the same moment; two reads around
    // midnight could pair the old day with 00:00.
    const QDateTime agora = QDateTime::currentDateTime();
    typed.dataEmit->setDate(agora.date());
    typed.horaEmit->setTime(agora.time());
}

void Tfrm8::Rectangle11Click()
{
    InvoiceTypedPage& typed = *m_layDigitarNota;
    const NotaDigitada nota{typed.cnpjEmit->text(),     typed.serieEmit->text(), typed.notaEmit->text(),
                            typed.descontoEmit->text(), typed.valorEmit->text(), typed.dataEmit->date(),
                            typed.horaEmit->time()};
    // The check comes first: its message stops the submission before a key is built, and the page
    // keeps what was typed. When it passes, its result also supplies the issue time, discount and
    // total of the request.
    const ConferenciaNota conferida = ConfereNota(nota);
    if (!conferida.mensagem.isEmpty()) {
        m_context.Mensagem(QStringLiteral("Ops!"), conferida.mensagem);
        return;
    }
    // Captured now: typing while the invoice goes out changes nothing of what is sent.
    const PedidoNota pedido{m_context.session.Amigo.CpfCnpj(), ChaveNFeDigitada(nota.cnpjEmit, nota.serie, nota.nota),
                            conferida.dhEmi, conferida.vDesc, conferida.vNF};
    BackOfficeLink& link = m_context.IdFtpX;
    // The work holds its own copy of the request and touches no widget; the result goes to
    // EnviaNotaTerminou. The CPF/CNPJ sent is that of the member (Amigo), not of the partner
    // chosen.
    m_context.runTransaction(
        this, [&link, pedido] { return EnviaNota(link, pedido); },
        [this](const ResultadoTroca& result) { EnviaNotaTerminou(result); });
}

void Tfrm8::EnviaNotaTerminou(const ResultadoTroca& result)
{
    // Anything but an acceptance leaves the typed page open with its entries, so the member can
    // correct them and send again.
    if (result.estado != ResultadoTroca::Estado::Aceita) {
        m_context.MensagemDeRecusa(result);
        return;
    }
    m_context.pages.ShowLayoutEfeito(m_layNotaRecebida.get(), PageArea::wholeArea);
    m_context.pages.HideLayoutEfeito(m_layDigitarNota.get(), false);
}

void Tfrm8::btEnviarNotaClick()
{
    m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("QRCode da NFCe não lido."));
}

void Tfrm8::ImageQRCodeClick()
{
    m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Função disponível apenas em sistema Android."));
}

void Tfrm8::cnpjEmitTyping()
{
    // Digits are counted, not characters, so the jump works with or without punctuation:
    // "12.345.678/0001-95" has 18 characters but 14 digits. Moving the focus also raises the
    // FocusOut that makes cnpjEmitExit format the entry.
    if (SoNumeros(m_layDigitarNota->cnpjEmit->text()).size() == 14)
        m_layDigitarNota->serieEmit->setFocus();
}

void Tfrm8::serieEmitTyping()
{
    if (m_layDigitarNota->serieEmit->text().size() == 3)
        m_layDigitarNota->notaEmit->setFocus();
}

void Tfrm8::notaEmitTyping()
{
    if (m_layDigitarNota->notaEmit->text().size() == 9)
        m_layDigitarNota->descontoEmit->setFocus();
}

void Tfrm8::cnpjEmitExit()
{
    QLineEdit* e = m_layDigitarNota->cnpjEmit;
    const QString formatado = FormataCNPJ(CompletaEsquerda(SoNumeros(e->text()), 14, QLatin1Char('0')));
    // The text is written only if it differs, so leaving an entry that is already formatted
    // doesn't reset its cursor and undo history.
    if (formatado != e->text())
        e->setText(formatado);
}

void Tfrm8::SpeedButton2Click()
{
    m_context.pages.HideLayoutEfeito(m_layInformaNota.get(), true);
}

void Tfrm8::SpeedButton1Click()
{
    m_context.pages.HideLayoutEfeito(m_layDigitarNota.get(), true);
}

void Tfrm8::Label21Click()
{
    m_context.pages.HideLayoutEfeito(m_layNotaRecebida.get(), true);
}
