// The login page and the main menu against the real back office behind the real FTP server.
#include "exchange/backoffice_link.h"
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "exchange/login_transaction.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_site.h"
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Both CPFs have correct check digits, so they pass the page's own check and reach the back
// office. For 111444777 the weights 10 to 2 sum to 162, and 1620 mod 11 gives 3; with that 3
// appended, weights 11 to 2 sum to 204, and 2040 mod 11 gives 5, hence the ending 35. A new test
// number must satisfy the same arithmetic, or the login stops before anything is sent.
const QString cpfMembro = QStringLiteral("11144477735");
const QString senhaMembro = QStringLiteral("zum2024");
const QString cpfDesconhecido = QStringLiteral("52998224725");
const QString textoInformacoes = QStringLiteral("Informações para os amigos da Zumlet.\nDomingo tem transmissão.");
const QString textoPrivacidade = QStringLiteral("Política de privacidade da associação.");
const QString textoPromocoes = QStringLiteral("Promoção de aniversário: 10 % na Padaria.");
// Long enough for one login with its nine polls of one second.
constexpr int esperaLoginMs = 30000;

// Every value that identifies the server comes from the given one, so a test picks its scenario by
// passing m_site.ftp(), m_site.secondFtp() or m_vazio.ftp(). TLS is required, and the CA file has
// to belong to that same server.
Settings configuracao(const FtpTestServer& ftp)
{
    Settings s;
    s.backoffice.host = ftp.host();
    s.backoffice.port = ftp.port();
    s.backoffice.user = ftp.user();
    s.backoffice.password = ftp.password();
    s.backoffice.tlsRequired = true;
    s.backoffice.caFile = ftp.caFile();
    s.clientId = QStringLiteral("12345678901");
    s.placeholderEmail = QStringLiteral("amigo@zumlet.test");
    return s;
}

// Writes UTF-8 with a byte order mark in front. The tests compare the shown text with the
// constants, which have no mark, so the mark must be gone by the time the page shows it. The file
// is closed when f leaves scope, before the publish step reads it.
bool gravaTexto(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8().prepend("\xEF\xBB\xBF")) > 0;
}

} // namespace

// Qt Test runs the private slots in the order of declaration: initTestCase once, then init and
// cleanup around each test and each data row. A slot ending in _data only supplies rows. The
// helpers below are ordinary private methods, so they are not run as tests. The servers last for
// the whole class while the window is set up anew each time, which is why connection counts are
// compared with a value read inside the same test.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entrarEnabledExactlyWithBothEntries_data();
    void entrarEnabledExactlyWithBothEntries();
    void enterKeyFormatsDocumentAndMovesOn();
    void leavingDocumentEntryFormatsIt_data();
    void leavingDocumentEntryFormatsIt();
    void eyeShowsAndHidesPassword();
    void eyeFromTheKeyboardAndMouseKeepsTyping();
    void invalidDocumentIsRefusedLocally_data();
    void invalidDocumentIsRefusedLocally();
    void switchingDocumentKindEmptiesEntry();
    void acceptedLoginOpensMenu();
    void loginWithoutPhotoKeepsNoPhoto();
    void promotionsShownWithTheHiddenEntries();
    void refusedLoginKeepsLoginPage();
    void keepAliveHoldsIdleConnection();
    void connectionOpensWhileTheLoginPageIsShown();
    void keepAliveHoldsTheConnectionBeforeTheLogin();
    void failedEarlyConnectLeavesTheLoginToConnect();
    void unreachableBackOfficeGivesOfflineMenu();
    void unreachableBackOfficeWithoutCardEndsProgram();

private:
    void abreJanela(const Settings& settings);
    void digitaLogin(const QString& documento, const QString& senha);
    QWidget* topo() { return UiDriver::paginaNoTopo(m_tela.janela().paginas()); }
    bool conectado();
    void entraSemMensagem();

    // The back office's account, and a second server on it dropping idle connections soon.
    TestSite m_site{[](TestSiteOptions& o) {
        // The options object has to be put into secondFtp before the next line can reach through
        // it.
        o.secondFtp = FtpServerOptions();
        // The keep-alive tests wait 4500 ms against this limit, more than twice its length.
        // Raising it means raising those waits too, or they would no longer prove anything.
        o.secondFtp->idleTimeoutSeconds = 2;
    }};
    TestSite m_vazio{
        [](TestSiteOptions& o) { o.backOffice = false; }}; // an account without the back office's directories
    // Declared after both sites and therefore destroyed before them, so the servers still exist
    // while the window goes away.
    TestWindow m_tela;
};

