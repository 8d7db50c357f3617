/*
 * Drives the three registration pages: conecta wires their widgets to handlers that switch the
 * buttons, check the entries and copy them into the session's member record. Page 1 leads to page
 * 2 in btContinuarClick; page 2 ends by drawing a code and emitting telefoneInformado, and the
 * password page appears only when MostraSenha is called from outside. btenviarClick then sends the
 * whole record, so the earlier pages must have filled it. The postal-code lookup and the creation
 * are handed to the context as a work function and a result function, and only the latter touches
 * the pages.
 */
#include "tfrm2.h"

#include "exchange/member_update_transaction.h"
#include "rules/document_entry.h"
#include "rules/document_numbers.h"
#include "services/postal_code_lookup.h"
#include "services/random_codes.h"
#include "session/sessao.h"
#include "ui/enrolment/tfrm2_contact_page.h"
#include "ui/enrolment/tfrm2_password_page.h"
#include "ui/enrolment/tfrm2_personal_page.h"
#include "ui/shell/birth_date_fields.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"
#include "ui/widgets/field_format.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <utility>

namespace {

// What a postal-code lookup gives back to the screen.
struct ConsultaCep
{
    // Empty when no address was found. The error text may be empty too; the entry is then cleared
    // without a message.
    std::optional<TCEP> endereco;
    QString erro;
};

} // namespace

Tfrm2::Tfrm2(const ScreenContext& context)
    : m_context(context), m_layCad1(std::make_unique<PersonalDataPage>()), m_layCad2(std::make_unique<ContactPage>()),
      m_layCad3(std::make_unique<PasswordPage>())
{
    // Wired only after the pages are built, so the starting values their constructors set run no
    // handler.
    conecta();
}

// The pages are members and are destroyed after this body, while the filter could still be called;
// it would then work on pages that are half gone.
Tfrm2::~Tfrm2()
{
    // The entries lose their focus while the pages are destroyed; that is no "exit".
    for (QObject* watched : {static_cast<QObject*>(m_layCad1->edtCpfCnpj), static_cast<QObject*>(m_layCad2->edtPais),
                             static_cast<QObject*>(m_layCad2->edtCEP)})
        watched->removeEventFilter(this);
}

void Tfrm2::conecta()
{
    PersonalDataPage& p1 = *m_layCad1;
    // One button is enough: toggled fires both when CNPJ is chosen and when it is given up, so the
    // handler runs once per change.
    connect(p1.rbCnpj, &QRadioButton::toggled, this, &Tfrm2::rbCnpjChange);
    // textEdited reports only the user's edits. The setText and clear calls in the handlers
    // therefore do not set off the typing rules again.
    connect(p1.edtCpfCnpj, &QLineEdit::textEdited, this, &Tfrm2::edtCpfCnpjTyping);
    connect(p1.edtCpfCnpj, &QLineEdit::returnPressed, this, &Tfrm2::edtCpfCnpjKeyDown);
    connect(p1.edtNome, &QLineEdit::textEdited, this, &Tfrm2::edtNomeTyping);
    connect(p1.cbSexo, &QComboBox::currentIndexChanged, this, &Tfrm2::cbSexoChange);
    connect(p1.btContinuar, &QPushButton::clicked, this, &Tfrm2::btContinuarClick);
    connect(p1.backButton(), &QPushButton::clicked, this, &Tfrm2::btBackClick);
    p1.edtCpfCnpj->installEventFilter(this);

    ContactPage& p2 = *m_layCad2;
    connect(p2.edtFone, &QLineEdit::textEdited, this, &Tfrm2::edtFoneTyping);
    connect(p2.edtFone, &QLineEdit::returnPressed, this, &Tfrm2::edtFoneKeyDown);
    connect(p2.edtEmail, &QLineEdit::textEdited, this, &Tfrm2::edtEmailTyping);
    connect(p2.edtEmail, &QLineEdit::returnPressed, this, &Tfrm2::edtEmailKeyDown);
    connect(p2.edtCEP, &QLineEdit::textEdited, this, &Tfrm2::edtCEPTyping);
    connect(p2.edtCEP, &QLineEdit::returnPressed, this, &Tfrm2::edtCEPKeyDown);
    connect(p2.edtNumero, &QLineEdit::textEdited, this, &Tfrm2::edtNumeroTyping);
    // Return goes straight to the handler without asking whether btContinuar2 is enabled, which is
    // why btContinuar2Click makes its own checks.
    connect(p2.edtNumero, &QLineEdit::returnPressed, this, &Tfrm2::btContinuar2Click);
    connect(p2.btContinuar2, &QPushButton::clicked, this, &Tfrm2::btContinuar2Click);
    connect(p2.backButton(), &QPushButton::clicked, this, &Tfrm2::SpeedButton1Click);
    p2.edtPais->installEventFilter(this);
    p2.edtCEP->installEventFilter(this);

    PasswordPage& p3 = *m_layCad3;
    connect(p3.edtSenha, &QLineEdit::textEdited, this, &Tfrm2::edtSenhaTyping);
    connect(p3.edtSenha2, &QLineEdit::textEdited, this, &Tfrm2::edtSenhaTyping);
    connect(p3.edtSenha, &QLineEdit::returnPressed, this, &Tfrm2::edtSenhaKeyDown);
    connect(p3.edtSenha2, &QLineEdit::returnPressed, this, &Tfrm2::edtSenha2KeyDown);
    connect(p3.cliqueImage16, &ClickFilter::clicked, this, &Tfrm2::Image16Click);
    connect(p3.btenviar, &QPushButton::clicked, this, &Tfrm2::btenviarClick);
    connect(p3.backButton(), &QPushButton::clicked, this, &Tfrm2::SpeedButton2Click);
}

