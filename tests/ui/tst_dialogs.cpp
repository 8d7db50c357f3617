// The message page and the overlay pages of Tfrm5.
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// Takes the place of the browser: records the addresses the program asks to open.
class NavegadorFalso : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    // Has to be a slot: QDesktopServices is given only the name "abre" and calls it through the
    // meta-object.
    void abre(const QUrl& url) { abertos << url; }
};

// Qt Test calls init() and cleanup() around each test function, so each one starts with a new
// window, page area and message box. The functions run in the order they are declared, which is
// what keeps the exit test last.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondMessageReplacesFirst();
    void messageLinesBreakAtCarriageReturn();
    void exitConfirmationNo();
    void copyPutsEmailOnClipboardAndOpensPaymentPage();
    void copyWithoutPaymentAddressSaysSo();
    void paymentNoticeClosesAtOnce();
    void exitConfirmationYesEndsProgram(); // last: it runs and ends the event loop

private:
    void criaFrm5(const QString& enderecoPagamento);
    QWidget* botao(QWidget* page, const char* name);

    std::unique_ptr<QWidget> m_janela;
    // Owned by m_janela as a child widget, so it is valid only while that window exists.
    PageArea* m_area = nullptr;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    // Null until a test calls criaFrm5(); the tests of the plain message box do without it.
    std::unique_ptr<Tfrm5> m_frm5;
};

void TestDialogs::init()
{
    m_janela = std::make_unique<QWidget>();
    m_area = UiDriver::mostraJanelaComArea(*m_janela);
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    m_frmMsg = std::make_unique<TfrmMsg>();
    // The message box is made without pages and needs the area before the first Mensagem().
    m_frmMsg->setPaginas(m_area);
}

void TestDialogs::cleanup()
{
    // Built on the area, the window and the message box, so it goes before them.
    m_frm5.reset();
    m_janela.reset();
    m_frmMsg.reset();
}

void TestDialogs::criaFrm5(const QString& enderecoPagamento)
{
    m_frm5 = std::make_unique<Tfrm5>(*m_area, *m_janela, *m_frmMsg, enderecoPagamento);
}

QWidget* TestDialogs::botao(QWidget* page, const char* name)
{
    // Searches the whole tree below the page, so the control may sit inside nested layouts. The
    // warning names a missing control, because clica() cannot take a null widget.
    auto* w = page->findChild<QWidget*>(QLatin1String(name));
    if (!w)
        qWarning() << "no control" << name << "on" << page->objectName();
    return w;
}

void TestDialogs::secondMessageReplacesFirst()
{
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
    // Follows with no wait in between, so the first message has had no time to settle or be
    // dismissed.
    m_frmMsg->Mensagem(QStringLiteral("Parabéns !"), QStringLiteral("Dados alterados."));
    QVERIFY(UiDriver::aguardaSlides(*m_area));

    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LayMsg"));
    QVERIFY(page);
    // Counts hidden widgets too, unlike pagina(), so a first page that was merely hidden instead
    // of removed would make this 2.
    QCOMPARE(m_area->LayPrincipal()->findChildren<QWidget*>(QStringLiteral("LayMsg")).size(), 1);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbTitulo"))->text(), QStringLiteral("Parabéns !"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbText"))->text(), QStringLiteral("Dados alterados."));

    UiDriver::clica(botao(page, "lbBack"));
    // Polled, since the page may leave the area some time after the click.
    QTRY_VERIFY(!m_area->contem(page));
}

void TestDialogs::messageLinesBreakAtCarriageReturn()
{
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("Desculpe!\rTransmissão em Offline"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
    // Text from outside is never taken for markup.
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("<b>negrito</b>"));
    // A QLabel left at its default format would detect the tags and show bold text; as plain text
    // they appear literally.
    QCOMPARE(m_frmMsg->LayMsg()->findChild<QLabel*>(QStringLiteral("lbText"))->textFormat(), Qt::PlainText);
}