void TestLogin::initTestCase()
{
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    QVERIFY2(m_vazio.start(), qPrintable(m_vazio.errorString()));
    // Later tests rely on these values: the menu greets with the first name only, "Olá, Maria",
    // and the payment notice shows this e-mail address. No photo is given, which
    // loginWithoutPhotoKeepsNoPhoto depends on.
    QVERIFY2(m_site.addMember(cpfMembro, senhaMembro, QStringLiteral("Maria Aparecida Souza"),
                              QStringLiteral("maria@exemplo.com.br"),
                              {QStringLiteral("--nascimento"), QStringLiteral("19800115"), QStringLiteral("--cep"),
                               QStringLiteral("66010000"), QStringLiteral("--ddd"), QStringLiteral("91"),
                               QStringLiteral("--fone"), QStringLiteral("988887777")}),
             qPrintable(m_site.errorString()));

    // The names matter as much as the contents: the tests wait for local copies called infotv.txt,
    // infopriv.txt and infoprom.txt in the program's folder.
    const QString info = m_site.filePath(QStringLiteral("infotv.txt"));
    const QString priv = m_site.filePath(QStringLiteral("infopriv.txt"));
    const QString prom = m_site.filePath(QStringLiteral("infoprom.txt"));
    QVERIFY(gravaTexto(info, textoInformacoes));
    QVERIFY(gravaTexto(priv, textoPrivacidade));
    QVERIFY(gravaTexto(prom, textoPromocoes));
    // Publishing comes after the site has started and the three files are written. It happens
    // once, and every login on this account can then fetch the same texts.
    const auto publica = BackOfficeProcess::runAdmin(
        {QStringLiteral("publish"), QStringLiteral("--root"), m_site.root(), info, priv, prom});
    QVERIFY2(publica.exitCode == 0, qPrintable(publica.output));
}

void TestLogin::init()
{
    // Must come first, because the photo below goes into the folder that m_tela provides.
    QVERIFY(m_tela.init());
    // A photo kept from an earlier login: the login then asks for none.
    QFile foto(m_tela.pasta().filePath(cpfMembro + QStringLiteral(".png")));
    // Four bytes are expected because the hex escape ends at P, which is no hex digit. It is only
    // the start of a PNG, not a picture that could be drawn; the login tests need the file to be
    // there, not to be shown.
    QVERIFY(foto.open(QIODevice::WriteOnly) && foto.write("\x89PNG") == 4);
}

void TestLogin::cleanup()
{
    m_tela.cleanup();
}

void TestLogin::abreJanela(const Settings& settings)
{
    QVERIFY(m_tela.open(settings));
    // Makes sure the login page is on top before a test types or clicks, so that a later failure
    // is not caused by another page covering it.
    QCOMPARE(topo(), &m_tela.janela().LayLogin());
}

// Fills the document first and the password second, so the document entry is left before the
// caller presses anything. Callers pass the CPF bare or with punctuation; both forms lead to an
// accepted login.
void TestLogin::digitaLogin(const QString& documento, const QString& senha)
{
    LoginPage& login = m_tela.janela().LayLogin();
    UiDriver::digita(login.edtCpfCnpj, documento);
    UiDriver::digita(login.edtSenha, senha);
}

void TestLogin::entrarEnabledExactlyWithBothEntries_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("nothing typed") << QString() << QString() << false;
    QTest::newRow("document only") << QStringLiteral("1") << QString() << false;
    QTest::newRow("password only") << QString() << QStringLiteral("a") << false;
    // "1" is no valid CPF, yet the button is enabled: it depends on both entries holding
    // something, and validity is checked only when it is pressed.
    QTest::newRow("one character each") << QStringLiteral("1") << QStringLiteral("a") << true;
    QTest::newRow("accented password") << QStringLiteral("111.444.777-35") << QStringLiteral("çã") << true;
}

