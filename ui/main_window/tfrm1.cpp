#include "tfrm1.h"

#include "exchange/backoffice_link.h"
#include "exchange/download_account.h"
#include "exchange/exchange_channel.h"
#include "exchange/ftp_account.h"
#include "exchange/keep_alive.h"
#include "exchange/login_transaction.h"
#include "exchange/menu_state.h"
#include "exchange/published_files.h"
#include "exchange/version_check.h"
#include "platform/machine_id.h"
#include "platform/os_info.h"
#include "platform/program_names.h"
#include "platform/program_swap.h"
#include "rules/document_numbers.h"
#include "rules/text_utils.h"
#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm4.h"
#include "ui/services/live_broadcast_opener.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm_update.h"
#include "ui/shell/accessible_roles.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/ui_log.h"
#include "ui/shell/worker.h"
#include "version.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrm1::Tfrm1(const Settings& settings, TfrmMsg& frmMsg, const PlatformServices& platform)
    : m_settings(settings), m_platform(platform), m_frmMsg(frmMsg),
      m_IdFtpX(std::make_unique<BackOfficeLink>(ftpSettingsFor(settings.backoffice), settings.clientId)),
      m_IdFTPapk(std::make_unique<FtpClient>(DownloadAccount::fromSettings(settings).ftp)),
      m_paginas(new PageArea(this)), m_layLogin(std::make_unique<LoginPage>()),
      m_layInicial(std::make_unique<MainMenuPage>()), m_context{m_sessao,  m_settings,  m_platform,
                                                                *m_IdFtpX, *m_paginas,  m_screens,
                                                                *this,     m_timerFtpX, m_trabalhadores},
      m_screens(m_context, frmMsg, *this)
{
    setObjectName(QStringLiteral("Tfrm1"));
    setWindowTitle(QStringLiteral("Zumlet TV"));
    AccessibleRoles::window(this);
    AplicaValoresIniciais(m_sessao.Amigo, m_settings.placeholderEmail);
    m_sessao.AmigoAlteracao = &m_sessao.Amigo;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paginas);
    m_frmMsg.setPaginas(m_paginas);

    m_timerFtpX.setParent(this);
    m_timerFtpX.setObjectName(QStringLiteral("TimerFtpX"));
    m_timerFtpX.setInterval(intervaloFtpXMs);
    m_timerVerApp.setParent(this);
    m_timerVerApp.setObjectName(QStringLiteral("TimerVerApp"));
    m_timerVerApp.setInterval(intervaloVerAppMs);
    // The version check runs once each time the login page is shown.
    m_timerVerApp.setSingleShot(true);

    conecta();
}

Tfrm1::~Tfrm1()
{
    m_trabalhadores.waitForDone();
    // The entry loses its focus while the login page is destroyed; that is no "exit".
    m_layLogin->edtCpfCnpj->removeEventFilter(this);
    m_layLogin->removeEventFilter(this);
}