void TestDialogs::exitConfirmationNo()
{
    criaFrm5(QString());
    m_frm5->MostraSair();
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LaySair"));
    QVERIFY(page);
    // This page covers the whole area, whereas LayAtencao starts 50 pixels down.
    QCOMPARE(page->geometry(), m_area->LayPrincipal()->rect());

    UiDriver::clica(botao(page, "btNao"));
    QTRY_VERIFY(!m_area->contem(page));
    // Waits 200 ms beyond the exit delay, so a close wrongly started by "Não" would have happened
    // by now. Checking at once would pass even with one pending.
    QTest::qWait(Tfrm5::atrasoSaidaMs + 200);
    QVERIFY(m_janela->isVisible());
}

void TestDialogs::exitConfirmationYesEndsProgram()
{
    criaFrm5(QString());
    // Set up before anything can close, so that the count of 1 below covers the whole run.
    QSignalSpy ultimaJanela(qApp, &QGuiApplication::lastWindowClosed);
    m_frm5->MostraSair();
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LaySair"));
    QVERIFY(page);

    // Run the application's own event loop, as the program does: "Sim" must end it.
    bool esgotado = false;
    // Fires only once exec() is running. Clicking earlier would not do, because a quit requested
    // before the loop starts has no effect on it.
    QTimer::singleShot(0, this, [&] {
        UiDriver::clica(botao(page, "btSim"));
        // The window has to outlast the click itself, as the exit is delayed. A failure here
        // leaves only the lambda; the loop runs on until the program quits or the timer below
        // fires.
        QVERIFY(m_janela->isVisible());
    });
    // Turns a hang into a failure: after 15 seconds the loop ends with code 1 and the flag tells
    // why.
    QTimer::singleShot(15000, this, [&] {
        esgotado = true;
        QCoreApplication::exit(1);
    });
    const int rc = QCoreApplication::exec();
    QVERIFY2(!esgotado, "the program did not end after Sim");
    QCOMPARE(rc, 0);
    QCOMPARE(ultimaJanela.count(), 1);
    QVERIFY(!m_janela->isVisible());
    QVERIFY(!m_area->contem(page));
}

void TestDialogs::copyPutsEmailOnClipboardAndOpensPaymentPage()
{
    NavegadorFalso navegador;
    // Sends https addresses to the fake, so no real browser opens. The handler must be removed
    // before navegador goes out of scope, since Qt keeps only a pointer to it.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    criaFrm5(QStringLiteral("https://pagamento.zumlet.test/mensalidade"));
    // Otherwise text already on the clipboard could satisfy the comparison below.
    QGuiApplication::clipboard()->clear();

    m_frm5->MostraAtencao(QStringLiteral("maria@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LayAtencao"));
    QVERIFY(page);
    QCOMPARE(page->geometry().top(), 50);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbEmail"))->text(), QStringLiteral("maria@exemplo.com.br"));

    UiDriver::clica(botao(page, "btOk"));
    // Compared without waiting: the copy and the opening of the address both have to happen within
    // the click.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("maria@exemplo.com.br"));
    QCOMPARE(navegador.abertos, QList<QUrl>{QUrl(QStringLiteral("https://pagamento.zumlet.test/mensalidade"))});
    QVERIFY2(m_area->contem(page), "the notice stays shown");
    // LayMsg is the sign of a missing payment address, as the next test shows, so it must not
    // appear here.
    QVERIFY(!UiDriver::pagina(*m_area, QStringLiteral("LayMsg")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestDialogs::copyWithoutPaymentAddressSaysSo()
{
    // An empty address stands for a payment page that is not configured. The e-mail is still
    // copied, but a message page takes the place of the browser.
    criaFrm5(QString());
    m_frm5->MostraAtencao(QStringLiteral("joao@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    UiDriver::clica(botao(m_frm5->LayAtencao(), "btOk"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("joao@exemplo.com.br"));
    QVERIFY(UiDriver::pagina(*m_area, QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
}

void TestDialogs::paymentNoticeClosesAtOnce()
{
    criaFrm5(QString());
    m_frm5->MostraAtencao(QStringLiteral("ana@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    UiDriver::clica(botao(m_frm5->LayAtencao(), "SpeedButton2"));
    // No retry here, unlike for the exit page: the notice must be out of the area when the click
    // returns, with no slide to wait for.
    QVERIFY(!m_area->contem(m_frm5->LayAtencao()));
}

// The include below is needed because the Q_OBJECT classes are declared in this source file, not
// in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
