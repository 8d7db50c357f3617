// Invoice submission in the real window against the real back office behind the real FTP
// server: the screen's checks in order, an accepted invoice credited in the next statement, a
// refusal by the back office.
#include "backoffice/ledger_refusals.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/admin_command.h"
#include "tests/ui/login_steps.h"
#include "tests/ui/ui_driver.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm6_summary_page.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_thanks_page.h"
#include "ui/services/tfrm8_typed_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

const QString cpfMembro = QStringLiteral("11144477735");
const QString senhaMembro = QStringLiteral("zum2024");
const QString cnpjPadaria = QStringLiteral("11222333000181"); // 5 %, at most 50,00 per invoice
// The upper limit for one exchange with the back office through the FTP server; the waits end as
// soon as the answer is shown.
constexpr int esperaTrocaMs = 30000;

} // namespace

// The FTP server, the database and the back office are started once and shared by all the tests,
// while the folder, the message page and the logged-in window are new for each. What the back
// office books therefore lasts from test to test: the statement totals at the end of this file are
// exact, and another invoice accepted earlier for this member would change them.
class TestInvoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checksInOrder_data();
    void checksInOrder();
    void typedInvoiceIsCreditedInTheNextStatement();
    void dateAndTimeThatDoNotExist();
    void qrPageOnlyTellsWhatItCannotDo();

private:
    void abreNotaDigitada();
    // The amounts are given as bare digits in hundredths, as they are typed: "10000" is 100,00.
    void digitaNota(const QString& nota, const QString& desconto, const QString& valor);

    // Holds the server's files and the database. Declared first, so it is removed after the
    // members that work in it are destroyed.
    QTemporaryDir m_servidores;
    FtpServerProcess m_ftp;
    // Built in initTestCase(), because the folder and the database it needs are known only then.
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestInvoice::initTestCase()
{
    // The members' regional settings: "." between thousands, "," before the decimals.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QVERIFY(m_servidores.isValid());
    const QString raiz = m_servidores.filePath(QStringLiteral("ftp"));
    // The admin commands and the back office get the same address, so the member and the partner
    // added below are the ones the back office finds.
    const QString banco = QStringLiteral("sqlite:") + m_servidores.filePath(QStringLiteral("membros.sqlite"));
    QVERIFY2(m_ftp.start(m_servidores.path(), raiz), qPrintable(m_ftp.errorString()));
    // The result is empty when the command succeeds; comparing it with an empty string puts the
    // reason of a failure into the test's output.
    auto admin = [&banco](const QStringList& words, const QStringList& args) { return AdminFalha(banco, words, args); };
    QCOMPARE(admin({"member", "add"},
                   {"--cpfcnpj", cpfMembro, "--password", senhaMembro, "--name", "Maria Aparecida Souza", "--email",
                    "maria@exemplo.com.br", "--nascimento", "19800115", "--cep", "66010000", "--ddd", "91", "--fone",
                    "988887777"}),
             QString());
    // With 5 % and a ceiling of 50,00, the invoice of 100,00 used below earns 5,00 and stays clear
    // of the ceiling.
    QCOMPARE(admin({"partner", "add"},
                   {"--cpfcnpj", cnpjPadaria, "--nome", "Padaria Pão Quente", "--percentual", "5", "--valormax", "50"}),
             QString());
    m_backOffice = std::make_unique<BackOfficeProcess>(raiz, banco);
    QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

void TestInvoice::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    {
        // A photo on disk before the login, so that it asks for none.
        QFile foto(m_pasta->filePath(cpfMembro + QStringLiteral(".png")));
        // Four bytes are expected: 0x89 and the letters P, N and G. The surrounding block closes
        // the file, and so writes it out, before the window is made.
        QVERIFY(foto.open(QIODevice::WriteOnly) && foto.write("\x89PNG") == 4);
    }
    m_frmMsg = std::make_unique<TfrmMsg>();
    Settings s;
    s.backoffice = {m_ftp.host(), m_ftp.port(), m_ftp.user(), m_ftp.password(), true, m_ftp.caFile()};
    s.clientId = QStringLiteral("12345678901");
    s.showHiddenEntries = true;
    m_janela = std::make_unique<Tfrm1>(s, *m_frmMsg);
    // The login takes the CPF with its dots and dash; the digits are those the member was
    // registered with.
    QVERIFY(EntraPelaJanela(*m_janela, QStringLiteral("111.444.777-35"), senhaMembro));
    // digitaNota() relies on the keyboard focus, which a widget has only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
}