void Tfrm1::conecta()
{
    LoginPage& login = *m_layLogin;
    connect(login.rbCnpj, &QRadioButton::toggled, this, &Tfrm1::rbCnpjChange);
    connect(login.edtCpfCnpj, &QLineEdit::textChanged, this, &Tfrm1::edtCpfCnpjTyping);
    connect(login.edtSenha, &QLineEdit::textChanged, this, &Tfrm1::edtCpfCnpjTyping);
    connect(login.edtCpfCnpj, &QLineEdit::returnPressed, this, &Tfrm1::edtCpfCnpjKeyDown);
    connect(login.edtSenha, &QLineEdit::returnPressed, this, &Tfrm1::edtSenhaKeyDown);
    login.edtCpfCnpj->installEventFilter(this);
    login.installEventFilter(this);
    connect(login.cliqueImage16, &ClickFilter::clicked, this, &Tfrm1::Image16Click);
    connect(login.btEntrar, &QPushButton::clicked, this, &Tfrm1::btEntrarClick);
    connect(login.recCadTorcedor, &QPushButton::clicked, this, &Tfrm1::recCadTorcedorClick);
    connect(login.cliqueEsqueceuSenha, &ClickFilter::clicked, this, &Tfrm1::lbEsqueceuSenhaClick);
    connect(login.cliqueLabel5, &ClickFilter::clicked, this, &Tfrm1::lbEsqueceuSenhaClick);

    MainMenuPage& menu = *m_layInicial;
    connect(menu.btMenu, &QPushButton::clicked, this, &Tfrm1::btMenuClick);
    connect(menu.btContribuicao, &MenuEntryRow::clicked, this, &Tfrm1::lbContribuicaoClick);
    connect(menu.btPerfil, &MenuEntryRow::clicked, this, &Tfrm1::lbPerfilClick);
    connect(menu.btFaleComAgente, &MenuEntryRow::clicked, this, &Tfrm1::lbFaleClick);
    connect(menu.btInfor, &MenuEntryRow::clicked, this, &Tfrm1::lbInforClick);
    connect(menu.btPrivacidade, &MenuEntryRow::clicked, this, &Tfrm1::lbPrivacidadeClick);
    connect(menu.btPromocoes, &MenuEntryRow::clicked, this, &Tfrm1::lbAvisosClick);
    connect(menu.btFinanceiro, &MenuEntryRow::clicked, this, &Tfrm1::lbFinanceiroClick);
    connect(menu.btInformarNota, &MenuEntryRow::clicked, this, &Tfrm1::lbCarteirinhaClick);
    connect(menu.btParceiro, &MenuEntryRow::clicked, this, &Tfrm1::lbParceiroClick);
    connect(menu.btZumletAoVivo, &MenuEntryRow::clicked, this, &Tfrm1::lbZumletAoVivoClick);
    if (m_settings.showHiddenEntries) {
        for (MenuEntryRow* oculta : {menu.btInformarNota, menu.btFinanceiro, menu.btParceiro, menu.btPromocoes})
            oculta->setVisible(true);
    }
    connect(menu.btSair, &MenuEntryRow::clicked, this, &Tfrm1::btSairClick);

    connect(&m_timerFtpX, &QTimer::timeout, this, &Tfrm1::TimerFtpXTimer);
    connect(&m_timerVerApp, &QTimer::timeout, this, &Tfrm1::TimerVerAppTimer);
}

void Tfrm1::ShowLayoutEfeito(QWidget* aLay, int PosY)
{
    m_paginas->ShowLayoutEfeito(aLay, PosY);
}

void Tfrm1::HideLayoutEfeito(QWidget* aLay, bool Efeito)
{
    m_paginas->HideLayoutEfeito(aLay, Efeito);
}

void Tfrm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not run FormShow, which would drop the login and bring back the login
    // page.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm1::FormShow()
{
    m_sessao.flgLogado = false;
    m_sessao.IdMaquinaSessao = IdMaquina();
    resize(440, 640);
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    ShowLayoutEfeito(m_layLogin.get(), PageArea::wholeArea);
    m_timerVerApp.start();
    if (NomeSistemaOperacional().toUpper() == QLatin1String("WINDOWS XP"))
        m_frmMsg.Mensagem(QStringLiteral("Ops!"),
                          VersaoSistemaOperacional() + QLatin1Char('\r')
                              + QStringLiteral("Sistema Operacional não compativel.") + QLatin1Char('\r')
                              + QStringLiteral("Algumas funções podem não funcionar corretamente."));
}

bool Tfrm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_layLogin->edtCpfCnpj && event->type() == QEvent::FocusOut)
        edtCpfCnpjExit();
    if (watched == m_layLogin.get() && event->type() == QEvent::Show && !m_sessao.flgLogado)
        LayLoginShow();
    return QWidget::eventFilter(watched, event);
}

// The back-office connection opens while the member types, and the keep-alive holds it until
// the first login: "Entrar" finds it open, or waits for a connect still under way; after a
// failed connect it connects itself.
void Tfrm1::LayLoginShow()
{
    BackOfficeLink& link = *m_IdFtpX;
    RodaEmSegundoPlano(
        m_trabalhadores, this, [&link] { AbreConexao(link); }, [] {});
    m_timerFtpX.start();
}