bool Tfrm2::eventFilter(QObject* watched, QEvent* event)
{
    // Qt also sends FocusOut when the window loses activation, so the exit handlers can run
    // without the user moving to another entry, and can run repeatedly.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_layCad1->edtCpfCnpj)
            edtCpfCnpjExit();
        else if (watched == m_layCad2->edtPais)
            edtPaisExit();
        else if (watched == m_layCad2->edtCEP)
            edtCEPExit();
    } else if (event->type() == QEvent::FocusIn && watched == m_layCad2->edtPais) {
        edtPaisEnter();
    }
    // The event is only observed: the base class returns false, so the entry still handles its own
    // focus change.
    return QObject::eventFilter(watched, event);
}

void Tfrm2::MostraCadastro()
{
    m_context.pages.ShowLayoutEfeito(m_layCad1.get(), PageArea::wholeArea);
}

void Tfrm2::MostraSenha()
{
    m_context.pages.ShowLayoutEfeito(m_layCad3.get(), PageArea::wholeArea);
}

void Tfrm2::LimpaTelefone()
{
    // clear emits no textEdited, so btContinuar2 keeps its state; the 11-digit test in
    // btContinuar2Click stops an empty phone.
    m_layCad2->edtFone->clear();
    m_layCad2->edtFone->setFocus();
}

bool Tfrm2::cpfEscolhido() const
{
    return m_layCad1->rbCpf->isChecked();
}

// Page 1

void Tfrm2::rbCnpjChange()
{
    PersonalDataPage& p1 = *m_layCad1;
    p1.edtCpfCnpj->clear();
    if (cpfEscolhido()) {
        // The kind goes into the member record at once, "1" for CPF and "2" for CNPJ, while the
        // other entries of page 1 wait for btContinuarClick.
        m_context.session.Amigo.setTipo(QStringLiteral("1"));
        p1.edtCpfCnpj->setPlaceholderText(QStringLiteral("CPF"));
    } else {
        m_context.session.Amigo.setTipo(QStringLiteral("2"));
        p1.edtCpfCnpj->setPlaceholderText(QStringLiteral("CNPJ"));
    }
    p1.edtCpfCnpj->setFocus();
}

