// The registration pages and the code confirmation against the real back office behind the real
// FTP server, the real SMTP server and the postal-code service of the tests.
#include "tests/support/backoffice_process.h"
#include "tests/support/cep_server_process.h"
#include "tests/support/exchange_servers.h"
#include "tests/support/free_ports.h"
#include "tests/support/mail_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm2_contact_page.h"
#include "ui/enrolment/tfrm2_password_page.h"
#include "ui/enrolment/tfrm2_personal_page.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/enrolment/tfrm7_confirmation_page.h"
#include "ui/shell/birth_date_fields.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Long enough for one exchange with its nine polls of one second, or one mail.
constexpr int esperaMs = 30000;
const QString emailNovo = QStringLiteral("joao.novo@exemplo.com.br");

} // namespace

// Drives the registration from the login page to the first login of the new member. The servers
// start once and keep their records between tests, while the folder, message frame and window are
// new for each test. Tests that mail or look up a code therefore take the number of mails or
// requests beforehand and check the growth. Qt Test runs the slots in the order declared here, and
// pageChecks() needs to stay ahead of the tests that send mail, since it expects an empty mailbox.
class TestRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enablingRules_data();
    void enablingRules();
    void pageChecks_data();
    void pageChecks();
    void postalCodeLookup();
    void passwordRuleAndEye();
    void confirmationBoxes();
    void mailFailures_data();
    void mailFailures();
    void registrationEndToEnd();

private:
    // Builds a new value on each call, so a test can alter its copy, as mailFailures() does,
    // without touching the others.
    Settings configuracao() const;
    void abreCadastro(const Settings& settings);
    void aplica(const QString& passo);
    void preenchePagina1(const QString& documento);
    void preenchePagina2(const QString& fone, const QString& email, const QString& cep);
    QString codigoRecebido(int mensagem) const;
    QWidget* topo() { return UiDriver::paginaNoTopo(m_janela->paginas()); }
    Tfrm2& frm2() { return m_janela->screens().frm2(); }
    Tfrm7& frm7() { return m_janela->screens().frm7(); }
    // True while the wait overlay is among the open pages. Tests read it right after an action to
    // see that work has begun, and poll it to see that it has ended.
    bool aguardando() { return m_janela->paginas().contem(m_janela->screens().frm5().LayAguarde()); }

    ExchangeServers m_servidores;
    QTemporaryDir m_pastaServicos;
    MailServerProcess m_mail;
    MailServerProcess m_mailRecusa; // refuses one recipient at RCPT
    CepServerProcess m_cep;
    // The window is declared last and so destroyed first, ahead of the message frame it was built
    // with; cleanup() does it in the same order.
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

// Starts the exchange servers, two mail servers and the postal-code service, with a separate
// subfolder for each of the last three. A server that does not start stops the run here with its
// own error text.
void TestRegistration::initTestCase()
{
    QVERIFY2(m_servidores.start(), qPrintable(m_servidores.errorString()));
    QVERIFY(m_pastaServicos.isValid());
    QVERIFY2(m_mail.start(m_pastaServicos.filePath(QStringLiteral("smtp"))), qPrintable(m_mail.errorString()));
    MailServerProcess::Options recusa;
    // Only this address is refused, and only by the second mail server; the "recipient refused"
    // row of mailFailures() uses exactly this one.
    recusa.rejectedRecipients = {QStringLiteral("recusado@exemplo.com.br")};
    QVERIFY2(m_mailRecusa.start(m_pastaServicos.filePath(QStringLiteral("smtp-recusa")), recusa),
             qPrintable(m_mailRecusa.errorString()));
    QVERIFY2(m_cep.start(m_pastaServicos.filePath(QStringLiteral("cep"))), qPrintable(m_cep.errorString()));
}

void TestRegistration::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
}

void TestRegistration::cleanup()
{
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

Settings TestRegistration::configuracao() const
{
    Settings s;
    // The cast lets this const method reach ftp(); nothing but connection data is read through the
    // reference.
    FtpServerProcess& ftp = const_cast<ExchangeServers&>(m_servidores).ftp();
    s.backoffice.host = ftp.host();
    s.backoffice.port = ftp.port();
    s.backoffice.user = ftp.user();
    s.backoffice.password = ftp.password();
    s.backoffice.caFile = ftp.caFile();
    s.clientId = QStringLiteral("12345678901");
    // The accepting mail server is the default. mailFailures() swaps in the refusing one or a dead
    // port.
    s.mail = m_mail.account();
    s.mailSender = QStringLiteral("contato@zumlet.test");
    s.cepBaseUrl = m_cep.baseUrl();
    s.cepCaFile = m_cep.caFile();
    return s;
}

// Opens the window and goes through the login page's registration button to page 1. Tests that
// start further on open their page themselves after this call.
void TestRegistration::abreCadastro(const Settings& settings)
{
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg);
    m_janela->show();
    // An active window is required, not just a visible one, because the tests check which entry
    // has the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    UiDriver::clica(m_janela->LayLogin().recCadTorcedor);
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(topo(), static_cast<QWidget*>(&frm2().LayCad1()));
}