void Tfrm1::rbCnpjChange()
{
    LoginPage& login = *m_layLogin;
    // What was typed belongs to the other kind of document. Clearing it also turns btEntrar off
    // through edtCpfCnpjTyping.
    login.edtCpfCnpj->clear();
    if (login.rbCpf->isChecked()) {
        m_sessao.Amigo.setTipo(QStringLiteral("1"));
        login.edtCpfCnpj->setPlaceholderText(QStringLiteral("CPF"));
    } else {
        m_sessao.Amigo.setTipo(QStringLiteral("2"));
        login.edtCpfCnpj->setPlaceholderText(QStringLiteral("CNPJ"));
    }
    login.edtCpfCnpj->setFocus();
}

void Tfrm1::edtCpfCnpjTyping()
{
    LoginPage& login = *m_layLogin;
    // Tests only that both entries are filled; btEntrarClick checks the document itself.
    login.btEntrar->setEnabled(!login.edtCpfCnpj->text().isEmpty() && !login.edtSenha->text().isEmpty());
}

DocumentKind Tfrm1::documentKind() const
{
    return m_layLogin->rbCpf->isChecked() ? DocumentKind::Cpf : DocumentKind::Cnpj;
}

void Tfrm1::edtCpfCnpjExit()
{
    QLineEdit* entrada = m_layLogin->edtCpfCnpj;
    const QString texto = documentOnExit(documentKind(), entrada->text());
    // Written back only when different, which spares a needless textChanged and leaves the cursor
    // alone.
    if (texto != entrada->text())
        entrada->setText(texto);
}

void Tfrm1::edtCpfCnpjKeyDown()
{
    LoginPage& login = *m_layLogin;
    // Moving the focus already triggers edtCpfCnpjExit through the event filter; the call below
    // then writes again only if the text still differs.
    login.edtSenha->setFocus();
    login.edtSenha->end(false);
    edtCpfCnpjExit();
}

void Tfrm1::edtSenhaKeyDown()
{
    LoginPage& login = *m_layLogin;
    // Enter in the password entry must not get round the rule that both entries are filled.
    if (!login.btEntrar->isEnabled())
        return;
    login.btEntrar->setFocus();
    btEntrarClick();
}

void Tfrm1::Image16Click()
{
    LoginPage& login = *m_layLogin;
    Controls::togglePasswords(login.Image16, {login.edtSenha}, login.Image17->pixmap(), login.Image18->pixmap());
}

void Tfrm1::btEntrarClick()
{
    LoginPage& login = *m_layLogin;
    // Reset before anything can fail, so an attempt that is refused or gets no answer does not
    // leave an earlier login in force.
    m_sessao.flgLogado = false;
    const DocumentCheck documento = checkDocument(documentKind(), login.edtCpfCnpj->text());
    // Nothing is sent for an invalid document: the member gets the reason, the entry takes the
    // text proposed by the check, and the session's document and password stay as they were.
    if (!documento.valid) {
        m_frmMsg.Mensagem(QStringLiteral("Ops!"), documento.message);
        if (login.edtCpfCnpj->text() != documento.entryText)
            login.edtCpfCnpj->setText(documento.entryText);
        login.edtCpfCnpj->setFocus();
        return;
    }
    TAmigo& amigo = m_sessao.Amigo;
    amigo.setCpfCnpj(documento.digits);
    amigo.setSenha(login.edtSenha->text());
    m_sessao.SenhaDigitada = login.edtSenha->text();

    // The request is a copy made before the job starts, so the worker does not read the session.
    // The link is borrowed by reference, which holds because the destructor waits for the workers.
    const PedidoLogin pedido = PedidoLogin::para(amigo.CpfCnpj(), amigo.Senha());
    BackOfficeLink& link = *m_IdFtpX;
    m_context.runTransaction(
        this, [&link, pedido] { return ConsultaAmigo(link, pedido); },
        [this](const ResultadoLogin& result) { ConsultaAmigoTerminou(result); });
}

void Tfrm1::recCadTorcedorClick()
{
    m_screens.frm2().MostraCadastro();
}