void TestLogin::entrarEnabledExactlyWithBothEntries()
{
    QFETCH(QString, documento);
    QFETCH(QString, senha);
    QFETCH(bool, habilitado);
    abreJanela(configuracao(m_site.ftp()));
    LoginPage& login = m_tela.janela().LayLogin();
    QVERIFY(!login.btEntrar->isEnabled());
    digitaLogin(documento, senha);
    QCOMPARE(login.btEntrar->isEnabled(), habilitado);
    if (habilitado) {
        // Emptying either entry disables it again.
        QTest::keyClick(login.edtSenha, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(login.edtSenha, Qt::Key_Backspace);
        QVERIFY(!login.btEntrar->isEnabled());
        UiDriver::digita(login.edtSenha, QStringLiteral("x"));
        QVERIFY(login.btEntrar->isEnabled());
        // This time the text changes from code. QLineEdit does not emit textEdited for clear(), so
        // a button bound to that signal would stay enabled here; it has to follow every change of
        // the text.
        login.edtCpfCnpj->clear();
        QVERIFY(!login.btEntrar->isEnabled());
    }
}

void TestLogin::enterKeyFormatsDocumentAndMovesOn()
{
    abreJanela(configuracao(m_site.ftp()));
    // A widget gets keyboard focus only in an active window, so the focus checks further down
    // would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    LoginPage& login = m_tela.janela().LayLogin();
    login.edtCpfCnpj->setFocus();
    UiDriver::digita(login.edtCpfCnpj, cpfMembro);
    QTest::keyClick(login.edtCpfCnpj, Qt::Key_Return);
    QCOMPARE(login.edtCpfCnpj->text(), QStringLiteral("111.444.777-35"));
    // Polled instead of checked once, so a focus change that is carried out after the key event
    // also counts.
    QTRY_VERIFY(login.edtSenha->hasFocus());
}

void TestLogin::leavingDocumentEntryFormatsIt_data()
{
    QTest::addColumn<bool>("cnpj");
    QTest::addColumn<bool>("porTab");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("formatado");
    // Two ways of leaving times two kinds of document give four rows. The mode is part of the row
    // name, so a failure tells which way out did not format.
    for (const bool porTab : {true, false}) {
        const char* modo = porTab ? "Tab" : "mouse";
        QTest::addRow("CPF, %s", modo) << false << porTab << cpfMembro << QStringLiteral("111.444.777-35");
        QTest::addRow("CNPJ, %s", modo) << true << porTab << QStringLiteral("11222333000181")
                                        << QStringLiteral("11.222.333/0001-81");
    }
}

void TestLogin::leavingDocumentEntryFormatsIt()
{
    QFETCH(bool, cnpj);
    QFETCH(bool, porTab);
    QFETCH(QString, digitos);
    QFETCH(QString, formatado);
    abreJanela(configuracao(m_site.ftp()));
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    LoginPage& login = m_tela.janela().LayLogin();
    // The kind has to be chosen before typing, because switching it empties the entry.
    if (cnpj)
        UiDriver::clica(login.rbCnpj);
    login.edtCpfCnpj->setFocus();
    QTRY_VERIFY(login.edtCpfCnpj->hasFocus());
    UiDriver::digita(login.edtCpfCnpj, digitos);
    // While the entry has the focus the digits stay bare. Without this check, formatting during
    // typing would pass as formatting on leaving.
    QCOMPARE(login.edtCpfCnpj->text(), digitos);
    if (porTab)
        QTest::keyClick(login.edtCpfCnpj, Qt::Key_Tab);
    else
        UiDriver::clica(login.edtSenha);
    // The focus is awaited first, since the formatted text is only due once the document entry has
    // been left.
    QTRY_VERIFY(login.edtSenha->hasFocus());
    QCOMPARE(login.edtCpfCnpj->text(), formatado);
}

void TestLogin::eyeShowsAndHidesPassword()
{
    abreJanela(configuracao(m_site.ftp()));
    LoginPage& login = m_tela.janela().LayLogin();
    UiDriver::digita(login.edtSenha, QStringLiteral("segredo"));
    QCOMPARE(login.edtSenha->echoMode(), QLineEdit::Password);
    // Copies of a QPixmap share their cache key, so equal keys mean that the eye shows the very
    // image held by Image17, without comparing pixels. Image17 goes with the masked password and
    // Image18 with the readable one.
    QCOMPARE(login.Image16->pixmap().cacheKey(), login.Image17->pixmap().cacheKey());
    UiDriver::clica(login.Image16);
    QCOMPARE(login.edtSenha->echoMode(), QLineEdit::Normal);
    QCOMPARE(login.Image16->pixmap().cacheKey(), login.Image18->pixmap().cacheKey());
    UiDriver::clica(login.Image16);
    QCOMPARE(login.edtSenha->echoMode(), QLineEdit::Password);
    QCOMPARE(login.Image16->pixmap().cacheKey(), login.Image17->pixmap().cacheKey());
}

void TestLogin::eyeFromTheKeyboardAndMouseKeepsTyping()
{
    abreJanela(configuracao(m_site.ftp()));
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    LoginPage& login = m_tela.janela().LayLogin();
    // The eye shows only a picture, so a screen reader depends on this name.
    QVERIFY(!login.Image16->accessibleName().isEmpty());
    login.edtSenha->setFocus();
    QTRY_VERIFY(login.edtSenha->hasFocus());
    UiDriver::digita(login.edtSenha, QStringLiteral("segr"));

    // A click on the eye leaves the focus in the password, so typing goes on.
    UiDriver::clica(login.Image16);
    QCOMPARE(login.edtSenha->echoMode(), QLineEdit::Normal);
    QVERIFY2(
        login.edtSenha->hasFocus(),
        qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
    UiDriver::digita(login.edtSenha, QStringLiteral("edo"));
    // "segr" and "edo" join to "segredo" only if the click neither cleared nor selected the first
    // part and the new letters went in behind it.
    QCOMPARE(login.edtSenha->text(), QStringLiteral("segredo"));

    // Tab reaches the eye; Space on it masks the password again.
    QTest::keyClick(login.edtSenha, Qt::Key_Tab);
    QTRY_VERIFY(login.Image16->hasFocus());
    QTest::keyClick(login.Image16, Qt::Key_Space);
    QCOMPARE(login.edtSenha->echoMode(), QLineEdit::Password);
    QCOMPARE(login.Image16->pixmap().cacheKey(), login.Image17->pixmap().cacheKey());
}

void TestLogin::invalidDocumentIsRefusedLocally_data()
{
    QTest::addColumn<bool>("cnpj");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("entradaDepois");
    // With 111444777 the check digits work out to 35, so 36 fails on the last one. The expected
    // entry afterwards is the bare digits: a refused CPF loses its punctuation.
    QTest::newRow("CPF, wrong check digit") << false << QStringLiteral("111.444.777-36")
                                            << QStringLiteral("CPF inválido...") << QStringLiteral("11144477736");
    // Repeated digits need a rule of their own, because they pass the arithmetic: nine ones
    // weighted 10 to 2 give 54, and 540 mod 11 is 1; the second sum is 65, and 650 mod 11 is 1
    // again.
    QTest::newRow("CPF, repeated digits") << false << QStringLiteral("111.111.111-11")
                                          << QStringLiteral("CPF inválido...") << QStringLiteral("11111111111");
    // 112223330001 works out to 81, so 82 is wrong in its last digit. Unlike the CPF, a refused
    // CNPJ stays in the entry with its punctuation.
    QTest::newRow("CNPJ, wrong check digit")
        << true << QStringLiteral("11.222.333/0001-82") << QStringLiteral("CNPJ inválido...")
        << QStringLiteral("11.222.333/0001-82");
}

void TestLogin::invalidDocumentIsRefusedLocally()
{
    QFETCH(bool, cnpj);
    QFETCH(QString, documento);
    QFETCH(QString, mensagem);
    QFETCH(QString, entradaDepois);
    abreJanela(configuracao(m_site.ftp()));
    LoginPage& login = m_tela.janela().LayLogin();
    if (cnpj)
        UiDriver::clica(login.rbCnpj);
    digitaLogin(documento, QStringLiteral("qualquer"));
    login.edtCpfCnpj->setText(documento); // as typed, whatever the entry did on leaving it
    UiDriver::clica(login.btEntrar);

    // Checked right after the click without polling: the refusal needs no answer from the server,
    // so the message must already be there when the click returns.
    QVERIFY(UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayMsg")));
    QCOMPARE(m_tela.frmMsg().titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_tela.frmMsg().texto(), mensagem);
    QCOMPARE(login.edtCpfCnpj->text(), entradaDepois);
    QVERIFY2(!m_tela.janela().paginas().contem(m_tela.janela().screens().frm5().LayAguarde()), "nothing is sent");
    QVERIFY(m_tela.janela().paginas().contem(&login));
    // A refused document must not leave the session marked as logged in.
    QVERIFY(!m_tela.janela().sessao().flgLogado);
}

void TestLogin::switchingDocumentKindEmptiesEntry()
{
    abreJanela(configuracao(m_site.ftp()));
    LoginPage& login = m_tela.janela().LayLogin();
    QVERIFY(login.rbCpf->isChecked());
    // The first placeholder has a leading blank, while the one set on switching back to CPF has
    // none. Both texts are compared exactly, so changing either means changing this test.
    QCOMPARE(login.edtCpfCnpj->placeholderText(), QStringLiteral(" CPF"));
    UiDriver::digita(login.edtCpfCnpj, QStringLiteral("111444"));

    UiDriver::clica(login.rbCnpj);
    QCOMPARE(login.edtCpfCnpj->text(), QString());
    QCOMPARE(login.edtCpfCnpj->placeholderText(), QStringLiteral("CNPJ"));
    // The choice goes into the session at once, before any login: "2" stands for CNPJ and "1" for
    // CPF.
    QCOMPARE(m_tela.janela().sessao().Amigo.Tipo(), QStringLiteral("2"));

    UiDriver::digita(login.edtCpfCnpj, QStringLiteral("11222333"));
    UiDriver::clica(login.rbCpf);
    QCOMPARE(login.edtCpfCnpj->text(), QString());
    QCOMPARE(login.edtCpfCnpj->placeholderText(), QStringLiteral("CPF"));
    QCOMPARE(m_tela.janela().sessao().Amigo.Tipo(), QStringLiteral("1"));
}

void TestLogin::acceptedLoginOpensMenu()
{
    abreJanela(configuracao(m_site.ftp()));
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    LoginPage& login = m_tela.janela().LayLogin();
    MainMenuPage& menu = m_tela.janela().LayInicial();
    PageArea& area = m_tela.janela().paginas();
    // The CPF is typed with punctuation, but the session is later expected to hold the bare eleven
    // digits.
    digitaLogin(QStringLiteral("111.444.777-35"), senhaMembro);
    login.edtSenha->setFocus();
    QTest::keyClick(login.edtSenha, Qt::Key_Return);

    // Read directly after the Return key, so the overlay has to appear within the key event and
    // not only once the server answers.
    QVERIFY2(area.contem(m_tela.janela().screens().frm5().LayAguarde()), "the wait overlay covers the login");
    // The keep-alive rests while the login is under way and is expected back, at 30 seconds, once
    // the menu is open.
    QVERIFY(!m_tela.janela().TimerFtpX().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayInicial")), esperaLoginMs);
    QVERIFY(!area.contem(m_tela.janela().screens().frm5().LayAguarde()));
    QVERIFY(!area.contem(&login));
    QVERIFY(!UiDriver::pagina(area, QStringLiteral("LayMsg")));
    QVERIFY(m_tela.janela().sessao().flgLogado);
    QCOMPARE(m_tela.janela().sessao().Amigo.CpfCnpj(), cpfMembro);
    QCOMPARE(m_tela.janela().sessao().SenhaDigitada, senhaMembro);
    // The member was added as Maria Aparecida Souza; only the first word appears in the greeting.
    QCOMPARE(menu.MyTitle->text(), QStringLiteral("Olá, Maria"));
    for (MenuEntryRow* entrada : {menu.btContribuicao, menu.btZumletAoVivo, menu.btPerfil, menu.btInfor, menu.btSair})
        QVERIFY2(entrada->isEnabled(), qPrintable(entrada->objectName()));
    // These two belong to the hidden entries and stay out of sight because configuracao leaves
    // showHiddenEntries alone. promotionsShownWithTheHiddenEntries covers the other case.
    QVERIFY(!menu.btInformarNota->isVisible());
    QVERIFY(!menu.btPromocoes->isVisible());
    QVERIFY(m_tela.janela().TimerFtpX().isActive());
    QCOMPARE(m_tela.janela().TimerFtpX().interval(), 30000);
    // This file is the member's local card. unreachableBackOfficeGivesOfflineMenu writes one by
    // hand to get the menu without a server answer.
    QVERIFY(QFile::exists(m_tela.pasta().filePath(cpfMembro + QStringLiteral(".txt"))));

    // The published texts arrive after the login and are shown from the local copies.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_tela.pasta().filePath(QStringLiteral("infopriv.txt"))), esperaLoginMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_tela.pasta().filePath(QStringLiteral("infotv.txt"))), esperaLoginMs);
    UiDriver::clica(menu.btInfor->rotulo());
    Tfrm7& frm7 = m_tela.janela().screens().frm7();
    // The page slides in; its final position, 50 pixels from the top, holds only when the slide is
    // over.
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), frm7.LayTexto());
    QCOMPARE(frm7.LayTexto()->y(), 50);
    QCOMPARE(frm7.lbTextoTitulo()->text(), QStringLiteral("Informações"));
    QCOMPARE(frm7.mTexto()->toPlainText(), textoInformacoes);
    UiDriver::clica(frm7.LayTexto()->findChild<QWidget*>(QStringLiteral("SpeedButton4")));
    QTRY_COMPARE(topo(), &menu);

    UiDriver::clica(menu.btPrivacidade->findChild<QWidget*>(QStringLiteral("imgPrivacidade")));
    // Title and text are compared straight after the click, without waiting for the slide: they
    // are set when the page is opened, not when it arrives.
    QCOMPARE(frm7.lbTextoTitulo()->text(), QStringLiteral("Politica de Privacidade"));
    QCOMPARE(frm7.mTexto()->toPlainText(), textoPrivacidade);
    // The page is taken away directly instead of through its button, and the next click on the
    // menu follows without a wait for a slide.
    area.HideLayoutEfeito(frm7.LayTexto(), false);

    // "Mensalidade" shows the payment notice with the member's address.
    UiDriver::clica(menu.btContribuicao->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), m_tela.janela().screens().frm5().LayAtencao());
    QCOMPARE(m_tela.janela().screens().frm5().LayAtencao()->findChild<QLabel*>(QStringLiteral("lbEmail"))->text(),
             QStringLiteral("maria@exemplo.com.br"));
    area.HideLayoutEfeito(m_tela.janela().screens().frm5().LayAtencao(), false);

    // "Sair" reacts on its whole row; "Não" keeps the program.
    UiDriver::clica(menu.btSair);
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), m_tela.janela().screens().frm5().LaySair());
    UiDriver::clica(m_tela.janela().screens().frm5().LaySair()->findChild<QWidget*>(QStringLiteral("btNao")));
    QTRY_COMPARE(topo(), &menu);
    QVERIFY(m_tela.janela().isVisible());
}