// One step of a table row, "control=value": an entry gets the value typed (an empty value:
// Backspace), a list gets its item of that text chosen with the keyboard, "page2" shows the
// second page as page 1's "Continuar" would.
void TestRegistration::aplica(const QString& passo)
{
    // Splits at the first "=": "cbSexo=Feminino" gives the control and the text, "edtCEP=" gives
    // an empty value, and "page2" has no value at all. A further "=" would stay in the value.
    const QString controle = passo.section(QLatin1Char('='), 0, 0);
    const QString valor = passo.section(QLatin1Char('='), 1);
    if (controle == QLatin1String("page2")) {
        // Page 2 is opened directly, so page 1's checks do not run and its entries may be empty.
        m_janela->paginas().ShowLayoutEfeito(&frm2().LayCad2(), PageArea::wholeArea);
        return;
    }
    // Names are unique over the registration's pages, not over the whole window.
    QWidget* pagina = &frm2().LayCad1();
    // Page 1 is searched first, then page 2. A name found on neither ends in the failure below,
    // which prints the step.
    if (!pagina->findChild<QWidget*>(controle))
        pagina = &frm2().LayCad2();
    if (auto* lista = pagina->findChild<QComboBox*>(controle)) {
        const int alvo = lista->findText(valor);
        QVERIFY2(alvo >= 0, qPrintable(passo));
        lista->setFocus();
        // The direction is fixed once, as each arrow key moves one item towards the target. The
        // items in between are really selected on the way, and if the target is already current no
        // key is sent and the page notices nothing.
        const Qt::Key tecla = alvo > lista->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (lista->currentIndex() != alvo)
            QTest::keyClick(lista, tecla);
        return;
    }
    auto* entrada = pagina->findChild<QLineEdit*>(controle);
    QVERIFY2(entrada, qPrintable(passo));
    // One Backspace takes one character away, so "edtCEP=" after "66010000" leaves seven digits.
    // Other values are typed after what the entry already holds: "edtNome=B" after "edtNome=ANA"
    // adds a letter.
    if (valor.isEmpty())
        QTest::keyClick(entrada, Qt::Key_Backspace);
    else
        UiDriver::digita(entrada, valor);
}

void TestRegistration::preenchePagina1(const QString& documento)
{
    PersonalDataPage& p1 = frm2().LayCad1();
    UiDriver::digita(p1.edtCpfCnpj, documento);
    UiDriver::digita(p1.edtNome, QStringLiteral("João da Silva"));
    aplica(QStringLiteral("cbSexo=Masculino"));
}

void TestRegistration::preenchePagina2(const QString& fone, const QString& email, const QString& cep)
{
    ContactPage& p2 = frm2().LayCad2();
    UiDriver::digita(p2.edtFone, fone);
    UiDriver::digita(p2.edtEmail, email);
    UiDriver::digita(p2.edtCEP, cep);
}

// Takes the code out of the mail at a zero-based position, so the count taken before sending is
// the index of the next mail. The result is empty when that mail has not come or its first line
// has another form.
QString TestRegistration::codigoRecebido(int mensagem) const
{
    const QList<QJsonObject> mensagens = m_mail.messages();
    if (mensagens.size() <= mensagem)
        return QString();
    const QString linha = mensagens[mensagem][QStringLiteral("parts")]
                              .toArray()[0]
                              .toObject()[QStringLiteral("lines")]
                              .toArray()[0]
                              .toString();
    // The anchors demand exactly four digits and nothing after them. The code stays text, so
    // "0427" keeps its leading zero.
    const auto achado = QRegularExpression(QStringLiteral("^Código de confirmação: (\\d{4})$")).match(linha);
    return achado.hasMatch() ? achado.captured(1) : QString();
}