void Tfrm1::ConsultaAmigoTerminou(const ResultadoLogin& result)
{
    // Applied for every outcome, before the cases below read or show anything from the member.
    AplicaLogin(m_sessao.Amigo, result);
    switch (result.troca.estado) {
    case ResultadoTroca::Estado::Aceita: {
        // Must come before btMenuClick, which reads it to enable entries and to choose whose name
        // to show.
        m_sessao.flgLogado = true;
        HideLayoutEfeito(m_layLogin.get(), false);
        btMenuClick();
        BackOfficeLink& link = *m_IdFtpX;
        // Runs after the menu is up, so the member can use it meanwhile; nothing has to happen on
        // completion.
        RodaEmSegundoPlano(
            m_trabalhadores, this, [&link] { BaixaInformacoes(link); }, [] {});
        break;
    }
    // No answer from the server: flgLogado is still false, so the menu opens in its limited form
    // if a card allows it.
    case ResultadoTroca::Estado::Falhou:
        HideLayoutEfeito(m_layLogin.get(), false);
        btMenuClick();
        // btMenuClick closes the window when there is no card to fall back on, and then no message
        // should follow.
        if (isVisible())
            m_frmMsg.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
        break;
    // A refusal leaves the login page in place for another attempt.
    case ResultadoTroca::Estado::Recusada:
        m_frmMsg.Mensagem(QStringLiteral("Ops!"), result.troca.mensagem);
        break;
    }
}

// Opens the main menu or refreshes it. It is also called after a login, a completed registration
// and a sent contact, so it derives everything again from the session and the card.
void Tfrm1::btMenuClick()
{
    MainMenuPage& menu = *m_layInicial;
    TAmigo& amigo = m_sessao.Amigo;
    const bool logado = m_sessao.flgLogado;
    for (MenuEntryRow* entrada : {menu.btContribuicao, menu.btZumletAoVivo, menu.btInformarNota, menu.btFinanceiro})
        entrada->setEnabled(logado);
    // Cleared first, so that values from an earlier call do not survive when no card is found.
    amigo.setStatus(QString());
    amigo.setDHConsulta(QString());

    const EstadoMenu estado = DecideMenu(SoNumeros(amigo.CpfCnpj()), logado);
    // A problem with the stored data is logged and not shown; estado.abre alone decides whether
    // the menu opens.
    if (!estado.problema.isEmpty())
        qCWarning(lcUi).noquote() << estado.problema;
    if (!estado.abre) {
        // Without a login and without the card of an earlier one there is nothing to offer.
        close();
        return;
    }
    if (estado.cartao) {
        // Without a login the card supplies identity and name. After a login the session already
        // has them and keeps them, while status and consultation time come from the card in both
        // cases.
        if (!logado) {
            amigo.setIdent(estado.cartao->ident);
            amigo.setNome(estado.cartao->firstName);
        }
        amigo.setStatus(estado.cartao->status());
        amigo.setDHConsulta(estado.dhConsulta);
    }
    menu.MyTitle->setText(QStringLiteral("Olá, ") + PrimeiroNome(amigo.Nome()));
    ShowLayoutEfeito(m_layInicial.get(), PageArea::wholeArea);
}

void Tfrm1::CadastroConcluido()
{
    // flgLogado is not touched here; btMenuClick takes it as it stands.
    HideLayoutEfeito(m_layLogin.get(), false);
    btMenuClick();
}

void Tfrm1::PerfilAlterado(const QString& nome)
{
    // Only while the main menu is in the page area, as the screens are shown over it.
    if (m_paginas->contem(m_layInicial.get()))
        m_layInicial->MyTitle->setText(QStringLiteral("Olá amigo ") + nome);
}

void Tfrm1::ContatoEnviado()
{
    // The check matters because btMenuClick would otherwise bring up the menu, or close the
    // window, when the menu is not in use.
    if (m_paginas->contem(m_layInicial.get()))
        btMenuClick();
}

void Tfrm1::lbEsqueceuSenhaClick()
{
    m_screens.frm3().MostraRecuperarSenha();
}

void Tfrm1::lbPerfilClick()
{
    m_screens.frm4().MostraPerfil();
}

void Tfrm1::lbFaleClick()
{
    m_screens.frm4().MostraFaleComAgente();
}

void Tfrm1::lbContribuicaoClick()
{
    m_screens.frm5().MostraAtencao(m_sessao.Amigo.Email());
}

