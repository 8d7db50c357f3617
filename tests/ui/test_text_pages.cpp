// The text page of the main menu's information, privacy and promotion entries, shown from the
// local copies of the published texts.
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Opens the text page from the main menu and checks its title, decoded text and position for files
// in several encodings, for a missing file and for one that cannot be read. init gives each data
// row a fresh folder, message form and main window; grava puts a file in that folder and abreMenu
// brings the window to the menu, after which clicks or key presses drive it. Pages slide into
// place, so a test waits for the slides before it asks which page is on top. The last test covers
// the focus order of the menu rows and the keys that trigger them.
class TestTextPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textShownInItsEncoding_data();
    void textShownInItsEncoding();
    void missingFileShowsEmptyPage();
    void unreadableFileIsReportedAndNotShown();
    void menuRowActsFromTheKeyboard_data();
    void menuRowActsFromTheKeyboard();

private:
    void grava(const QString& name, const QByteArray& bytes);
    void abreMenu();

    // Members are destroyed in reverse order, so even without cleanup the window would go before
    // the message form it was built with, and the folder last.
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestTextPages::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
    Settings settings;
    // The loopback address keeps connections to the back office on this machine.
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

void TestTextPages::cleanup()
{
    // The window was given the message form by reference, so it goes first. The folder goes last
    // and still exists while the other two are torn down.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

// The file is closed when f leaves scope, so its bytes are on disk by the time the caller goes on.
// A failed check returns from this helper only: the failure is recorded, but the calling test
// continues.
void TestTextPages::grava(const QString& name, const QByteArray& bytes)
{
    QFile f(m_pasta->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The main menu as after a login, with the promotions entry made visible to reach it.
void TestTextPages::abreMenu()
{
    // The session fields are set by hand, so the menu is reached without performing a login.
    m_janela->sessao().flgLogado = true;
    m_janela->sessao().Amigo.setNome(QStringLiteral("Ana"));
    m_janela->paginas().HideLayoutEfeito(&m_janela->LayLogin(), false);
    m_janela->btMenuClick();
    m_janela->LayInicial().btPromocoes->setVisible(true);
    // Callers click the rows next, so the slide has to be over and the rows at their final place.
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
}

void TestTextPages::textShownInItsEncoding_data()
{
    // Each row names the widget to click, the file to write, the title expected on the page, the
    // raw bytes of the file and the text expected after decoding.
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");

    // The expected text has plain LF breaks and no final line end, although the files below use CR
    // LF and end with one: the page is expected to convert the breaks and drop the last.
    const QString acentos = QStringLiteral("Informações úteis\nSegunda linha");
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
    // Builds the same text in both byte orders behind the two marks. For "ç", U+00E7, the
    // little-endian array gets E7 00 and the big-endian one 00 E7.
    for (const QChar c : QStringLiteral("Informações úteis\r\nSegunda linha\r\n")) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    // The literal is split before "es" because a hex escape takes in every hex digit that follows:
    // joined, \xB5 and the "e" would be read as one escape.
    QTest::newRow("UTF-8 with byte-order mark") << "lbInfor"
                                                << "infotv.txt"
                                                << "Informações"
                                                << QByteArray("\xEF\xBB\xBFInforma\xC3\xA7\xC3\xB5"
                                                              "es \xC3\xBAteis\r\nSegunda linha\r\n")
                                                << acentos;
    QTest::newRow("UTF-16 little-endian") << "lbPrivacidade"
                                          << "infopriv.txt"
                                          << "Politica de Privacidade" << utf16le << acentos;
    QTest::newRow("UTF-16 big-endian") << "lbInfor"
                                       << "infotv.txt"
                                       << "Informações" << utf16be << acentos;
    // Without a mark the bytes E7, F5, FA and 80 have to come out as "ç", "õ", "ú" and "€". The
    // last one tells Windows-1252 from Latin-1, where 80 is a control character.
    QTest::newRow("Windows-1252 without mark") << "lbAvisos"
                                               << "infoprom.txt"
                                               << "Promoções"
                                               << QByteArray("Informa\xE7\xF5"
                                                             "es \xFAteis \x80 5\r\nSegunda linha\r\n")
                                               << QStringLiteral("Informações úteis € 5\nSegunda linha");
    // A CR alone and an LF alone each count as one line break, so these bytes give three lines.
    QTest::newRow("lone CR and LF line ends")
        << "lbInfor"
        << "infotv.txt"
        << "Informações" << QByteArray("um\rdois\ntres") << QStringLiteral("um\ndois\ntres");
    // Only the UTF-8 and UTF-16 marks count: a UTF-32 mark is Windows-1252 text like any other.
    QTest::newRow("UTF-32 big-endian mark is no mark") << "lbInfor"
                                                       << "infotv.txt"
                                                       << "Informações"
                                                       << QByteArray("\0\0\xFE\xFF"
                                                                     "Oi\r\n",
                                                                     8)
                                                       << (QString(2, QChar(u'\0')) + QStringLiteral("þÿOi"));
    // An empty file is no error: the page opens with its title and no text.
    QTest::newRow("empty file") << "lbPrivacidade"
                                << "infopriv.txt"
                                << "Politica de Privacidade" << QByteArray() << QString();
}

void TestTextPages::textShownInItsEncoding()
{
    QFETCH(QString, entrada);
    QFETCH(QString, arquivo);
    QFETCH(QString, titulo);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    grava(arquivo, bytes);
    abreMenu();

    UiDriver::clica(m_janela->LayInicial().findChild<QWidget*>(entrada));
    Tfrm7& frm7 = m_janela->screens().frm7();
    PageArea& area = m_janela->paginas();
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(UiDriver::paginaNoTopo(area), frm7.LayTexto());
    QCOMPARE(frm7.lbTextoTitulo()->text(), titulo);
    QCOMPARE(frm7.mTexto()->toPlainText(), texto);
    // Below the menu bar: 50 pixels down and 50 pixels shorter than the page area.
    QCOMPARE(frm7.LayTexto()->geometry(),
             QRect(0, 50, area.LayPrincipal()->width(), area.LayPrincipal()->height() - 50));
    // No row may bring up the message page, the empty file included.
    QVERIFY(!UiDriver::pagina(area, QStringLiteral("LayMsg")));
}

void TestTextPages::missingFileShowsEmptyPage()
{
    // The page is first filled with another text, so that finding it empty later proves the old
    // text was cleared and not merely that none was ever set.
    grava(QStringLiteral("infotv.txt"), "Texto anterior");
    abreMenu();
    Tfrm7& frm7 = m_janela->screens().frm7();
    UiDriver::clica(m_janela->LayInicial().btInfor->rotulo());
    QCOMPARE(frm7.mTexto()->toPlainText(), QStringLiteral("Texto anterior"));
    UiDriver::clica(frm7.LayTexto()->findChild<QWidget*>(QStringLiteral("SpeedButton4")));
    // The page must have left the area before the second click; otherwise finding it there
    // afterwards would not show that it was opened again.
    QTRY_VERIFY(!m_janela->paginas().contem(frm7.LayTexto()));

    // No privacy text on this machine: the page opens empty, without a message.
    UiDriver::clica(m_janela->LayInicial().btPrivacidade->rotulo());
    QVERIFY(m_janela->paginas().contem(frm7.LayTexto()));
    QCOMPARE(frm7.lbTextoTitulo()->text(), QStringLiteral("Politica de Privacidade"));
    QCOMPARE(frm7.mTexto()->toPlainText(), QString());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

void TestTextPages::unreadableFileIsReportedAndNotShown()
{
    // A folder where the file should be: it exists but cannot be read as a text.
    QVERIFY(QDir(m_pasta->path()).mkdir(QStringLiteral("infotv.txt")));
    abreMenu();
    UiDriver::clica(m_janela->LayInicial().btInfor->rotulo());
    QVERIFY(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops !"));
    QVERIFY2(m_frmMsg->texto().contains(QStringLiteral("infotv.txt")), qPrintable(m_frmMsg->texto()));
    // Unlike a missing file, which opens an empty page, a failed read must leave the text page out
    // of the area altogether.
    QVERIFY(!m_janela->paginas().contem(m_janela->screens().frm7().LayTexto()));
}

void TestTextPages::menuRowActsFromTheKeyboard_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("pagina");
    // Return on the main keyboard and Enter on the keypad are different Qt key codes, so each has
    // a row of its own. The code travels as an int and is cast back to Qt::Key when pressed.
    QTest::newRow("information row, Space") << "btInfor" << int(Qt::Key_Space) << "LayTexto";
    QTest::newRow("privacy row, Return") << "btPrivacidade" << int(Qt::Key_Return) << "LayTexto";
    QTest::newRow("exit row, Enter") << "btSair" << int(Qt::Key_Enter) << "LaySair";
}

void TestTextPages::menuRowActsFromTheKeyboard()
{
    QFETCH(QString, entrada);
    QFETCH(int, tecla);
    QFETCH(QString, pagina);
    // A widget has keyboard focus only while its window is active, so the hasFocus checks below
    // would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    abreMenu();
    MainMenuPage& menu = m_janela->LayInicial();
    auto* linha = menu.findChild<QWidget*>(entrada);
    QVERIFY(linha);
    // Only the Tab bit is tested, so a wider policy such as StrongFocus passes too.
    QVERIFY(linha->focusPolicy() & Qt::TabFocus);
    QVERIFY(!linha->accessibleName().isEmpty());

    // Tab walks from the entry above onto the row.
    QWidget* acima = menu.btPerfil;
    acima->setFocus();
    QTRY_VERIFY(acima->hasFocus());
    // Stops at the row, or once focus has left the menu or no widget holds it. In those last cases
    // the check after the loop fails and no keys are sent to widgets outside the menu.
    while (!linha->hasFocus() && menu.isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(linha->hasFocus());
    // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it as
    // well.
    QTest::keyClick(linha, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(UiDriver::paginaNoTopo(m_janela->paginas())->objectName(), pagina);

    // A disabled row (the offline menu's "Mensalidade") is passed over by Tab.
    m_janela->paginas().HideLayoutEfeito(UiDriver::paginaNoTopo(m_janela->paginas()), false);
    menu.btContribuicao->setEnabled(false);
    menu.btMenu->setFocus();
    QTRY_VERIFY(menu.btMenu->hasFocus());
    // With btContribuicao disabled, a single Tab from btMenu has to land on btZumletAoVivo. On
    // failure the message names the widget that took the focus instead.
    QTest::keyClick(menu.btMenu, Qt::Key_Tab);
    QVERIFY2(
        menu.btZumletAoVivo->hasFocus(),
        qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
}

QTEST_MAIN(TestTextPages)
#include "test_text_pages.moc"