void TestInvoice::cleanup()
{
    // The window goes first, since it was built with the message page and works with the folder.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

void TestInvoice::abreNotaDigitada()
{
    // The partner list's pick in its invoice mode.
    Tfrm8& frm8 = m_janela->screens().frm8();
    frm8.ParceiroEscolhido(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Padaria Pão Quente"));
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(UiDriver::paginaNoTopo(m_janela->paginas()), &frm8.LayInformaNota());
    // The partner was handed over as 11.222.333/0001-81, and the session keeps the digits alone.
    QCOMPARE(m_janela->sessao().AmigoParceiro.CpfCnpj(), cnpjPadaria);
    UiDriver::clica(frm8.LayInformaNota().RectDigitar);
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(UiDriver::paginaNoTopo(m_janela->paginas()), &frm8.LayDigitarNota());
    QCOMPARE(frm8.LayDigitarNota().lbNomeParceiro->text(), QStringLiteral("Padaria Pão Quente"));
}

// Fills in everything but the date and the time, which a test sets itself where they matter. An
// empty discount or value types nothing into its field. Expects the typed page to be on top, as
// abreNotaDigitada() leaves it.
void TestInvoice::digitaNota(const QString& nota, const QString& desconto, const QString& valor)
{
    InvoiceTypedPage& p = m_janela->screens().frm8().LayDigitarNota();
    // The typing has to start with the focus here, or the jump to the series after the last digit
    // would prove nothing.
    p.cnpjEmit->setFocus();
    QTRY_VERIFY(p.cnpjEmit->hasFocus());
    UiDriver::digita(p.cnpjEmit, cnpjPadaria);
    // The 14th digit moves on to the series; leaving the entry shows the CNPJ formatted.
    QTRY_VERIFY(p.serieEmit->hasFocus());
    QCOMPARE(p.cnpjEmit->text(), QStringLiteral("11.222.333/0001-81"));
    UiDriver::digita(p.serieEmit, QStringLiteral("1"));
    p.notaEmit->setFocus();
    UiDriver::digita(p.notaEmit, nota);
    UiDriver::digita(p.descontoEmit, desconto);
    UiDriver::digita(p.valorEmit, valor);
}

void TestInvoice::checksInOrder_data()
{
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    // A discount of 10,00 on an invoice of 5,00.
    QTest::newRow("discount above the value") << QStringLiteral("1000") << QStringLiteral("500")
                                              << QStringLiteral("O desconto não pode ser maior que o valor nota.");
    QTest::newRow("no value") << QString() << QString() << QStringLiteral("Valor da Nota não informado.");
}

void TestInvoice::checksInOrder()
{
    QFETCH(QString, desconto);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    abreNotaDigitada();
    digitaNota(QStringLiteral("77"), desconto, valor);
    UiDriver::clica(m_janela->screens().frm8().LayDigitarNota().Rectangle11);
    // Checked without waiting: the screen finds these errors itself during the click, with no
    // exchange.
    QVERIFY(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->texto(), mensagem);
    // The waiting overlay goes up as soon as an invoice is sent, so its absence shows that the
    // click ended at the check.
    QVERIFY2(!m_janela->paginas().contem(m_janela->screens().frm5().LayAguarde()), "nothing is sent");
}

// In the members' time zone (the test runs in America/Sao_Paulo) the clocks went from 23:59:59
// on 3 November 2018 to 01:00 on the 4th: an invoice typed at 00:30 of that day names no moment.
void TestInvoice::dateAndTimeThatDoNotExist()
{
    abreNotaDigitada();
    InvoiceTypedPage& p = m_janela->screens().frm8().LayDigitarNota();
    digitaNota(QStringLiteral("77"), QString(), QStringLiteral("10000"));
    p.dataEmit->setDate(QDate(2018, 11, 4));
    p.horaEmit->setTime(QTime(0, 30));
    // Both controls show the values just as they were set, so the refusal comes from the check
    // made on the click and not from a field that corrected itself.
    QCOMPARE(p.dataEmit->text(), QStringLiteral("04/11/2018"));
    QCOMPARE(p.horaEmit->text(), QStringLiteral("00:30:00"));
    UiDriver::clica(p.Rectangle11);
    QVERIFY(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Data ou Hora inválida."));
    QVERIFY2(!m_janela->paginas().contem(m_janela->screens().frm5().LayAguarde()), "nothing is sent");
    // Without this the old message would still be on the area, and the wait for the back office's
    // answer would be satisfied at once.
    m_janela->paginas().HideLayoutEfeito(m_frmMsg->LayMsg(), false);

    // An hour later the moment exists: the invoice goes to the back office, which finds it too old.
    p.horaEmit->setTime(QTime(1, 30));
    UiDriver::clica(p.Rectangle11);
    QVERIFY2(m_janela->paginas().contem(m_janela->screens().frm5().LayAguarde()), "the invoice is sent");
    // This message, unlike the one before, needs the full exchange, hence the long limit.
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->texto(), LedgerRefusal::TooOldMessage.arg(180));
}

// Nothing on this platform reads an invoice's QR code: its page says so, and sends nothing.
void TestInvoice::qrPageOnlyTellsWhatItCannotDo()
{
    Tfrm8& frm8 = m_janela->screens().frm8();
    frm8.ParceiroEscolhido(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Padaria Pão Quente"));
    PageArea& area = m_janela->paginas();
    QVERIFY(UiDriver::aguardaSlides(area));
    InvoiceQrPage& qr = frm8.LayInformaNota();
    // One row for each control that can be pressed, with the text it must bring up.
    const QList<QPair<QWidget*, QString>> casos{
        {qr.btEnviarNota, QStringLiteral("QRCode da NFCe não lido.")},
        {qr.ImageQRCode, QStringLiteral("Função disponível apenas em sistema Android.")},
        {qr.lbLerQRCode, QStringLiteral("Função disponível apenas em sistema Android.")}};
    for (const auto& [controle, texto] : casos) {
        UiDriver::clica(controle);
        QVERIFY2(UiDriver::pagina(area, QStringLiteral("LayMsg")), qPrintable(controle->objectName()));
        QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
        QCOMPARE(m_frmMsg->texto(), texto);
        QVERIFY(!area.contem(m_janela->screens().frm5().LayAguarde()));
        // Taken off in each round, so that the next control is judged by its own message and the
        // page is free for its click.
        area.HideLayoutEfeito(m_frmMsg->LayMsg(), false);
        QVERIFY(UiDriver::aguardaSlides(area));
        QCOMPARE(UiDriver::paginaNoTopo(area), &qr);
    }
}

void TestInvoice::typedInvoiceIsCreditedInTheNextStatement()
{
    abreNotaDigitada();
    Tfrm8& frm8 = m_janela->screens().frm8();
    InvoiceTypedPage& p = frm8.LayDigitarNota();
    // Counted back from today, so that the test does not grow into the refusal for old invoices.
    // Yesterday is also not in the future, whatever time the page shows.
    p.dataEmit->setDate(QDate::currentDate().addDays(-1));
    digitaNota(QStringLiteral("123"), QStringLiteral("250"), QStringLiteral("10000"));
    QCOMPARE(p.descontoEmit->text(), QStringLiteral("2,50"));
    QCOMPARE(p.valorEmit->text(), QStringLiteral("100,00"));
    UiDriver::clica(p.Rectangle11);
    // The thanks page comes only after the back office has accepted the invoice, so this waits for
    // the whole exchange.
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayNotaRecebida")), esperaTrocaMs);
    QTRY_VERIFY(!m_janela->paginas().contem(&p));
    // Acceptance closes the typed page alone; the QR page beneath it stays, and the second attempt
    // starts from there.
    QVERIFY(m_janela->paginas().contem(&frm8.LayInformaNota()));

    // The same invoice again is refused by the back office; the typed page keeps its entries.
    UiDriver::clica(frm8.LayNotaRecebida().findChild<QWidget*>(QStringLiteral("Label21")));
    QTRY_VERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayNotaRecebida")));
    UiDriver::clica(frm8.LayInformaNota().RectDigitar);
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    // The date is set and the fields are typed again with the values of the first time, since the
    // refusal below depends on the back office recognising the invoice.
    p.dataEmit->setDate(QDate::currentDate().addDays(-1));
    digitaNota(QStringLiteral("123"), QStringLiteral("250"), QStringLiteral("10000"));
    UiDriver::clica(p.Rectangle11);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->texto(), LedgerRefusal::DuplicateMessage);
    // After a refusal the page must stay, so that the member can correct the entry without typing
    // it all again.
    QVERIFY(m_janela->paginas().contem(&p));
    QCOMPARE(p.valorEmit->text(), QStringLiteral("100,00"));

    // The next statement has the credit: 5 % of 100,00, and the discount.
    m_janela->screens().frm6().btExtratoClick();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayDemonstrativo")), esperaTrocaMs);
    StatementSummaryPage& resumo = m_janela->screens().frm6().LayDemonstrativo();
    // The totals also show that the refused repeat was not booked: counted twice, the credit would
    // be 10,00 and the discount 5,00.
    QCOMPARE(resumo.vCreditos->text(), QStringLiteral("5,00"));
    QCOMPARE(resumo.vDescontos->text(), QStringLiteral("2,50"));
}

QTEST_MAIN(TestInvoice)
#include "test_invoice.moc"
