#include "tfrm3.h"

#include "exchange/exchange_channel.h"
#include "exchange/member_update_transaction.h"
#include "exchange/published_files.h"
#include "rules/card_mark.h"
#include "rules/document_numbers.h"
#include "services/mail_sender.h"
#include "services/random_codes.h"
#include "session/sessao.h"
#include "ui/member/fitted_picture.h"
#include "ui/member/qr_code.h"
#include "ui/member/tfrm3_card_page.h"
#include "ui/member/tfrm3_card_template.h"
#include "ui/member/tfrm3_new_password_page.h"
#include "ui/member/tfrm3_recovery_page.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/mail_result_message.h"
#include "ui/shell/page_area.h"
#include "ui/widgets/field_format.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTransform>

namespace {

// What the recovery's worker gives back: the answer and the password it made and sent.
struct Recuperacao
{
    ResultadoTroca troca;
    QString senha;
};

// Puts the cursor at the end with nothing selected, so that further typing adds to the text
// already there instead of replacing it.
void moveTo(QLineEdit* edit)
{
    edit->setFocus();
    edit->end(false);
}

} // namespace

Tfrm3::Tfrm3(const ScreenContext& context)
    : m_context(context), m_layCarteirinha(std::make_unique<CardPage>()),
      m_recCarteirinha(std::make_unique<CardTemplate>()), m_layRecuperarSenha(std::make_unique<RecoveryPage>()),
      m_layCadSenha(std::make_unique<NewPasswordPage>())
{
    // conecta reaches into the widgets of all three pages, so it can run only after they have been
    // created.
    conecta();
}

Tfrm3::~Tfrm3()
{
    // The entry loses its focus while its page is destroyed; that is no "exit".
    m_layRecuperarSenha->edtFone->removeEventFilter(this);
}

// The typing handlers follow what the member types (textEdited): emptying an entry from the
// program, as the CPF/CNPJ switch does, leaves the button as it was.
void Tfrm3::conecta()
{
    PageArea& pages = m_context.pages;
    connect(m_layCarteirinha->backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layCarteirinha.get(), true); });

    RecoveryPage& rec = *m_layRecuperarSenha;
    connect(rec.backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layRecuperarSenha.get(), true); });
    // toggled is emitted both when rbCnpj goes on and when it goes off, so this one connection
    // covers the switch in either direction.
    connect(rec.rbCnpj, &QRadioButton::toggled, this, &Tfrm3::rbCnpjChange);
    connect(rec.edtCpfCnpj, &QLineEdit::textEdited, this, &Tfrm3::edtCpfCnpjTyping);
    connect(rec.edtEmail, &QLineEdit::textEdited, this, &Tfrm3::edtEmailTyping);
    connect(rec.edtFone, &QLineEdit::textEdited, this, &Tfrm3::edtFoneTyping);
    connect(rec.edtCpfCnpj, &QLineEdit::returnPressed, this, [&rec] { moveTo(rec.edtEmail); });
    connect(rec.edtEmail, &QLineEdit::returnPressed, this, [&rec] { moveTo(rec.edtFone); });
    connect(rec.edtFone, &QLineEdit::returnPressed, this, &Tfrm3::btRecuperarSenhaClick);
    connect(rec.btRecuperarSenha, &QPushButton::clicked, this, &Tfrm3::btRecuperarSenhaClick);
    rec.edtFone->installEventFilter(this);

    NewPasswordPage& cad = *m_layCadSenha;
    connect(cad.backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layCadSenha.get(), true); });
    connect(cad.edtSenha, &QLineEdit::textEdited, this, &Tfrm3::edtSenhaTyping);
    connect(cad.edtSenha2, &QLineEdit::textEdited, this, &Tfrm3::edtSenhaTyping);
    connect(cad.edtSenha, &QLineEdit::returnPressed, this, [&cad] { moveTo(cad.edtSenha2); });
    connect(cad.edtSenha2, &QLineEdit::returnPressed, this, &Tfrm3::edtSenha2KeyDown);
    connect(cad.btenviar, &QPushButton::clicked, this, &Tfrm3::btenviarClick);
    connect(cad.cliqueImage16, &ClickFilter::clicked, this, &Tfrm3::Image16Click);
}

