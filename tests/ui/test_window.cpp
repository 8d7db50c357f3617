/*
 * Builds the main window for a screen test and brings it to a known page, either by typing into
 * the login page or by filling the session and calling the menu handler. init() has to run before
 * open(), because the window is constructed on the message box made there, and login(),
 * showLoggedInMenu() and mensagemDepoisDe() need a window that is already open.
 */
#include "test_window.h"

#include "tests/support/card_file.h"
#include "tests/support/test_site.h"
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

bool TestWindow::init()
{
    m_pasta = std::make_unique<TestFolder>();
    m_frmMsg = std::make_unique<TfrmMsg>();
    return m_pasta->isValid();
}

void TestWindow::cleanup()
{
    // The window goes first because it was constructed on the message box.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

PageArea& TestWindow::paginas() const
{
    return m_janela->paginas();
}

bool TestWindow::open(const Settings& settings, const PlatformServices& platform, Espera espera)
{
    // On a repeated call the new window is constructed before the assignment destroys the old one,
    // so both exist for a moment.
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg, platform);
    m_janela->show();
    if (!QTest::qWaitForWindowExposed(m_janela.get()))
        return false;
    return espera == Espera::Exposta || UiDriver::aguardaSlides(paginas());
}

void TestWindow::digitaLogin(const QString& documento, const QString& senha)
{
    // Typing adds to what the fields already hold, so login() clears them first; openLoggedIn()
    // starts on a new window.
    LoginPage& pagina = m_janela->LayLogin();
    UiDriver::digita(pagina.edtCpfCnpj, documento);
    UiDriver::digita(pagina.edtSenha, senha);
    UiDriver::clica(pagina.btEntrar);
}

bool TestWindow::openLoggedIn(const Settings& settings, const QString& documento, const QString& senha, int timeoutMs)
{
    if (!open(settings))
        return false;
    digitaLogin(documento, senha);
    // `timeoutMs` covers just this wait; the slides afterwards have the default limit of
    // aguardaSlides().
    if (!QTest::qWaitFor([&] { return UiDriver::pagina(paginas(), QStringLiteral("LayInicial")) != nullptr; },
                         timeoutMs))
        return false;
    return m_janela->sessao().flgLogado && UiDriver::aguardaSlides(paginas());
}

bool TestWindow::openOfflineMenu(const QString& cpf)
{
    if (!WriteCardFile(cpf, QStringLiteral("20261221")))
        return false;
    Settings s;
    s.backoffice.host = QStringLiteral("127.0.0.1");
    // Port 1 on the loopback address normally has no listener, so connections fail without leaving
    // the machine.
    s.backoffice.port = 1;
    s.showHiddenEntries = true;
    if (!open(s, PlatformServices(), Espera::Exposta))
        return false;
    m_janela->sessao().Amigo.setCpfCnpj(cpf);
    m_janela->btMenuClick();
    return UiDriver::aguardaSlides(paginas()) && UiDriver::paginaNoTopo(paginas()) == &m_janela->LayInicial();
}

bool TestWindow::showLoggedInMenu(const QString& cpf)
{
    if (!WriteCardFile(cpf, QStringLiteral("20240315")))
        return false;
    m_janela->sessao().Amigo.setCpfCnpj(cpf);
    m_janela->sessao().Amigo.setNome(QStringLiteral("Maria Aparecida"));
    m_janela->sessao().flgLogado = true;
    m_janela->btMenuClick();
    return UiDriver::aguardaSlides(paginas());
}

bool TestWindow::login(const QString& cpf, const QString& senha, int timeoutMs)
{
    LoginPage& pagina = m_janela->LayLogin();
    pagina.edtCpfCnpj->clear();
    pagina.edtSenha->clear();
    digitaLogin(cpf, senha);
    PageArea& area = paginas();
    // Either outcome ends the wait, so a refused login returns false once its message shows
    // instead of using up `timeoutMs`. Neither condition may already hold on entry.
    const bool respondeu = QTest::qWaitFor(
        [&] { return m_janela->sessao().flgLogado || UiDriver::pagina(area, QStringLiteral("LayMsg")); }, timeoutMs);
    return respondeu && m_janela->sessao().flgLogado && UiDriver::aguardaSlides(area)
        && UiDriver::paginaNoTopo(area) == &m_janela->LayInicial();
}

QString TestWindow::mensagemDepoisDe(QPushButton* botao, Mensagem depois)
{
    PageArea& area = paginas();
    UiDriver::clica(botao);
    if (!QTest::qWaitFor(
            [&] {
                return UiDriver::pagina(area, QStringLiteral("LayMsg"))
                    && !area.contem(m_janela->screens().frm5().LayAguarde());
            },
            TestSite::esperaTrocaMs))
        return QStringLiteral("(no message)");
    // Read before the page is closed; title "Erro" and text "Senha" give "Erro / Senha".
    const QString texto = m_frmMsg->titulo() + QStringLiteral(" / ") + m_frmMsg->texto();
    if (depois == Mensagem::Fecha)
        area.HideLayoutEfeito(m_frmMsg->LayMsg(), false);
    return texto;
}