// E1, E2 and E3 differ on purpose: each tests its own condition and leaves the button alone
// when that does not hold.
void Tfrm2::edtCpfCnpjTyping()
{
    PersonalDataPage& p1 = *m_layCad1;
    // Index 0 is "Não declarado", so this rule acts only once "Feminino" or "Masculino" is chosen.
    if (!p1.edtNome->text().isEmpty() && p1.cbSexo->currentIndex() > 0)
        p1.btContinuar->setEnabled(!p1.edtCpfCnpj->text().isEmpty());
}

void Tfrm2::edtNomeTyping()
{
    PersonalDataPage& p1 = *m_layCad1;
    // Here index 0 counts as well: with a document typed and "Não declarado" showing, the first
    // letter of the name enables the button, and emptying the name disables it.
    if (!p1.edtCpfCnpj->text().isEmpty() && p1.cbSexo->currentIndex() >= 0)
        p1.btContinuar->setEnabled(!p1.edtNome->text().isEmpty());
}

void Tfrm2::cbSexoChange()
{
    PersonalDataPage& p1 = *m_layCad1;
    // With name and document filled, going back to "Não declarado" disables the button again.
    if (!p1.edtNome->text().isEmpty() && !p1.edtCpfCnpj->text().isEmpty())
        p1.btContinuar->setEnabled(p1.cbSexo->currentIndex() > 0);
}

void Tfrm2::edtCpfCnpjKeyDown()
{
    PersonalDataPage& p1 = *m_layCad1;
    // Moving the focus already runs edtCpfCnpjExit through the event filter; the explicit call
    // below then works on the text which that run left. end(false) puts the cursor behind the name
    // without selecting it.
    p1.edtNome->setFocus();
    p1.edtNome->end(false);
    edtCpfCnpjExit();
}

void Tfrm2::edtCpfCnpjExit()
{
    QLineEdit* entrada = m_layCad1->edtCpfCnpj;
    const QString texto = documentOnExit(cpfEscolhido() ? DocumentKind::Cpf : DocumentKind::Cnpj, entrada->text());
    // Written only when it differs, because setText moves the cursor and discards the undo
    // history.
    if (texto != entrada->text())
        entrada->setText(texto);
}

void Tfrm2::btContinuarClick()
{
    PersonalDataPage& p1 = *m_layCad1;
    TAmigo& amigo = m_context.session.Amigo;
    const QString documento = p1.edtCpfCnpj->text();
    if (cpfEscolhido() && !ValidaCPF(documento)) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
        p1.edtCpfCnpj->setFocus();
        return;
    }
    if (!cpfEscolhido() && !ValidaCNPJ(documento)) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("CNPJ inválido..."));
        p1.edtCpfCnpj->setFocus();
        return;
    }
    // Document and name are stored before the birth date is tested. After an invalid date they
    // stay in the record, and the next click overwrites them.
    amigo.setCpfCnpj(SoNumeros(documento));
    amigo.setNome(p1.edtNome->text());
    const BirthDate nascimento = p1.nascimento->data();
    if (!nascimento.valid) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Data de Nascimento inválida !"));
        return;
    }
    amigo.setNascimento(nascimento.nascimento);
    amigo.setSexo(p1.cbSexo->currentText());
    m_context.pages.ShowLayoutEfeito(m_layCad2.get(), PageArea::wholeArea);
}

void Tfrm2::btBackClick()
{
    m_context.pages.HideLayoutEfeito(m_layCad1.get(), true);
}

// Page 2

void Tfrm2::edtPaisEnter()
{
    // Enter and exit form a pair: "+55" becomes "55" for editing and "+55" again afterwards. The
    // exit adds the sign without looking for one, so it relies on this removal having run before.
    m_layCad2->edtPais->setText(SoNumeros(m_layCad2->edtPais->text()));
}

void Tfrm2::edtPaisExit()
{
    m_layCad2->edtPais->setText(QLatin1Char('+') + m_layCad2->edtPais->text());
}

void Tfrm2::edtFoneTyping()
{
    Formatar(m_layCad2->edtFone, TFormato::Celular);
}

void Tfrm2::edtFoneKeyDown()
{
    m_layCad2->edtEmail->setFocus();
    m_layCad2->edtEmail->end(false);
}

