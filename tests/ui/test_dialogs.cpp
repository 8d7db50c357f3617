// The message page and the overlay pages of Tfrm5, in the main window.
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/shell/platform_services.h"
#include "ui/main_window/screens.h"
#include "ui/main_window/tfrm1.h"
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
    // The tests compare this whole list, so a missing address, a second opening or a different
    // order fails them.
    QList<QUrl> abertos;
public slots:
    // QDesktopServices calls this by its name, given as the string "abre", so it must stay a slot
    // taking one QUrl; a rename here compiles and fails only at run time.
    void abre(const QUrl& url) { abertos << url; }
};

// Qt Test runs the private slots in the order they are declared and wraps every test, and every
// data row, in init() and cleanup(). The message page is made in init(); the window comes from
// criaFrm5(), which a test calls itself because the payment address and the platform services are
// fixed at construction.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondMessageReplacesFirst();
    void messageLinesBreakAtCarriageReturn();
    void messageClosesFromTheKeyboard_data();
    void messageClosesFromTheKeyboard();
    void exitConfirmationNo();
    void copyPutsEmailOnClipboardAndOpensPaymentPage();
    void copyWithoutClipboardStillOpensPaymentPage();
    void copyWithoutPaymentAddressSaysSo();
    void paymentNoticeClosesAtOnce();
    void waitOverlayLeavesPageUnchanged();
    void exitConfirmationYesEndsProgram(); // last: it runs and ends the event loop

private:
    void criaFrm5(const QString& enderecoPagamento, const PlatformServices& platform = PlatformServices());
    QWidget* botao(QWidget* page, const char* name);

    // Declared before the window that is built with it, so that the window is also destroyed first
    // when the test object itself goes.
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
    // Borrowed from m_janela, as is m_frm5: both are set by criaFrm5() and null between tests.
    PageArea* m_area = nullptr;
    Tfrm5* m_frm5 = nullptr;
};

void TestDialogs::init()
{
    m_frmMsg = std::make_unique<TfrmMsg>();
}

void TestDialogs::cleanup()
{
    m_frm5 = nullptr;
    m_area = nullptr;
    // The window goes before the message page it was given, the reverse of the order in which they
    // were built.
    m_janela.reset();
    m_frmMsg.reset();
}

// The main window with its login page, for the dialogs to lie on.
void TestDialogs::criaFrm5(const QString& enderecoPagamento, const PlatformServices& platform)
{
    Settings settings;
    // An empty address stands for a program set up without a payment page; the tests that do not
    // care about payment pass that too.
    settings.paymentUrl = enderecoPagamento;
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg, platform);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    m_area = &m_janela->paginas();
    m_frm5 = &m_janela->screens().frm5();
    // Positions are read and clicks are sent right after this, so the first page must have come to
    // rest.
    QVERIFY(UiDriver::aguardaSlides(*m_area));
}

// Looks through the page's whole subtree by object name. A wrong name gives null, and the warning
// tells which control was meant.
QWidget* TestDialogs::botao(QWidget* page, const char* name)
{
    auto* w = page->findChild<QWidget*>(QLatin1String(name));
    if (!w)
        qWarning() << "no control" << name << "on" << page->objectName();
    return w;
}

void TestDialogs::secondMessageReplacesFirst()
{
    criaFrm5(QString());
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
    // Sent without waiting for the first message to finish sliding in, which is the harder case
    // for the replacement.
    m_frmMsg->Mensagem(QStringLiteral("Parabéns !"), QStringLiteral("Dados alterados."));
    QVERIFY(UiDriver::aguardaSlides(*m_area));

    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LayMsg"));
    QVERIFY(page);
    // One page of that name means that the second message reused the page or took its place; two
    // would lie on top of each other.
    QCOMPARE(m_area->LayPrincipal()->findChildren<QWidget*>(QStringLiteral("LayMsg")).size(), 1);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbTitulo"))->text(), QStringLiteral("Parabéns !"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbText"))->text(), QStringLiteral("Dados alterados."));

    UiDriver::clica(botao(page, "lbBack"));
    // The page leaves the area some time after the click, so its absence is polled for and not
    // checked once.
    QTRY_VERIFY(!m_area->contem(page));
}