// The rows show that the order of entry counts, not only the final contents. With "Não declarado",
// a name followed by the document leaves the button disabled, while the document followed by a
// name enables it. Do not reorder the steps within a row.
void TestRegistration::enablingRules_data()
{
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("habilitado");
    const QString b1 = QStringLiteral("btContinuar");
    const QString b2 = QStringLiteral("btContinuar2");
    QTest::newRow("E1: document last, after a name and Feminino")
        << QStringList{"edtNome=ANA", "cbSexo=Feminino", "edtCpfCnpj=1"} << b1 << true;
    QTest::newRow("E1: document last with Não declarado") << QStringList{"edtNome=ANA", "edtCpfCnpj=1"} << b1 << false;
    QTest::newRow("E3: Feminino enables")
        << QStringList{"edtCpfCnpj=1", "edtNome=ANA", "cbSexo=Feminino"} << b1 << true;
    QTest::newRow("E3: Não declarado afterwards disables")
        << QStringList{"edtCpfCnpj=1", "edtNome=ANA", "cbSexo=Feminino", "cbSexo=Não declarado"} << b1 << false;
    QTest::newRow("E2: one more letter enables with Não declarado")
        << QStringList{"edtCpfCnpj=1", "edtNome=ANA", "cbSexo=Feminino", "cbSexo=Não declarado", "edtNome=B"} << b1
        << true;
    QTest::newRow("E2: the name alone with Não declarado enables")
        << QStringList{"edtCpfCnpj=1", "edtNome=A"} << b1 << true;
    QTest::newRow("E3: without a name the choice changes nothing")
        << QStringList{"edtCpfCnpj=1", "cbSexo=Feminino"} << b1 << false;
    QTest::newRow("E4: six characters with phone and CEP")
        << QStringList{"page2", "edtFone=9198765432", "edtCEP=66010000", "edtEmail=a@b.co"} << b2 << true;
    QTest::newRow("E4: five characters") << QStringList{"page2", "edtFone=9198765432", "edtCEP=66010000",
                                                        "edtEmail=a@b.c"}
                                         << b2 << false;
    QTest::newRow("E4: without a complete CEP")
        << QStringList{"page2", "edtFone=9198765432", "edtCEP=6601000", "edtEmail=a@b.co"} << b2 << false;
    // Here the CEP comes last, and an e-mail of a single character is enough: the length asked for
    // when the e-mail is typed last does not apply.
    QTest::newRow("E5: complete CEP after phone and e-mail")
        << QStringList{"page2", "edtFone=9198765432", "edtEmail=a", "edtCEP=66010000"} << b2 << true;
    QTest::newRow("E5: one CEP digit less disables")
        << QStringList{"page2", "edtFone=9198765432", "edtEmail=a", "edtCEP=66010000", "edtCEP="} << b2 << false;
    // The Backspace leaves seven digits of the CEP; typing the house number afterwards must not
    // bring the button back.
    QTest::newRow("E5: house number with a short CEP disables")
        << QStringList{"page2", "edtFone=9198765432", "edtCEP=66010000", "edtEmail=a@b.co", "edtCEP=", "edtNumero=1"}
        << b2 << false;
    // Five digits of phone are too few, so completing the CEP leaves the button as it was, which
    // is disabled from the start.
    QTest::newRow("E5: phone too short keeps the state")
        << QStringList{"page2", "edtFone=91987", "edtEmail=a", "edtCEP=66010000"} << b2 << false;
}

void TestRegistration::enablingRules()
{
    QFETCH(QStringList, passos);
    QFETCH(QString, botao);
    QFETCH(bool, habilitado);
    abreCadastro(configuracao());
    QPushButton* bt =
        botao == QLatin1String("btContinuar") ? frm2().LayCad1().btContinuar : frm2().LayCad2().btContinuar2;
    // Without this check a row that expects a disabled button, or one that expects it enabled,
    // could pass with no step having had any effect.
    QVERIFY2(!bt->isEnabled(), "disabled when the page is made");
    for (const QString& passo : passos)
        aplica(passo);
    PersonalDataPage& p1 = frm2().LayCad1();
    // On failure the text shows what page 1 really held, which helps to find a step that did not
    // arrive.
    QVERIFY2(bt->isEnabled() == habilitado,
             qPrintable(QStringLiteral("doc '%1' nome '%2' sexo %3")
                            .arg(p1.edtCpfCnpj->text(), p1.edtNome->text())
                            .arg(p1.cbSexo->currentIndex())));
}

// The columns are the steps, the page whose "Continuar" is run, the message and the object name of
// the entry that must get the focus. An empty name means that the focus is not checked.
void TestRegistration::pageChecks_data()
{
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The check digits for 111444777 are 35, so a number ending in 36 has the right length but
    // fails the calculation.
    QTest::newRow("CPF with a wrong check digit")
        << QStringList{"edtCpfCnpj=11144477736", "edtNome=ANA", "cbSexo=Feminino"} << 1
        << QStringLiteral("CPF inválido...") << QStringLiteral("edtCpfCnpj");
    // The radio button comes first because switching the kind empties the document entry. For
    // 112223330001 the check digits are 81, not 82.
    QTest::newRow("CNPJ with a wrong check digit")
        << QStringList{"rbCnpj", "edtCpfCnpj=11222333000182", "edtNome=ANA", "cbSexo=Feminino"} << 1
        << QStringLiteral("CNPJ inválido...") << QStringLiteral("edtCpfCnpj");
    // 1980 is a leap year, so 29 February can be chosen; changing the year to 1981 afterwards
    // makes the date invalid.
    QTest::newRow("29 February, then 1981") << QStringList{"edtCpfCnpj=52998224725",
                                                           "edtNome=ANA",
                                                           "cbSexo=Feminino",
                                                           "cbAno=1980",
                                                           "cbMes=02",
                                                           "cbDia=29",
                                                           "cbAno=1981"}
                                            << 1 << QStringLiteral("Data de Nascimento inválida !") << QString();
    // Ten digits satisfy the rule that enables the button but not this check. None of the three
    // page 2 rows fills in the CEP, so they also fix the order: phone, then e-mail, then CEP.
    QTest::newRow("phone of 10 digits") << QStringList{"page2", "edtFone=9198765432", "edtEmail=ana@exemplo.com",
                                                       "edtNumero=1"}
                                        << 2 << QStringLiteral("Telefone inválido !") << QStringLiteral("edtFone");
    QTest::newRow("e-mail of 3 characters")
        << QStringList{"page2", "edtFone=91987654321", "edtEmail=a@b", "edtNumero=1"} << 2
        << QStringLiteral("Email não informado !") << QStringLiteral("edtEmail");
    QTest::newRow("no CEP") << QStringList{"page2", "edtFone=91987654321", "edtEmail=ana@exemplo.com", "edtNumero=1"}
                            << 2 << QStringLiteral("CEP não informado !") << QStringLiteral("edtCEP");
}