void Tfrm2::edtEmailTyping()
{
    ContactPage& p2 = *m_layCad2;
    // The lengths count the text as shown, punctuation included. While phone or postal code is
    // incomplete, the button is left as it is.
    if (p2.edtFone->text().size() >= 10 && p2.edtCEP->text().size() == 10)
        p2.btContinuar2->setEnabled(p2.edtEmail->text().size() >= 6);
}

void Tfrm2::edtEmailKeyDown()
{
    m_layCad2->edtCEP->setFocus();
    m_layCad2->edtCEP->end(false);
}

void Tfrm2::regraE5()
{
    // Shared by the postal code and the house number. The number itself is not tested: typing it
    // merely has the rule evaluated again, so it stays optional.
    ContactPage& p2 = *m_layCad2;
    if (!p2.edtEmail->text().isEmpty() && p2.edtFone->text().size() >= 10)
        p2.btContinuar2->setEnabled(p2.edtCEP->text().size() == 10);
}

void Tfrm2::edtCEPTyping()
{
    // The formatting comes first because regraE5 counts the punctuation it puts in.
    Formatar(m_layCad2->edtCEP, TFormato::CEP);
    regraE5();
}

void Tfrm2::edtNumeroTyping()
{
    regraE5();
}

void Tfrm2::edtCEPKeyDown()
{
    m_layCad2->edtNumero->setFocus();
    m_layCad2->edtNumero->end(false);
}

void Tfrm2::edtCEPExit()
{
    const QString digitos = SoNumeros(m_layCad2->edtCEP->text());
    // The same code needs no second lookup; an empty field has nothing to look up (looking it
    // up would empty it and take the focus back, so the member could never leave the field).
    if (digitos.isEmpty() || digitos == SoNumeros(m_context.session.Amigo.CEP().Cep()))
        return;
    // Settings and code are copied before the work starts, so the lookup function touches neither
    // the widgets nor the context.
    const CepServiceSettings servico = cepServiceSettingsFor(m_context.settings);
    const QString cep = m_layCad2->edtCEP->text();
    m_context.runBehindOverlay(
        this,
        [cep, servico] {
            ConsultaCep consulta;
            consulta.endereco = BuscaCEP(cep, consulta.erro, servico);
            return consulta;
        },
        [this](const ConsultaCep& consulta) {
            ContactPage& p2 = *m_layCad2;
            TAmigo& amigo = m_context.session.Amigo;
            if (consulta.endereco) {
                // The house number is part of the address object, so it is set once the new
                // address is in place and not before.
                amigo.setCEP(*consulta.endereco);
                m_layCad3->lbMsg->clear();
                amigo.CEP().setNumero(p2.edtNumero->text());
                return;
            }
            // The address in the session stays as it was. With the entry empty, the next exit
            // returns early, so the member can leave it without another lookup.
            p2.edtCEP->clear();
            p2.edtCEP->setFocus();
            if (!consulta.erro.isEmpty())
                m_context.Mensagem(QStringLiteral("Ops!"), consulta.erro);
        });
}

void Tfrm2::btContinuar2Click()
{
    ContactPage& p2 = *m_layCad2;
    Sessao& sessao = m_context.session;
    TAmigo& amigo = sessao.Amigo;
    // Counted in digits, so punctuation does not matter: two for the area code and nine for the
    // number.
    const QString fone = SoNumeros(p2.edtFone->text());
    if (fone.size() != 11) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Telefone inválido !"));
        p2.edtFone->setFocus();
        return;
    }
    if (p2.edtEmail->text().size() <= 3) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Email não informado !"));
        p2.edtEmail->setFocus();
        return;
    }
    if (SoNumeros(p2.edtCEP->text()).isEmpty()) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("CEP não informado !"));
        p2.edtCEP->setFocus();
        return;
    }
    amigo.setPais(SoNumeros(p2.edtPais->text()));
    // "(91) 98765-4321" gives the digits 91987654321, stored as area code "91" and number
    // "987654321".
    amigo.setDDD(fone.left(2));
    amigo.setFone(fone.mid(2, 9));
    amigo.setEmail(p2.edtEmail->text());
    amigo.setCodCaptacao(p2.cb_captacao->currentText());
    // Set again because the number may have been typed after the lookup had already filled the
    // address.
    amigo.CEP().setNumero(p2.edtNumero->text());
    // Drawn anew each time the page is completed, so going back and continuing replaces the
    // earlier code. It must be in the session before the signal goes out, as receivers may need it
    // at once.
    sessao.CodigoConfirmacao = GeraDigitos(4);
    emit telefoneInformado();
}