bool Tfrm3::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the application's focus when this event arrives, so edtFoneExit can ask
    // where it went. The event is only observed: passing it on to the base class lets the entry
    // handle its own loss of focus.
    if (watched == m_layRecuperarSenha->edtFone && event->type() == QEvent::FocusOut)
        edtFoneExit();
    return QObject::eventFilter(watched, event);
}

// Fills the card template from the session, renders it once and shows the result as a picture. The
// page therefore holds a snapshot: later changes to Amigo appear only when this method runs again,
// and whatever belongs on the card must be set before render().
void Tfrm3::RecCarteirinhaClick()
{
    const TAmigo& amigo = m_context.session.Amigo;
    CardTemplate& card = *m_recCarteirinha;
    card.imgResult->setImage(GerarQRCode(SoNumeros(amigo.CpfCnpj()), card.imgResult->size()));
    card.lbdhconsulta->setText(amigo.DHConsulta());
    card.imgPositivo->setVisible(MostraPositivo(amigo.Status(), amigo.DHConsulta(), QDate::currentDate()));
    card.lbIdent->setText(amigo.Ident());
    card.lbFirstName->setText(PrimeiroNome(amigo.Nome()));

    // A photo file that cannot be read as a picture leaves the frame as it is.
    const QString foto = CaminhoLocal(SoNumeros(amigo.CpfCnpj()) + QStringLiteral(".png"));
    // The photo is looked up by the digits of the document: "123.456.789-09" leads to
    // "12345678909.png". A size of zero skips the reading altogether.
    if (TamanhoDoArquivo(foto) > 0) {
        const QImage imagem = QImageReader(foto).read();
        if (!imagem.isNull())
            card.ImgFoto->setImage(imagem);
    }

    // A quarter turn counter-clockwise, so that the landscape card stands upright on the page.
    m_layCarteirinha->ImgCarteirinha->setImage(card.render().transformed(QTransform().rotate(270)));
    m_context.pages.ShowLayoutEfeito(m_layCarteirinha.get(), PageArea::belowMenuBar);
}

void Tfrm3::MostraRecuperarSenha()
{
    m_context.pages.ShowLayoutEfeito(m_layRecuperarSenha.get(), PageArea::wholeArea);
}

void Tfrm3::MostraCadSenha()
{
    // Removes a mismatch message that an earlier visit to the page may have left.
    m_layCadSenha->lbMsg->clear();
    m_context.pages.ShowLayoutEfeito(m_layCadSenha.get(), PageArea::wholeArea);
}

void Tfrm3::rbCnpjChange()
{
    RecoveryPage& rec = *m_layRecuperarSenha;
    // What was typed for one kind of document does not fit the mask of the other, so the entry
    // starts empty. The kind goes into the session at once, \"1\" for CPF and \"2\" for CNPJ, and
    // not only when the request is sent.
    rec.edtCpfCnpj->clear();
    if (rec.rbCpf->isChecked()) {
        m_context.session.Amigo.setTipo(QStringLiteral("1"));
        rec.edtCpfCnpj->setPlaceholderText(QStringLiteral("CPF"));
    } else {
        m_context.session.Amigo.setTipo(QStringLiteral("2"));
        rec.edtCpfCnpj->setPlaceholderText(QStringLiteral("CNPJ"));
    }
    rec.edtCpfCnpj->setFocus();
}

void Tfrm3::edtCpfCnpjTyping()
{
    RecoveryPage& rec = *m_layRecuperarSenha;
    Formatar(rec.edtCpfCnpj, rec.rbCpf->isChecked() ? TFormato::CPF : TFormato::CNPJ);
    // This handler and edtEmailTyping work as a pair: each one sets the button by its own entry,
    // and only while the other entry has text. With an e-mail present, erasing the last character
    // of the document disables the button and typing one enables it.
    if (!rec.edtEmail->text().isEmpty())
        rec.btRecuperarSenha->setEnabled(!rec.edtCpfCnpj->text().isEmpty());
}