void TestDialogs::messageLinesBreakAtCarriageReturn()
{
    criaFrm5(QString());
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("Desculpe!\rTransmissão em Offline"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
    // Text from outside is never taken for markup.
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("<b>negrito</b>"));
    // QLabel's default format guesses from the text and would show this one as a bold word, with
    // its tags gone.
    QCOMPARE(m_frmMsg->LayMsg()->findChild<QLabel*>(QStringLiteral("lbText"))->textFormat(), Qt::PlainText);
}

void TestDialogs::messageClosesFromTheKeyboard_data()
{
    QTest::addColumn<int>("tecla");
    // Return and Enter are different key codes, the main key and the one on the keypad, so each
    // needs its own row.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestDialogs::messageClosesFromTheKeyboard()
{
    QFETCH(int, tecla);
    criaFrm5(QString());
    // A widget has the keyboard focus only in the active window; without this wait the hasFocus()
    // checks below could time out.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LayMsg"));
    QVERIFY(page);

    // The clickable "X" is a control like a button: reached by Tab, named, pressed by a key.
    QWidget* lbBack = botao(page, "lbBack");
    QVERIFY(lbBack->focusPolicy() & Qt::TabFocus);
    QVERIFY(!lbBack->accessibleName().isEmpty());
    lbBack->setFocus();
    QTRY_VERIFY(lbBack->hasFocus());
    // A real keypad Enter arrives with KeypadModifier set. That flag must therefore not count as a
    // modifier that spoils the press, while Control in the second half must.
    QTest::keyClick(lbBack, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_VERIFY(!m_area->contem(page));

    // A key with a modifier is not a press.
    m_frmMsg->Mensagem(QStringLiteral("Ops!"), QStringLiteral("Outra"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    // The pointers found for the first message are used again: closing takes the page off the area
    // without destroying it, and the next message shows the same widgets.
    lbBack->setFocus();
    QTRY_VERIFY(lbBack->hasFocus());
    QTest::keyClick(lbBack, Qt::Key(tecla), Qt::ControlModifier);
    // A close would take effect only after the removal delay, so an immediate check would pass
    // even if the key had worked. The extra 100 ms go past that delay.
    QTest::qWait(PageArea::atrasoRemocaoMs + 100);
    QVERIFY(m_area->contem(page));
}

void TestDialogs::exitConfirmationNo()
{
    criaFrm5(QString());
    m_frm5->MostraSair();
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LaySair"));
    QVERIFY(page);
    QCOMPARE(page->geometry(), m_area->LayPrincipal()->rect());

    UiDriver::clica(botao(page, "btNao"));
    QTRY_VERIFY(!m_area->contem(page));
    // "Sim" ends the program after a delay; waiting 200 ms longer than that shows that "Não"
    // started no such countdown.
    QTest::qWait(Tfrm5::atrasoSaidaMs + 200);
    QVERIFY(m_janela->isVisible());
}

void TestDialogs::exitConfirmationYesEndsProgram()
{
    criaFrm5(QString());
    QSignalSpy ultimaJanela(qApp, &QGuiApplication::lastWindowClosed);
    m_frm5->MostraSair();
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LaySair"));
    QVERIFY(page);

    // Run the application's own event loop, as the program does: "Sim" must end it.
    bool esgotado = false;
    // Fires once exec() is running. The click has to come from inside the loop, because a request
    // to quit made before exec() starts has no effect on it.
    QTimer::singleShot(0, this, [&] {
        UiDriver::clica(botao(page, "btSim"));
        // Right after the click the window is still there: the exit waits for its delay.
        QVERIFY(m_janela->isVisible());
    });
    // Without this limit a "Sim" that does nothing would leave the test stuck in exec(). Its exit
    // code 1 also differs from the 0 of a normal end.
    QTimer::singleShot(15000, this, [&] {
        esgotado = true;
        QCoreApplication::exit(1);
    });
    const int rc = QCoreApplication::exec();
    QVERIFY2(!esgotado, "the program did not end after Sim");
    QCOMPARE(rc, 0);
    // The program must end by closing its window, and once; quitting the loop alone would leave
    // this count at 0.
    QCOMPARE(ultimaJanela.count(), 1);
    QVERIFY(!m_janela->isVisible());
    QVERIFY(!m_area->contem(page));
}

void TestDialogs::copyPutsEmailOnClipboardAndOpensPaymentPage()
{
    NavegadorFalso navegador;
    // From here on openUrl() hands https addresses to the recorder, so no real browser starts.
    // Other schemes are not caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    criaFrm5(QStringLiteral("https://pagamento.zumlet.test/mensalidade"));
    // Emptied so that the address found after the click cannot be left over from an earlier test.
    QGuiApplication::clipboard()->clear();

    m_frm5->MostraAtencao(QStringLiteral("maria@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* page = UiDriver::pagina(*m_area, QStringLiteral("LayAtencao"));
    QVERIFY(page);
    // Unlike the exit question, which fills the area from its top edge, the notice starts 50
    // pixels down.
    QCOMPARE(page->geometry().top(), 50);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lbEmail"))->text(), QStringLiteral("maria@exemplo.com.br"));

    UiDriver::clica(botao(page, "btOk"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("maria@exemplo.com.br"));
    QCOMPARE(navegador.abertos, QList<QUrl>{QUrl(QStringLiteral("https://pagamento.zumlet.test/mensalidade"))});
    QVERIFY2(m_area->contem(page), "the notice stays shown");
    QVERIFY(!UiDriver::pagina(*m_area, QStringLiteral("LayMsg")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestDialogs::copyWithoutClipboardStillOpensPaymentPage()
{
    NavegadorFalso navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    PlatformServices semAreaDeTransferencia;
    // Stands for a platform whose clipboard cannot be written: the copy reports failure and does
    // nothing.
    semAreaDeTransferencia.copyText = [](const QString&) { return false; };
    criaFrm5(QStringLiteral("https://pagamento.zumlet.test/mensalidade"), semAreaDeTransferencia);
    // A known text, so that the comparison after the click shows that no other path wrote to the
    // clipboard either.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));

    m_frm5->MostraAtencao(QStringLiteral("maria@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    UiDriver::clica(botao(m_frm5->LayAtencao(), "btOk"));
    QCOMPARE(navegador.abertos, QList<QUrl>{QUrl(QStringLiteral("https://pagamento.zumlet.test/mensalidade"))});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    QVERIFY2(m_area->contem(m_frm5->LayAtencao()), "the notice stays shown");
    QVERIFY(!UiDriver::pagina(*m_area, QStringLiteral("LayMsg")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestDialogs::copyWithoutPaymentAddressSaysSo()
{
    criaFrm5(QString());
    m_frm5->MostraAtencao(QStringLiteral("joao@exemplo.com.br"));
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    UiDriver::clica(botao(m_frm5->LayAtencao(), "btOk"));
    // The copy does not depend on the payment address: the e-mail is on the clipboard although
    // there is nothing to open.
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
    // Checked once, without polling: this button takes the notice off within the click itself,
    // where the message page needs its removal delay.
    QVERIFY(!m_area->contem(m_frm5->LayAtencao()));
}

void TestDialogs::waitOverlayLeavesPageUnchanged()
{
    criaFrm5(QString());
    QWidget pagina;
    pagina.setObjectName(QStringLiteral("LayA"));
    m_area->ShowLayoutEfeito(&pagina, PageArea::belowMenuBar);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    // Taken after the slide has ended; a rectangle read midway would not match the one compared at
    // the end.
    const QRect antes = pagina.geometry();

    m_frm5->ShowAguarde();
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QWidget* overlay = m_frm5->LayAguarde();
    QCOMPARE(UiDriver::paginaNoTopo(*m_area), overlay);
    QCOMPARE(overlay->geometry(), m_area->LayPrincipal()->rect());
    // The page below takes no clicks while the overlay is up.
    QWidget* noPonto = m_area->LayPrincipal()->childAt(antes.center());
    QVERIFY(noPonto == overlay || overlay->isAncestorOf(noPonto));
    QVERIFY(m_frm5->LayAguarde()->findChild<QWidget*>(QStringLiteral("AniIndicator1"))->isVisible());

    m_frm5->HideAguarde();
    QVERIFY(!m_area->contem(overlay));
    QCOMPARE(UiDriver::paginaNoTopo(*m_area), &pagina);
    QCOMPARE(pagina.geometry(), antes);
    QVERIFY(pagina.isVisible());
    // The page lives on this function's stack, so it is taken off the area while it still exists.
    m_area->HideLayoutEfeito(&pagina, false);
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
