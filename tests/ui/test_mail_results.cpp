// What the member reads when a mail of the member area does not go out, in the real window
// against the real back office: a contact mail that the server refuses, a recovery that the
// back office accepted but whose mail could not be sent, a recovery that failed without a text.
#include "exchange/transaction_result.h"
#include "tests/support/free_ports.h"
#include "tests/support/test_site.h"
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm3_recovery_page.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_talk_to_us_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString cpfContato = QStringLiteral("11144477735");
const QString cpfRecupera = QStringLiteral("52998224725");
const QString senhaInicial = QStringLiteral("zum2024");
const QString fone = QStringLiteral("91988887777");

QString emailDe(const QString& cpf)
{
    return QStringLiteral("membro%1@exemplo.com.br").arg(cpf);
}

} // namespace

class TestMailResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedContactMailKeepsThePage();
    void acceptedRecoveryWhoseMailFailed();
    void recoveryFailedWithoutText();

private:
    void abreJanela(const Settings& settings);
    PageArea& area() { return m_tela.janela().paginas(); }

    // The second mail server refuses the association's own address.
    TestSite m_site{[](TestSiteOptions& o) {
        o.mail = true;
        o.refusedRecipients = {TestSite::emailAssociacao};
        o.cep = true;
    }};
    TestWindow m_tela;
};

void TestMailResults::initTestCase()
{
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    const QStringList dados{"--ddd", "91", "--fone", "988887777", "--nascimento", "19800115", "--cep", "66010000"};
    for (const QString& cpf : {cpfContato, cpfRecupera})
        QVERIFY2(m_site.addMember(cpf, senhaInicial, QStringLiteral("Maria Souza"), emailDe(cpf), dados),
                 qPrintable(m_site.errorString()));
}

void TestMailResults::init()
{
    QVERIFY(m_tela.init());
}

void TestMailResults::cleanup()
{
    m_tela.cleanup();
}

void TestMailResults::abreJanela(const Settings& settings)
{
    QVERIFY(m_tela.open(settings));
}

// The server takes the account's login and refuses the recipient: the member reads the
// server's error as every failed mail tells it, and keeps the page with the text typed.
void TestMailResults::refusedContactMailKeepsThePage()
{
    Settings s = m_site.settings();
    s.mail = m_site.refusingMail().account();
    abreJanela(s);
    QVERIFY(m_tela.login(cpfContato, senhaInicial));
    UiDriver::clica(m_tela.janela().LayInicial().btFaleComAgente->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area()));
    TalkToUsPage& c = m_tela.janela().screens().frm4().LayFaleComAgente();
    QCOMPARE(UiDriver::paginaNoTopo(area()), &c);
    UiDriver::digita(c.mTexto, QStringLiteral("O sinal caiu."));

    const QString mensagem = m_tela.mensagemDepoisDe(c.btFaleComAgente, TestWindow::Mensagem::Fica);
    QVERIFY2(
        mensagem.startsWith(QStringLiteral("Ops! / Não foi possível enviar e-mail, tente novamente. Erro interno: ")),
        qPrintable(mensagem));
    QVERIFY2(mensagem.contains(QLatin1String("550")), qPrintable(mensagem));
    area().HideLayoutEfeito(m_tela.frmMsg().LayMsg(), false);
    QVERIFY(UiDriver::aguardaSlides(area()));
    // No thanks after it, and the page stays with its text for another try.
    QVERIFY(!UiDriver::pagina(area(), QStringLiteral("LayMsg")));
    QCOMPARE(UiDriver::paginaNoTopo(area()), &c);
    QCOMPARE(c.mTexto->toPlainText(), QStringLiteral("O sinal caiu."));
    QVERIFY(m_site.refusingMail().messages().isEmpty());
}

// The back office took the new password, but no mail server answers: the member is told to
// check the connection, and the password the back office took is the one that now logs in.
void TestMailResults::acceptedRecoveryWhoseMailFailed()
{
    Settings s = m_site.settings();
    s.mail.port = freePort(QStringLiteral("127.0.0.1"));
    abreJanela(s);
    m_tela.janela().screens().frm3().MostraRecuperarSenha();
    QVERIFY(UiDriver::aguardaSlides(area()));
    RecoveryPage& rec = m_tela.janela().screens().frm3().LayRecuperarSenha();
    UiDriver::digita(rec.edtCpfCnpj, cpfRecupera);
    UiDriver::digita(rec.edtEmail, emailDe(cpfRecupera));
    UiDriver::digita(rec.edtFone, fone);
    QCOMPARE(m_tela.mensagemDepoisDe(rec.btRecuperarSenha, TestWindow::Mensagem::Fica),
             QStringLiteral("Ops! / Verifique sua internet  !"));
    QVERIFY(rec.btRecuperarSenha->isEnabled());
    QCOMPARE(UiDriver::paginaNoTopo(area()), m_tela.frmMsg().LayMsg());
    area().HideLayoutEfeito(m_tela.frmMsg().LayMsg(), false);
    area().HideLayoutEfeito(&rec, false);

    const QString nova = m_tela.janela().sessao().Amigo.Senha();
    QCOMPARE(nova.size(), 8);
    QVERIFY(m_tela.login(QStringLiteral("529.982.247-25"), nova));
}

// A recovery whose exchange failed without a text of its own: "Tente mais tarde...", and no mail.
void TestMailResults::recoveryFailedWithoutText()
{
    abreJanela(m_site.settings());
    Tfrm3& frm3 = m_tela.janela().screens().frm3();
    frm3.MostraRecuperarSenha();
    QVERIFY(UiDriver::aguardaSlides(area()));
    const int antes = m_site.mail().messages().size();
    frm3.RecuperacaoTerminou(ResultadoTroca::falhou(QString()), QStringLiteral("Ab3dE6gH"));
    QVERIFY(UiDriver::pagina(area(), QStringLiteral("LayMsg")));
    QCOMPARE(m_tela.frmMsg().titulo() + QStringLiteral(" / ") + m_tela.frmMsg().texto(),
             QStringLiteral("Ops! / Tente mais tarde..."));
    // The record keeps the password that was sent.
    QCOMPARE(m_tela.janela().sessao().Amigo.Senha(), QStringLiteral("Ab3dE6gH"));
    QVERIFY(!area().contem(m_tela.janela().screens().frm5().LayAguarde()));
    QCOMPARE(m_site.mail().messages().size(), antes);
}

QTEST_MAIN(TestMailResults)
#include "test_mail_results.moc"