void Tfrm3::edtEmailTyping()
{
    RecoveryPage& rec = *m_layRecuperarSenha;
    if (!rec.edtCpfCnpj->text().isEmpty())
        rec.btRecuperarSenha->setEnabled(!rec.edtEmail->text().isEmpty());
}

void Tfrm3::edtFoneTyping()
{
    Formatar(m_layRecuperarSenha->edtFone, TFormato::Celular);
}

void Tfrm3::edtFoneExit()
{
    RecoveryPage& rec = *m_layRecuperarSenha;
    // Only a move to another control of the page is a leaving of the entry; the focus that goes
    // to a message or to another page when this one is covered is not.
    QWidget* destino = QApplication::focusWidget();
    // There is no focus widget when the whole program loses the focus, for example on a switch to
    // another window.
    if (!destino || !rec.isAncestorOf(destino))
        return;
    // Eleven digits are two for the area code and nine for the number, the same split that
    // btRecuperarSenhaClick makes.
    if (SoNumeros(rec.edtFone->text()).size() != 11) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Telefone inválido !"));
        rec.edtFone->setFocus();
    }
}

// Checks the entries in page order and stops at the first bad one, with the focus placed there.
// Enter in the phone entry also calls this method, without passing through the button, so the
// checks cannot rely on the button's state.
void Tfrm3::btRecuperarSenhaClick()
{
    RecoveryPage& rec = *m_layRecuperarSenha;
    const QString documento = rec.edtCpfCnpj->text();
    if (rec.rbCpf->isChecked() && !ValidaCPF(documento)) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
        rec.edtCpfCnpj->setFocus();
        return;
    }
    if (rec.rbCnpj->isChecked() && !ValidaCNPJ(documento)) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("CNPJ inválido..."));
        rec.edtCpfCnpj->setFocus();
        return;
    }
    if (rec.edtEmail->text().isEmpty()) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Favor informar Email"));
        rec.edtEmail->setFocus();
        return;
    }

    TAmigo& amigo = m_context.session.Amigo;
    // The checks above take the document as shown, with its punctuation; the session gets the
    // digits alone.
    amigo.setCpfCnpj(SoNumeros(documento));
    amigo.setEmail(rec.edtEmail->text());
    // The request built below starts without a password; the worker fills it in.
    amigo.setSenha(QString());
    // The country code sent is always Brazil's, whatever the entry shows.
    amigo.setPais(QStringLiteral("55"));
    // "(11) 91234-5678" becomes "11912345678", which splits into "11" and "912345678".
    const QString fone = SoNumeros(rec.edtFone->text());
    amigo.setDDD(fone.left(2));
    amigo.setFone(fone.mid(2, 9));

    PedidoGravaAmigo pedido = PedidoGravaAmigo::para(MemberUpdateLine::Operation::SetPassword, amigo);
    BackOfficeLink& link = m_context.IdFtpX;
    // The job holds its own copy of the request and is mutable because it writes the password into
    // that copy. The password travels back beside the answer, since the session is not touched on
    // the worker.
    m_context.runTransaction(
        this,
        [&link, pedido]() mutable {
            // The new password is made on the worker, just before it is sent.
            pedido.linha.senha = GeraCodigo(8);
            return Recuperacao{GravaAmigo(link, pedido), pedido.linha.senha};
        },
        [this](const Recuperacao& result) { RecuperacaoTerminou(result.troca, result.senha); });
}

// Continues the recovery when the exchange is over. The mail goes out only after the back office
// has accepted the password; otherwise the member sees the message from the answer, or a general
// one when it is empty.
void Tfrm3::RecuperacaoTerminou(const ResultadoTroca& troca, const QString& senha)
{
    m_context.session.Amigo.setSenha(senha);
    if (troca.estado != ResultadoTroca::Estado::Aceita) {
        m_context.Mensagem(QStringLiteral("Ops!"),
                           troca.mensagem.isEmpty() ? QStringLiteral("Tente mais tarde...") : troca.mensagem);
        return;
    }
    EnviaNovaSenha(senha);
}