void TestRegistration::pageChecks()
{
    QFETCH(QStringList, passos);
    QFETCH(int, pagina);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    abreCadastro(configuracao());
    PageArea& area = m_janela->paginas();
    for (const QString& passo : passos) {
        // This step is a radio button without a value, which aplica() does not handle, since it
        // looks for lists and text entries.
        if (passo == QLatin1String("rbCnpj"))
            UiDriver::clica(frm2().LayCad1().rbCnpj);
        else
            aplica(passo);
    }
    // On page 1 the button must be enabled for these faulty entries: the enabling rule looks at
    // less than the check that the click runs.
    if (pagina == 1) {
        QVERIFY(frm2().LayCad1().btContinuar->isEnabled());
        UiDriver::clica(frm2().LayCad1().btContinuar);
    } else {
        // Return in the house number runs page 2's "Continuar", whatever the button's state.
        QTest::keyClick(frm2().LayCad2().edtNumero, Qt::Key_Return);
    }
    // No waiting here: the checks run within the click or key press, before any server is asked.
    QVERIFY(UiDriver::pagina(area, QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(), mensagem);
    if (!foco.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    // The member stays on the page: nothing further opened, nothing sent.
    QVERIFY(!area.contem(pagina == 1 ? static_cast<QWidget*>(&frm2().LayCad2()) : frm7().LayConfirmaTelefone()));
    QVERIFY(!aguardando());
    // The absolute count holds because no test declared before this one sends mail.
    QCOMPARE(m_mail.messages().size(), 0);
}

// Checks when leaving the CEP entry asks the service and what happens to the address. The requests
// are counted because a needless lookup would not show in the widgets.
void TestRegistration::postalCodeLookup()
{
    abreCadastro(configuracao());
    PageArea& area = m_janela->paginas();
    area.ShowLayoutEfeito(&frm2().LayCad2(), PageArea::wholeArea);
    QVERIFY(UiDriver::aguardaSlides(area));
    ContactPage& p2 = frm2().LayCad2();
    const TAmigo& amigo = m_janela->sessao().Amigo;
    // Earlier tests may have caused lookups of their own, so later counts are relative to this
    // one.
    const int antes = m_cep.requests().size();

    // A known code: the address comes in behind the wait overlay; the number typed before stays.
    UiDriver::digita(p2.edtNumero, QStringLiteral("101a"));
    QCOMPARE(p2.edtNumero->text(), QStringLiteral("101A"));
    p2.edtCEP->setFocus();
    UiDriver::digita(p2.edtCEP, QStringLiteral("66010000"));
    // The entry shows "66.010-000", the session keeps the form "66010-000" and the request carries
    // the bare digits 66010000. All three are checked below.
    QCOMPARE(p2.edtCEP->text(), QStringLiteral("66.010-000"));
    p2.edtNumero->setFocus();
    QVERIFY2(aguardando(), "the lookup runs behind the wait overlay");
    QTRY_VERIFY_WITH_TIMEOUT(!aguardando(), esperaMs);
    QCOMPARE(amigo.CEP().Cep(), QStringLiteral("66010-000"));
    QCOMPARE(amigo.CEP().Localidade(), QStringLiteral("Belém"));
    QCOMPARE(amigo.CEP().Logradouro(), QStringLiteral("Avenida Presidente Vargas"));
    // The lookup fills in the address but must keep the house number typed before it, already in
    // capitals.
    QCOMPARE(amigo.CEP().Numero(), QStringLiteral("101A"));
    QCOMPARE(m_cep.requests().size(), antes + 1);
    QCOMPARE(m_cep.requests().last()[QStringLiteral("path")].toString(), QStringLiteral("/ws/66010000/json"));

    // Leaving the field with the same code asks nothing.
    p2.edtCEP->setFocus();
    p2.edtNumero->setFocus();
    QVERIFY(!aguardando());
    QCOMPARE(m_cep.requests().size(), antes + 1);

    // A code the service rejects (7 digits, status 400): the field is emptied and focused, no
    // message, and the address found before stays.
    p2.edtCEP->setFocus();
    p2.edtCEP->selectAll();
    QTest::keyClick(p2.edtCEP, Qt::Key_Backspace);
    UiDriver::digita(p2.edtCEP, QStringLiteral("6601000"));
    p2.edtNumero->setFocus();
    // Both conditions are needed. Before the lookup starts the overlay is absent too, and the
    // request is counted before its answer has been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(m_cep.requests().size() == antes + 2 && !aguardando(), esperaMs);
    QCOMPARE(p2.edtCEP->text(), QString());
    QTRY_VERIFY(p2.edtCEP->hasFocus());
    QVERIFY(!UiDriver::pagina(area, QStringLiteral("LayMsg")));
    // The rejected code must not replace the earlier address, even though the entry itself is now
    // empty.
    QCOMPARE(amigo.CEP().Cep(), QStringLiteral("66010-000"));

    // Leaving the emptied field asks nothing either: the member can go on to another field.
    p2.edtNumero->setFocus();
    // An empty entry must not start a lookup or pull the focus back; otherwise the member could
    // not leave it.
    QTRY_VERIFY(p2.edtNumero->hasFocus());
    QCOMPARE(m_cep.requests().size(), antes + 2);
}

void TestRegistration::passwordRuleAndEye()
{
    abreCadastro(configuracao());
    // Opens the password page directly, so pages 1 and 2 stay empty in this test.
    frm2().MostraSenha();
    PasswordPage& p3 = frm2().LayCad3();
    QCOMPARE(p3.lbMsg->text(), QStringLiteral("Cadastro"));
    UiDriver::digita(p3.edtSenha, QStringLiteral("abc"));
    QCOMPARE(p3.lbMsg->text(), QString());
    // Same letters, different case: the two entries are compared exactly, so this counts as a
    // mismatch.
    UiDriver::digita(p3.edtSenha2, QStringLiteral("ABC"));
    QCOMPARE(p3.lbMsg->text(), QStringLiteral("As senha não coincidem"));
    QVERIFY(!p3.btenviar->isEnabled());
    // Return in the confirmation does nothing while "Enviar" is disabled.
    QTest::keyClick(p3.edtSenha2, Qt::Key_Return);
    QVERIFY(!aguardando());
    // The entry is emptied first, because digita() types after the existing text and would make
    // "ABCabc".
    p3.edtSenha2->clear();
    UiDriver::digita(p3.edtSenha2, QStringLiteral("abc"));
    QCOMPARE(p3.lbMsg->text(), QString());
    QVERIFY(p3.btenviar->isEnabled());
    // Typed after "abc", the nine digits are cut off at eight characters in total: "abc" and
    // "12345". The confirmation still holds "abc", so the button is disabled again.
    UiDriver::digita(p3.edtSenha, QStringLiteral("123456789"));
    QCOMPARE(p3.edtSenha->text(), QStringLiteral("abc12345"));
    QVERIFY(!p3.btenviar->isEnabled());

    // Copies of a pixmap share the cache key, so equal keys show which of the two pictures is on
    // the button without comparing pixels.
    QCOMPARE(p3.Image16->pixmap().cacheKey(), p3.Image17->pixmap().cacheKey());
    UiDriver::clica(p3.Image16);
    // One click switches both entries, and the second click has to bring both back together with
    // the first picture.
    QCOMPARE(p3.edtSenha->echoMode(), QLineEdit::Normal);
    QCOMPARE(p3.edtSenha2->echoMode(), QLineEdit::Normal);
    QCOMPARE(p3.Image16->pixmap().cacheKey(), p3.Image18->pixmap().cacheKey());
    UiDriver::clica(p3.Image16);
    QCOMPARE(p3.edtSenha->echoMode(), QLineEdit::Password);
    QCOMPARE(p3.edtSenha2->echoMode(), QLineEdit::Password);
    QCOMPARE(p3.Image16->pixmap().cacheKey(), p3.Image17->pixmap().cacheKey());
}

void TestRegistration::confirmationBoxes()
{
    abreCadastro(configuracao());
    PageArea& area = m_janela->paginas();
    m_janela->sessao().Amigo.setEmail(QStringLiteral("caixas@exemplo.com.br"));
    // Set by hand instead of going through pages 1 and 2. The leading zero shows that the code is
    // treated as text and not as a number.
    m_janela->sessao().CodigoConfirmacao = QStringLiteral("0427");
    ConfirmationPage& c = *frm7().LayConfirmaTelefone();
    area.ShowLayoutEfeito(&c, PageArea::wholeArea);
    // The mail server is shared by the class, so this count is also the index of the first mail
    // sent below.
    const int antes = m_mail.messages().size();
    frm7().lbReenviarSMSClick();
    QVERIFY2(aguardando(), "the mail goes out behind the wait overlay");
    QTRY_VERIFY_WITH_TIMEOUT(!aguardando(), esperaMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Zumlet TV"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Código de confirmação enviada para seu e-mail."));
    QCOMPARE(m_mail.messages().size(), antes + 1);
    QCOMPARE(codigoRecebido(antes), QStringLiteral("0427"));
    QCOMPARE(c.lbText->text(), QStringLiteral("Informar código enviado para seu e-mail "));
    QCOMPARE(c.lbTelefone->text(), QStringLiteral("caixas@exemplo.com.br"));
    QCOMPARE(c.lbReenviarSMS->text(), QStringLiteral("Reenviar E-mail"));
    UiDriver::clica(m_frmMsg->LayMsg()->findChild<QWidget*>(QStringLiteral("lbBack")));
    QVERIFY(UiDriver::aguardaSlides(area));

    // Typing moves the focus box by box; the fourth enables "Validar".
    c.edtNum1->setFocus();
    const auto caixas = c.caixas();
    const QString digitos = QStringLiteral("1a34");
    for (int i = 0; i < 4; ++i) {
        // The focus moves on after a character has been typed, so the next key must wait until its
        // box has it. Until the fourth character the button has to stay disabled.
        QTRY_VERIFY2(caixas[i]->hasFocus(), qPrintable(QString::number(i + 1)));
        QVERIFY(!c.btValidar->isEnabled());
        // Sent to whatever has the focus, so the test would notice if the focus had moved to a
        // wrong box.
        QTest::keyClicks(QApplication::focusWidget(), digitos.mid(i, 1));
    }
    QCOMPARE(c.edtNum2->text(), QStringLiteral("A"));
    QVERIFY(c.btValidar->isEnabled());

    // Backspace in the third box empties it and moves to the second; "Validar" stays enabled.
    c.edtNum3->setFocus();
    QTest::keyClick(c.edtNum3, Qt::Key_Backspace);
    QCOMPARE(c.edtNum3->text(), QString());
    // Backspace moves back to the second box without deleting what is in it.
    QCOMPARE(c.edtNum2->text(), QStringLiteral("A"));
    QTRY_VERIFY(c.edtNum2->hasFocus());
    QVERIFY(c.btValidar->isEnabled());

    // A wrong code: "Código inválido !" and the boxes stay as they are.
    UiDriver::digita(c.edtNum3, QStringLiteral("2"));
    // The boxes now read 1, A, 2 and 4, which differs from 0427. The message is expected without
    // waiting, as the code is compared with the one in the session.
    UiDriver::clica(c.btValidar);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Código inválido !"));
    QCOMPARE(c.edtNum4->text(), QStringLiteral("4"));
    QVERIFY(area.contem(&c));

    // "Reenviar E-mail" empties the boxes and mails the same code again.
    UiDriver::clica(c.lbReenviarSMS);
    for (QLineEdit* caixa : caixas)
        QCOMPARE(caixa->text(), QString());
    // The mail may be stored before the program has finished with its answer, so the overlay must
    // have gone as well.
    QTRY_VERIFY_WITH_TIMEOUT(m_mail.messages().size() == antes + 2 && !aguardando(), esperaMs);
    QCOMPARE(codigoRecebido(antes + 1), QStringLiteral("0427"));

    // "Voltar" empties the registration's phone.
    UiDriver::digita(frm2().LayCad2().edtFone, QStringLiteral("91987654321"));
    UiDriver::clica(c.backButton());
    QVERIFY(UiDriver::aguardaSlides(area));
    QVERIFY(!area.contem(&c));
    QCOMPARE(frm2().LayCad2().edtFone->text(), QString());
}

void TestRegistration::mailFailures_data()
{
    QTest::addColumn<bool>("servidorRecusa");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("inicioTexto");
    // The two blanks before the exclamation mark are part of the expected text.
    QTest::newRow("server down") << false << QStringLiteral("ana@exemplo.com.br")
                                 << QStringLiteral("Verifique sua internet  !");
    // The server's own error follows this opening, so only the beginning is compared, and the test
    // then checks that something does follow.
    QTest::newRow("recipient refused while sending")
        << true << QStringLiteral("recusado@exemplo.com.br")
        << QStringLiteral("Não foi possível enviar e-mail, tente novamente. Erro interno: ");
}

void TestRegistration::mailFailures()
{
    QFETCH(bool, servidorRecusa);
    QFETCH(QString, email);
    QFETCH(QString, inicioTexto);
    Settings s = configuracao();
    if (servidorRecusa)
        s.mail = m_mailRecusa.account();
    else
        s.mail.port = freePort(QStringLiteral("127.0.0.1")); // nobody listens there
    abreCadastro(s);
    m_janela->sessao().Amigo.setEmail(email);
    m_janela->sessao().CodigoConfirmacao = QStringLiteral("1234");
    m_janela->paginas().ShowLayoutEfeito(frm7().LayConfirmaTelefone(), PageArea::wholeArea);
    frm7().lbReenviarSMSClick();
    // Twice the usual limit, to leave room for a connection that fails slowly.
    QTRY_VERIFY_WITH_TIMEOUT(!aguardando(), 2 * esperaMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QVERIFY2(m_frmMsg->texto().startsWith(inicioTexto), qPrintable(m_frmMsg->texto()));
    if (servidorRecusa)
        QVERIFY2(m_frmMsg->texto().size() > inicioTexto.size(), "the error's message follows");
    // The timer is stopped while a mail is under way, as registrationEndToEnd() checks, and must
    // be running again after a failure.
    QVERIFY(m_janela->TimerFtpX().isActive());
}

// Registers one member through the three pages and the mailed code, looks the record up in the
// database, tries the same registration again and then logs in. Each stage uses what the one
// before left behind, so the order is part of the test.
void TestRegistration::registrationEndToEnd()
{
    const QString cpf = QStringLiteral("52998224725");
    const QString senha = QStringLiteral("Nov@2024");
    abreCadastro(configuracao());
    PageArea& area = m_janela->paginas();
    Sessao& sessao = m_janela->sessao();

    // Page 1: CNPJ and back to CPF clears the entry each time and sets the kind.
    PersonalDataPage& p1 = frm2().LayCad1();
    UiDriver::digita(p1.edtCpfCnpj, QStringLiteral("123"));
    UiDriver::clica(p1.rbCnpj);
    QCOMPARE(p1.edtCpfCnpj->text(), QString());
    // The session's kind follows the radio buttons: "2" for a CNPJ, "1" for a CPF.
    QCOMPARE(sessao.Amigo.Tipo(), QStringLiteral("2"));
    UiDriver::clica(p1.rbCpf);
    QCOMPARE(p1.edtCpfCnpj->text(), QString());
    QCOMPARE(sessao.Amigo.Tipo(), QStringLiteral("1"));
    QTRY_VERIFY(p1.edtCpfCnpj->hasFocus());
    UiDriver::digita(p1.edtCpfCnpj, cpf);
    // Return leaves the entry for the name; the document is then shown with its dots and dash.
    QTest::keyClick(p1.edtCpfCnpj, Qt::Key_Return);
    QCOMPARE(p1.edtCpfCnpj->text(), QStringLiteral("529.982.247-25"));
    QTRY_VERIFY(p1.edtNome->hasFocus());
    UiDriver::digita(p1.edtNome, QStringLiteral("João da Silva"));
    QCOMPARE(p1.edtNome->text(), QStringLiteral("JOÃO DA SILVA"));
    aplica(QStringLiteral("cbSexo=Masculino"));
    aplica(QStringLiteral("cbAno=1980"));
    aplica(QStringLiteral("cbMes=02"));
    // The " - " entry and the 29 days of February 1980 make 30.
    QCOMPARE(p1.nascimento->cbDia->count(), 30);
    aplica(QStringLiteral("cbDia=29"));
    QCOMPARE(p1.nascimento->lbAno->text(), QStringLiteral("1980"));
    UiDriver::clica(p1.btContinuar);
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), static_cast<QWidget*>(&frm2().LayCad2()));
    // The session gets the bare digits, not the punctuated text that the entry shows.
    QCOMPARE(sessao.Amigo.CpfCnpj(), cpf);
    QCOMPARE(sessao.Amigo.Nome(), QStringLiteral("JOÃO DA SILVA"));
    // The three lists 1980, 02 and 29 are joined as year, month and day.
    QCOMPARE(sessao.Amigo.Nascimento(), QStringLiteral("19800229"));
    QCOMPARE(sessao.Amigo.Sexo(), QStringLiteral("Masculino"));

    // Page 2: the country code shows its digits while focused; the address comes from the CEP.
    ContactPage& p2 = frm2().LayCad2();
    p2.edtPais->setFocus();
    QTRY_COMPARE(p2.edtPais->text(), QStringLiteral("55"));
    QTest::keyClick(p2.edtPais, Qt::Key_Return);
    QTRY_VERIFY(p2.edtFone->hasFocus());
    // The plus sign belongs to the display without the focus; the session receives "55", as
    // checked further down.
    QCOMPARE(p2.edtPais->text(), QStringLiteral("+55"));
    UiDriver::digita(p2.edtFone, QStringLiteral("91987654321"));
    QCOMPARE(p2.edtFone->text(), QStringLiteral("(91) 98765-4321"));
    QTest::keyClick(p2.edtFone, Qt::Key_Return);
    QTRY_VERIFY(p2.edtEmail->hasFocus());
    UiDriver::digita(p2.edtEmail, emailNovo);
    QTest::keyClick(p2.edtEmail, Qt::Key_Return);
    QTRY_VERIFY(p2.edtCEP->hasFocus());
    UiDriver::digita(p2.edtCEP, QStringLiteral("66035000"));
    QVERIFY(p2.btContinuar2->isEnabled());
    // Return leaves the entry and so starts the lookup; the focus reaches the house number after
    // the answer.
    QTest::keyClick(p2.edtCEP, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(sessao.Amigo.CEP().Cep() == QLatin1String("66035-000") && !aguardando(), esperaMs);
    QTRY_VERIFY(p2.edtNumero->hasFocus());
    UiDriver::digita(p2.edtNumero, QStringLiteral("455b"));
    aplica(QStringLiteral("cb_captacao=ZM20220003"));
    const int antes = m_mail.messages().size();
    UiDriver::clica(p2.btContinuar2);
    // The formatted "(91) 98765-4321" is split into the area code 91 and the nine remaining
    // digits.
    QCOMPARE(sessao.Amigo.DDD(), QStringLiteral("91"));
    QCOMPARE(sessao.Amigo.Fone(), QStringLiteral("987654321"));
    QCOMPARE(sessao.Amigo.Pais(), QStringLiteral("55"));
    QCOMPARE(sessao.Amigo.Email(), emailNovo);
    QCOMPARE(sessao.Amigo.CodCaptacao(), QStringLiteral("ZM20220003"));
    QCOMPARE(sessao.Amigo.CEP().Numero(), QStringLiteral("455B"));
    // The code is made anew for this registration, so its form is checked here and its value later
    // against the mail.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}$")).match(sessao.CodigoConfirmacao).hasMatch());

    // The confirmation page: overlay, then the mail, then the message.
    ConfirmationPage& c = *frm7().LayConfirmaTelefone();
    QVERIFY(area.contem(&c));
    QVERIFY2(aguardando(), "the mail goes out behind the wait overlay");
    // The timer must rest while the mail is being sent, and likewise during the registration
    // further down.
    QVERIFY(!m_janela->TimerFtpX().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!aguardando(), esperaMs);
    QCOMPARE(m_mail.messages().size(), antes + 1);
    const QJsonObject mensagem = m_mail.messages().last();
    QCOMPARE(mensagem[QStringLiteral("subject")].toString(), QStringLiteral("Zumlet TV"));
    QCOMPARE(mensagem[QStringLiteral("rcpt_tos")].toArray().first().toString(), emailNovo);
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Código de confirmação enviada para seu e-mail."));
    const QString codigo = codigoRecebido(antes);
    // The confirmation uses the code read from the mail, so the way through the mail server is
    // really tested and not just the session's value.
    QCOMPARE(codigo, sessao.CodigoConfirmacao);
    UiDriver::clica(m_frmMsg->LayMsg()->findChild<QWidget*>(QStringLiteral("lbBack")));
    QVERIFY(UiDriver::aguardaSlides(area));
    c.edtNum1->setFocus();
    for (int i = 0; i < 4; ++i) {
        QTRY_VERIFY(c.caixas()[i]->hasFocus());
        QTest::keyClicks(c.caixas()[i], codigo.mid(i, 1));
    }
    UiDriver::clica(c.btValidar);
    QVERIFY(UiDriver::aguardaSlides(area));
    // The right code replaces the confirmation page by the password page.
    QCOMPARE(topo(), static_cast<QWidget*>(&frm2().LayCad3()));
    QVERIFY(!area.contem(&c));

    // Page 3: "Enviar" creates the member; the new member is not logged in, and on a machine
    // without a card line file the main-menu command ends the program.
    PasswordPage& p3 = frm2().LayCad3();
    UiDriver::digita(p3.edtSenha, senha);
    QTest::keyClick(p3.edtSenha, Qt::Key_Return);
    QTRY_VERIFY(p3.edtSenha2->hasFocus());
    UiDriver::digita(p3.edtSenha2, senha);
    QTest::keyClick(p3.edtSenha2, Qt::Key_Return);
    QVERIFY2(aguardando(), "the registration runs behind the wait overlay");
    QVERIFY(!m_janela->TimerFtpX().isActive());
    // The end of the program shows here as the main window no longer being visible; the window
    // object itself still exists and can be examined.
    QTRY_VERIFY_WITH_TIMEOUT(!m_janela->isVisible(), esperaMs);
    QVERIFY(!sessao.flgLogado);
    QCOMPARE(sessao.SenhaDigitada, senha);
    QVERIFY(!area.contem(&m_janela->LayLogin()));
    QVERIFY(!area.contem(&frm2().LayCad1()));
    QVERIFY(!area.contem(&frm2().LayCad2()));
    QVERIFY(!area.contem(&m_janela->LayInicial()));

    // The admin tool reads the database directly, so these checks do not rely on what the program
    // believes it sent.
    const auto membro =
        BackOfficeProcess::runAdmin({QStringLiteral("member"), QStringLiteral("show"), QStringLiteral("--database"),
                                     m_servidores.database(), QStringLiteral("--cpfcnpj"), cpf});
    QVERIFY2(membro.exitCode == 0, qPrintable(membro.output));
    for (const QString& linha :
         {QStringLiteral("nome: JOÃO DA SILVA"), QStringLiteral("email: ") + emailNovo,
          QStringLiteral("nascimento: 19800229"), QStringLiteral("cep: 66035000"), QStringLiteral("cidade: Belém"),
          QStringLiteral("bairro: Nazaré"), QStringLiteral("numero: 455B"), QStringLiteral("ddd: 91"),
          QStringLiteral("fone: 987654321"), QStringLiteral("cod_captacao: ZM20220003")})
        QVERIFY2(membro.output.contains(linha), qPrintable(linha + QStringLiteral("\n") + membro.output));
    // The password as typed must not appear anywhere in the printed record.
    QVERIFY(!membro.output.contains(senha));

    // A second "Enviar" of the same member is refused with the back office's message.
    m_janela->show();
    // The window was hidden when the program ended, so it has to be on screen again before the
    // page can be used.
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    area.HideLayoutEfeito(&m_janela->LayInicial(), false);
    UiDriver::clica(p3.btenviar);
    // The message comes from the back office, so this waits for the answer and for the overlay to
    // go.
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayMsg")) && !aguardando(), esperaMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    // The wording belongs to the back office and is left open; it must merely be there and not be
    // the bare code "00".
    QVERIFY2(!m_frmMsg->texto().isEmpty() && m_frmMsg->texto() != QLatin1String("00"), qPrintable(m_frmMsg->texto()));
    QVERIFY(area.contem(&p3));

    // The new member logs in with the document and password just registered.
    m_janela.reset();
    // The old window was destroyed on the line before because make_unique builds the new one
    // before assigning it, and the two would share the message frame.
    m_janela = std::make_unique<Tfrm1>(configuracao(), *m_frmMsg);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    LoginPage& login = m_janela->LayLogin();
    UiDriver::digita(login.edtCpfCnpj, cpf);
    UiDriver::digita(login.edtSenha, senha);
    UiDriver::clica(login.btEntrar);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayInicial")), esperaMs);
    QVERIFY(m_janela->sessao().flgLogado);
    // The greeting takes the first word of "JOÃO DA SILVA".
    QCOMPARE(m_janela->LayInicial().MyTitle->text(), QStringLiteral("Olá, JOÃO"));
}

QTEST_MAIN(TestRegistration)
#include "test_registration.moc"