void Tfrm2::SpeedButton1Click()
{
    m_context.pages.HideLayoutEfeito(m_layCad2.get(), true);
}

// Page 3

void Tfrm2::edtSenhaTyping()
{
    PasswordPage& p3 = *m_layCad3;
    // Both entries share this handler. The message goes before the early return, so an old
    // mismatch notice also disappears when one entry is emptied.
    p3.lbMsg->clear();
    const QString senha = p3.edtSenha->text();
    const QString confirma = p3.edtSenha2->text();
    if (senha.isEmpty() || confirma.isEmpty())
        return;
    // With "abc" and "ab" the button is disabled and the notice shown; typing the missing "c"
    // enables it.
    if (senha != confirma) {
        p3.btenviar->setEnabled(false);
        p3.lbMsg->setText(QStringLiteral("As senha não coincidem"));
    } else {
        p3.btenviar->setEnabled(true);
    }
}

void Tfrm2::edtSenhaKeyDown()
{
    m_layCad3->edtSenha2->setFocus();
    m_layCad3->edtSenha2->end(false);
}

void Tfrm2::edtSenha2KeyDown()
{
    // btenviarClick does not compare the two entries itself, so Return has to respect the button
    // state that edtSenhaTyping set.
    if (m_layCad3->btenviar->isEnabled())
        btenviarClick();
}

void Tfrm2::Image16Click()
{
    PasswordPage& p3 = *m_layCad3;
    // Both entries are switched together, and the hidden labels Image17 and Image18 serve only as
    // stores of the two pictures.
    Controls::togglePasswords(p3.Image16, {p3.edtSenha, p3.edtSenha2}, p3.Image17->pixmap(), p3.Image18->pixmap());
}

void Tfrm2::btenviarClick()
{
    Sessao& sessao = m_context.session;
    const QString senha = m_layCad3->edtSenha->text();
    sessao.Amigo.setSenha(senha);
    sessao.SenhaDigitada = senha;
    // Built after setSenha so that it contains the password. The work function takes the request
    // by value, but the link by reference, so the link must outlive the transaction.
    const PedidoGravaAmigo pedido = PedidoGravaAmigo::para(MemberUpdateLine::Operation::Create, sessao.Amigo);
    BackOfficeLink& link = m_context.IdFtpX;
    m_context.runTransaction(
        this, [&link, pedido] { return GravaAmigo(link, pedido); },
        [this](const ResultadoTroca& result) { GravaAmigoTerminou(result); });
}

void Tfrm2::GravaAmigoTerminou(const ResultadoTroca& result)
{
    if (result.estado != ResultadoTroca::Estado::Aceita) {
        // A failed exchange gets the general text even if it carries a message. Any other refusal
        // shows the message it came with, unless that is empty. The pages stay open, so the member
        // can press "Enviar" again.
        const bool semTexto = result.estado == ResultadoTroca::Estado::Falhou || result.mensagem.isEmpty();
        m_context.Mensagem(QStringLiteral("Ops!"),
                           semTexto ? QStringLiteral("Servidor não acessível, por favor tente mais tarde...")
                                    : result.mensagem);
        return;
    }
    PageArea& pages = m_context.pages;
    pages.HideLayoutEfeito(m_layCad1.get(), false);
    pages.HideLayoutEfeito(m_layCad2.get(), false);
    emit cadastroConcluido();
}

void Tfrm2::SpeedButton2Click()
{
    m_context.pages.HideLayoutEfeito(m_layCad3.get(), true);
}