void Tfrm3::EnviaNovaSenha(const QString& senha)
{
    QPushButton* botao = m_layRecuperarSenha->btRecuperarSenha;
    // Keeps the member from asking for another password while this one is being mailed. The
    // callback enables the button again whatever the mail's result, so a failed mail can be
    // followed by a new attempt.
    botao->setEnabled(false);
    // The address and the mail settings are read here and copied into the job, so the worker does
    // not reach into the session or the context.
    const QString destino = m_context.session.Amigo.Email();
    const MailSettings conta = mailSettingsFor(m_context.settings);
    // The mail dialogue runs off the user-interface thread, so that the window keeps answering.
    m_context.runBehindOverlay(
        this,
        [destino, conta, senha] {
            return EnviaEmail(QStringLiteral("Zumlet TV"), destino, QString(), {QStringLiteral("Nova Senha: ") + senha},
                              conta);
        },
        [this, botao](const MailResult& mail) {
            MostraResultadoEmail(m_context, mail, QStringLiteral("Senha temporaria enviada para seu e-mail."));
            botao->setEnabled(true);
        });
}

// Serves both password entries. The message is cleared first, so it also disappears when one entry
// is empty and the comparison is skipped. With "abc" and "ab" the button is disabled and the
// message shown; typing the missing "c" reverses both.
void Tfrm3::edtSenhaTyping()
{
    NewPasswordPage& cad = *m_layCadSenha;
    cad.lbMsg->clear();
    if (cad.edtSenha->text().isEmpty() || cad.edtSenha2->text().isEmpty())
        return;
    const bool iguais = cad.edtSenha->text() == cad.edtSenha2->text();
    cad.btenviar->setEnabled(iguais);
    if (!iguais)
        cad.lbMsg->setText(QStringLiteral("As senha não coincidem"));
}

void Tfrm3::edtSenha2KeyDown()
{
    // Enter obeys the same condition as a click, because a disabled button emits no clicked signal
    // but the key would still arrive here.
    if (m_layCadSenha->btenviar->isEnabled())
        btenviarClick();
}

void Tfrm3::Image16Click()
{
    NewPasswordPage& cad = *m_layCadSenha;
    // Both entries are passed together, so one click on the eye acts on the pair.
    Controls::togglePasswords(cad.Image16, {cad.edtSenha, cad.edtSenha2}, cad.olhoOculto, cad.olhoAberto);
}

void Tfrm3::btenviarClick()
{
    Sessao& sessao = m_context.session;
    TAmigo& amigo = sessao.Amigo;
    const QString senhaAnterior = amigo.Senha();
    const QString digitadaAnterior = sessao.SenhaDigitada;
    const QString nova = m_layCadSenha->edtSenha->text();
    amigo.setSenha(nova);
    sessao.SenhaDigitada = nova;

    const PedidoGravaAmigo pedido = PedidoGravaAmigo::para(MemberUpdateLine::Operation::SetPassword, amigo);
    BackOfficeLink& link = m_context.IdFtpX;
    m_context.runTransaction(
        this, [&link, pedido] { return GravaAmigo(link, pedido); },
        [this, senhaAnterior, digitadaAnterior](const ResultadoTroca& result) {
            if (result.estado == ResultadoTroca::Estado::Aceita) {
                m_context.pages.HideLayoutEfeito(m_layCadSenha.get(), false);
                m_context.Mensagem(QStringLiteral("Parabéns !"), QStringLiteral("Senha alterada com sucesso."));
                return;
            }
            // A refused password was never set: the one the back office knows stays in use.
            // Without an answer it may have been set, so the new one is kept.
            if (result.estado == ResultadoTroca::Estado::Recusada && !SemResposta(result)) {
                m_context.session.Amigo.setSenha(senhaAnterior);
                m_context.session.SenhaDigitada = digitadaAnterior;
            }
            m_context.MensagemDeRecusa(result);
        });
}