void Tfrm1::mostraTexto(const QString& arquivo, const QString& titulo)
{
    // The callers give a bare file name, which becomes a local path here. Tfrm7 opens the page
    // even if the file does not exist, so the entry still responds then.
    m_screens.frm7().MostraTexto(CaminhoLocal(arquivo), titulo);
}

void Tfrm1::lbInforClick()
{
    mostraTexto(QStringLiteral("infotv.txt"), QStringLiteral("Informações"));
}

void Tfrm1::lbPrivacidadeClick()
{
    mostraTexto(QStringLiteral("infopriv.txt"), QStringLiteral("Politica de Privacidade"));
}

void Tfrm1::lbAvisosClick()
{
    mostraTexto(QStringLiteral("infoprom.txt"), QStringLiteral("Promoções"));
}

void Tfrm1::lbFinanceiroClick()
{
    // Off while the click runs, so a second click cannot start a second fetch.
    m_layInicial->btFinanceiro->setEnabled(false);
    m_screens.frm6().MostraExtrato();
    m_layInicial->btFinanceiro->setEnabled(true);
}

void Tfrm1::lbCarteirinhaClick()
{
    mostraParceiros(m_layInicial->btInformarNota, true);
}

void Tfrm1::lbParceiroClick()
{
    mostraParceiros(m_layInicial->btParceiro, false);
}

void Tfrm1::mostraParceiros(MenuEntryRow* entrada, bool informarNota)
{
    // Both entries open the same list in Tfrm4 and differ only in this flag, so it has to be set
    // before the call.
    m_sessao.flgInformarNota = informarNota;
    // Off while the click runs, so a second click cannot fill the list twice.
    entrada->setEnabled(false);
    m_screens.frm4().btParceirosClick();
    entrada->setEnabled(true);
}

void Tfrm1::lbZumletAoVivoClick()
{
    m_screens.aoVivo().lbZumletAoVivoClick();
}

void Tfrm1::btSairClick()
{
    m_screens.frm5().MostraSair();
}

void Tfrm1::TimerFtpXTimer()
{
    // Stopped while the job runs and started again when it ends, so the interval counts from the
    // end of one job to the start of the next and slow connections cannot pile jobs up.
    m_timerFtpX.stop();
    BackOfficeLink& link = *m_IdFtpX;
    RodaEmSegundoPlano(
        m_trabalhadores, this, [&link] { MantemConexao(link); }, [this] { m_timerFtpX.start(); });
}

void Tfrm1::TimerVerAppTimer()
{
    m_timerVerApp.stop();
    // One client, one check at a time.
    if (m_verificandoVersao)
        return;
    m_verificandoVersao = true;
    FtpClient& ftp = *m_IdFTPapk;
    // Worked out before the job starts and captured by value, so the worker needs only the client
    // and this text.
    const QString versionDirectory = DownloadAccount::fromSettings(m_settings).versionDirectory();
    RodaEmSegundoPlano(
        m_trabalhadores, this,
        [&ftp, versionDirectory] { return VerificaVersao(ftp, versionDirectory, QString::fromLatin1(programVersion)); },
        [this](const VersionCheck& check) { VerificaVersaoTerminou(check); });
}

void Tfrm1::VerificaVersaoTerminou(const VersionCheck& check)
{
    // Cleared before the outcomes are told apart, so a failed check does not block the next one.
    m_verificandoVersao = false;
    switch (check.outcome) {
    case VersionCheck::Outcome::Current:
        break;
    case VersionCheck::Outcome::Failed:
        m_frmMsg.Mensagem(QStringLiteral("Ops!"), check.error);
        break;
    case VersionCheck::Outcome::Newer:
        // A copy installed elsewhere, or one the member may not replace, updates through its
        // package instead.
        if (!isReplaceableProgram(QCoreApplication::applicationFilePath(), CaminhoLocal(ProgramNames::programFile()))) {
            // The member sees nothing here: the newer version is only logged and the program goes
            // on as it is.
            qCInfo(lcUi).noquote() << "Nova versão" << check.versaoNova
                                   << "disponível; este programa não é o da pasta de trabalho e não é atualizado aqui.";
            break;
        }
        // The update screen is created at this point if it does not exist yet, and receives the
        // window's current rectangle along with the new version.
        m_screens.frmUpdate().Oferece(check.versaoNova, geometry());
        break;
    }
}