// The member has no photo at the association: the login asks for one, takes the empty photo
// that the back office sends as "none" and opens the menu; the next login asks again.
void TestLogin::loginWithoutPhotoKeepsNoPhoto()
{
    const QString foto = m_tela.pasta().filePath(cpfMembro + QStringLiteral(".png"));
    // Undoes what init() prepared and must happen before the login, since the missing file is what
    // makes the login ask for a photo.
    QVERIFY(QFile::remove(foto));
    abreJanela(configuracao(m_site.ftp()));
    digitaLogin(QStringLiteral("111.444.777-35"), senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayInicial")), esperaLoginMs);
    QVERIFY(m_tela.janela().sessao().flgLogado);
    QVERIFY(!UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayMsg")));
    // An empty photo must not be saved. A file left behind would look like a kept photo, and later
    // logins would stop asking.
    QVERIFY(!QFile::exists(foto));
    // Builds the next request for the same member instead of logging in again, and reads from it
    // whether a photo would be asked for.
    QVERIFY(PedidoLogin::para(cpfMembro, senhaMembro).flgGetImag);
}

// With the hidden entries shown, "Promoções" is among them and shows the promotions text that
// the login fetched with the other published texts.
void TestLogin::promotionsShownWithTheHiddenEntries()
{
    Settings s = configuracao(m_site.ftp());
    // Set before the window is opened, because the settings are handed over there.
    s.showHiddenEntries = true;
    abreJanela(s);
    digitaLogin(QStringLiteral("111.444.777-35"), senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayInicial")), esperaLoginMs);
    MainMenuPage& menu = m_tela.janela().LayInicial();
    QVERIFY(menu.btPromocoes->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_tela.pasta().filePath(QStringLiteral("infoprom.txt"))), esperaLoginMs);
    // Waits until the menu has come to rest, so that the click lands on the entry and not on a
    // place it is still moving through.
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    UiDriver::clica(menu.btPromocoes->rotulo());
    Tfrm7& frm7 = m_tela.janela().screens().frm7();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    QCOMPARE(topo(), frm7.LayTexto());
    QCOMPARE(frm7.lbTextoTitulo()->text(), QStringLiteral("Promoções"));
    QCOMPARE(frm7.mTexto()->toPlainText(), textoPromocoes);
}

void TestLogin::refusedLoginKeepsLoginPage()
{
    abreJanela(configuracao(m_site.ftp()));
    LoginPage& login = m_tela.janela().LayLogin();
    PageArea& area = m_tela.janela().paginas();
    // The number is well formed but belongs to no member, so this refusal comes from the back
    // office and has another text than the local "CPF inválido...".
    digitaLogin(cpfDesconhecido, QStringLiteral("errada"));
    UiDriver::clica(login.btEntrar);

    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayMsg")), esperaLoginMs);
    QCOMPARE(m_tela.frmMsg().titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_tela.frmMsg().texto(), QStringLiteral("CPF/CNPJ ou senha inválidos."));
    QVERIFY(!area.contem(m_tela.janela().screens().frm5().LayAguarde()));
    QVERIFY(area.contem(&login));
    QVERIFY(!area.contem(&m_tela.janela().LayInicial()));
    QVERIFY(!m_tela.janela().sessao().flgLogado);
    // The keep-alive runs again after a refusal too, so the connection is kept for the next
    // attempt.
    QVERIFY(m_tela.janela().TimerFtpX().isActive());
}

void TestLogin::keepAliveHoldsIdleConnection()
{
    abreJanela(configuracao(m_site.secondFtp()));
    digitaLogin(cpfMembro, senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayInicial")), esperaLoginMs);
    QVERIFY(m_tela.janela().TimerFtpX().isActive());
    const auto conectado = [this] {
        // Holding the client keeps a keep-alive off it while it is looked at.
        BackOfficeLink::Uso uso(m_tela.janela().IdFtpX());
        return m_tela.janela().IdFtpX().ftp().connected();
    };

    // With the keep-alive every 300 ms the server's 2 s idle limit never strikes.
    m_tela.janela().TimerFtpX().start(300);
    QTest::qWait(4500);
    QVERIFY(conectado());

    // Without it the server drops the idle connection.
    m_tela.janela().TimerFtpX().stop();
    // The order matters: stop the timer, wait until the client is free, give a finishing
    // keep-alive time to restart the timer, then stop it again. With a single stop a running
    // keep-alive could set the timer going once more, and the connection would never be dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tela.janela().IdFtpX().ocupado(), 10000);
    QTest::qWait(100); // a keep-alive that was running starts the timer again as it ends
    m_tela.janela().TimerFtpX().stop();
    QTRY_VERIFY_WITH_TIMEOUT(!conectado(), 10000);
}

// The hold lasts until the function returns: uso is destroyed only after the return value has been
// computed. Each poll therefore takes and releases the client anew, leaving it free in between.
bool TestLogin::conectado()
{
    // Holding the client keeps a keep-alive off it while it is looked at.
    BackOfficeLink::Uso uso(m_tela.janela().IdFtpX());
    return m_tela.janela().IdFtpX().ftp().connected();
}

// Logs in and demands the menu with no message page. The connection tests use it to show that
// whatever happened to the early connection stays hidden from the user.
void TestLogin::entraSemMensagem()
{
    digitaLogin(cpfMembro, senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayInicial")), esperaLoginMs);
    QVERIFY(m_tela.janela().sessao().flgLogado);
    QVERIFY(!UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayMsg")));
}

// The back-office connection opens as the login page is shown; "Entrar" pressed while that
// connect is still under way (a slow link) waits for it and opens no second connection.
void TestLogin::connectionOpensWhileTheLoginPageIsShown()
{
    FaultProxy lento;
    QVERIFY2(lento.start(m_site.ftp().host(), m_site.ftp().port()), qPrintable(lento.errorString()));
    QVERIFY(lento.setMode(FaultProxy::Mode::Delay, 200));
    Settings s = configuracao(m_site.ftp());
    // Only host and port are redirected. User, password and CA file stay those of the real server,
    // which still answers behind the proxy.
    s.backoffice.host = lento.host();
    s.backoffice.port = lento.port();
    // Read before the window opens, because opening it already starts the connection that is to be
    // counted.
    const int antes = m_site.pyftpdlib().acceptedConnections();
    abreJanela(s);

    QTRY_COMPARE(m_site.pyftpdlib().acceptedConnections(), antes + 1);
    // About eight round trips of 200 ms make some 1600 ms of logging in, and the server counts the
    // connection at the start of them. That leaves time to press "Entrar" while the connect is
    // still running.
    QVERIFY2(m_tela.janela().IdFtpX().ocupado(), "still logging in: some eight round trips of 200 ms");
    entraSemMensagem();
    // Still one more than before, so the login used the early connection.
    QCOMPARE(m_site.pyftpdlib().acceptedConnections(), antes + 1);
}

// Until the first login the keep-alive holds the early connection, which a server that drops
// idle connections within 2 s would otherwise end; without it the connection goes.
void TestLogin::keepAliveHoldsTheConnectionBeforeTheLogin()
{
    // keepAliveHoldsIdleConnection uses this server as well, so only the difference from this
    // value means anything.
    const int antes = m_site.secondFtp().acceptedConnections();
    abreJanela(configuracao(m_site.secondFtp()));
    QVERIFY(m_tela.janela().TimerFtpX().isActive());
    QCOMPARE(m_tela.janela().TimerFtpX().interval(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(conectado(), 10000);

    m_tela.janela().TimerFtpX().start(300);
    QTest::qWait(4500);
    QVERIFY(conectado());
    // Being connected is not enough, as a drop followed by a new connection would look the same.
    // The unchanged count shows that it is still the first connection.
    QCOMPARE(m_site.secondFtp().acceptedConnections(), antes + 1);

    // Dropped by the server: "Entrar" connects again, without a message of its own.
    m_tela.janela().TimerFtpX().stop();
    QTRY_VERIFY_WITH_TIMEOUT(!m_tela.janela().IdFtpX().ocupado(), 10000);
    QTest::qWait(100); // a keep-alive that was running starts the timer again as it ends
    m_tela.janela().TimerFtpX().stop();
    QTRY_VERIFY_WITH_TIMEOUT(!conectado(), 10000);
    entraSemMensagem();
    // One connection from showing the login page and one from "Entrar" after the drop.
    QCOMPARE(m_site.secondFtp().acceptedConnections(), antes + 2);
}

// With the server down while the login page is shown, the early connect gives up without a
// word; "Entrar" then connects as it would without it.
void TestLogin::failedEarlyConnectLeavesTheLoginToConnect()
{
    // Stopped before the window opens, so that the early connect already meets a closed port.
    m_site.ftp().stop();
    abreJanela(configuracao(m_site.ftp()));
    // The pause also lets the attempt begin; otherwise the client could be seen as free before it
    // had tried at all.
    QTest::qWait(300); // connecting to a closed loopback port fails at once
    QTRY_VERIFY(!m_tela.janela().IdFtpX().ocupado());
    QVERIFY(!conectado());
    QVERIFY(!UiDriver::pagina(m_tela.janela().paginas(), QStringLiteral("LayMsg")));

    // The window received its settings while the server was down, so the restarted server has to
    // answer at the same host and port.
    QVERIFY2(m_site.ftp().restart(), qPrintable(m_site.ftp().errorString()));
    // Read after the restart and before "Entrar", so the one connection counted below is the
    // login's own.
    const int antes = m_site.pyftpdlib().acceptedConnections();
    entraSemMensagem();
    QCOMPARE(m_site.pyftpdlib().acceptedConnections(), antes + 1);
}

void TestLogin::unreachableBackOfficeGivesOfflineMenu()
{
    // The card that the offline menu is filled from. Its fields are separated by semicolons: the
    // CPF with three zeros in front, making 14 digits, then the identification, the name padded
    // with blanks, the status, the date and the time. The checks below expect the padding gone,
    // "Olá, Joana", and 20240131 with 0930 turned into "31/01/2024 09:30".
    QVERIFY(TextFile::write(
        m_tela.pasta().filePath(cpfMembro + QStringLiteral(".txt")),
        {QStringLiteral("000") + cpfMembro + QStringLiteral(";00000004711;Joana               ;0;20240131;0930")}));
    // The FTP server of this account does run; what it lacks is the back office's directories. The
    // offline menu is thus reached without a refused connection.
    abreJanela(configuracao(m_vazio.ftp()));
    digitaLogin(cpfMembro, senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    PageArea& area = m_tela.janela().paginas();

    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayMsg")), esperaLoginMs);
    QCOMPARE(m_tela.frmMsg().texto(), QStringLiteral("Servidor não acessível, funções limitadas..."));
    MainMenuPage& menu = m_tela.janela().LayInicial();
    // The menu has already replaced the login page when the message appears, so closing the
    // message leaves the user on the menu.
    QVERIFY(area.contem(&menu));
    QVERIFY(!area.contem(&m_tela.janela().LayLogin()));
    QCOMPARE(menu.MyTitle->text(), QStringLiteral("Olá, Joana"));
    const TAmigo& amigo = m_tela.janela().sessao().Amigo;
    QCOMPARE(amigo.Ident(), QStringLiteral("00000004711"));
    QCOMPARE(amigo.Status(), QStringLiteral("0"));
    QCOMPARE(amigo.DHConsulta(), QStringLiteral("31/01/2024 09:30"));
    // The member's data is loaded, yet the session does not count as logged in. Code that needs
    // the server must look at this flag and not at whether Amigo is filled.
    QVERIFY(!m_tela.janela().sessao().flgLogado);
    // Payment and live broadcast are switched off without a login, while profile and information
    // stay usable.
    QVERIFY(!menu.btContribuicao->isEnabled());
    QVERIFY(!menu.btZumletAoVivo->isEnabled());
    QVERIFY(menu.btPerfil->isEnabled());
    QVERIFY(menu.btInfor->isEnabled());
    QVERIFY(m_tela.janela().isVisible());
}

// Same server as in the test before, but init() writes only the photo, so there is no card to fall
// back on and the window closes instead of opening the menu.
void TestLogin::unreachableBackOfficeWithoutCardEndsProgram()
{
    abreJanela(configuracao(m_vazio.ftp()));
    digitaLogin(cpfMembro, senhaMembro);
    UiDriver::clica(m_tela.janela().LayLogin().btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(!m_tela.janela().isVisible(), esperaLoginMs);
    // The window object outlives its closing, so its pages can still be asked. The menu must not
    // have been put up on the way out.
    QVERIFY(!m_tela.janela().paginas().contem(&m_tela.janela().LayInicial()));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
