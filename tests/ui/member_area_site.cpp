/*
 * Runs the servers the screen tests need, gives the settings that lead a program to them, and puts
 * members into the back office's store. start() comes first: the mail and postal-code servers work
 * in subfolders of the exchange servers' folder, and settings() reads addresses and accounts from
 * the servers. A failed start or addMember() leaves its reason in one shared error text. login()
 * needs no site object, only a window that is already shown.
 */
#include "member_area_site.h"

#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

bool MemberAreaSite::start()
{
    if (!m_exchange.start()) {
        m_error = m_exchange.errorString();
        return false;
    }
    MailServerProcess::Options conta;
    conta.user = emailAssociacao;
    if (!m_mail.start(m_exchange.filePath(QStringLiteral("smtp")), conta)) {
        m_error = m_mail.errorString();
        return false;
    }
    if (!m_cep.start(m_exchange.filePath(QStringLiteral("cep")))) {
        m_error = m_cep.errorString();
        return false;
    }
    return true;
}

Settings MemberAreaSite::settings()
{
    Settings s;
    const FtpServerProcess& ftp = m_exchange.ftp();
    s.backoffice.host = ftp.host();
    s.backoffice.port = ftp.port();
    s.backoffice.user = ftp.user();
    s.backoffice.password = ftp.password();
    s.backoffice.caFile = ftp.caFile();
    s.clientId = QStringLiteral("12345678901");
    s.mail = m_mail.account();
    s.mailSender = emailAssociacao;
    s.cepBaseUrl = m_cep.baseUrl();
    s.cepCaFile = m_cep.caFile();
    return s;
}

bool MemberAreaSite::addMember(const QString& cpf, const QString& senha, const QString& nome, const QString& email,
                               const QStringList& extra)
{
    const auto r = BackOfficeProcess::runAdmin(
        QStringList{QStringLiteral("member"), QStringLiteral("add"), QStringLiteral("--database"),
                    m_exchange.database(), QStringLiteral("--cpfcnpj"), cpf, QStringLiteral("--password"), senha,
                    QStringLiteral("--name"), nome, QStringLiteral("--email"), email}
        + extra);
    if (r.exitCode != 0)
        m_error = r.output;
    return r.exitCode == 0;
}

bool MemberAreaSite::login(Tfrm1& janela, const QString& cpf, const QString& senha)
{
    LoginPage& pagina = janela.LayLogin();
    // Keeps what an earlier attempt typed out of this one.
    pagina.edtCpfCnpj->clear();
    pagina.edtSenha->clear();
    UiDriver::digita(pagina.edtCpfCnpj, cpf);
    UiDriver::digita(pagina.edtSenha, senha);
    UiDriver::clica(pagina.btEntrar);
    PageArea& area = janela.paginas();
    // A message page ends the wait as well, so a refused login is reported at once and not after
    // the full 30 seconds.
    const bool respondeu = QTest::qWaitFor(
        [&] { return janela.sessao().flgLogado || UiDriver::pagina(area, QStringLiteral("LayMsg")); }, esperaTrocaMs);
    // The slides have to end before the top page is compared, as the menu may still be moving in.
    return respondeu && janela.sessao().flgLogado && UiDriver::aguardaSlides(area)
        && UiDriver::paginaNoTopo(area) == &janela.LayInicial();
}
