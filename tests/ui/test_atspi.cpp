// The program as a screen reader meets it, read from outside through the AT-SPI bus by
// tests/ui/atspi_reader.py: the main window and the update window, and every page the screen
// registry makes, each shown over the main menu. Names, roles, states and actions come from
// the bus; the keys are typed with Qt Test and where the focus went is read from the widgets.
// Qt puts no offscreen program on the bus: CTest runs this on the xcb platform under Xvfb, in
// a session bus of its own (tests/ui/CMakeLists.txt).
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/main_window/screens.h"
#include "ui/services/tfrm_update.h"
#include "ui/services/tfrm_update_offer.h"
#include "ui/services/tfrm_update_progress.h"
#include "ui/shell/accessible_roles.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/titled_page.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The reader script, talked to one JSON line each way. The program's event loop keeps running
// while it waits for an answer: the reader's questions are answered by this very process.
class AtspiReader
{
public:
    bool start(QString* error)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(ZUMLET_SOURCE_DIR "/tests/ui/atspi_reader.py"),
                         QString::number(QCoreApplication::applicationPid())});
        const QJsonObject ready = reply(40000);
        if (!ready.value(QStringLiteral("ready")).toBool()) {
            *error = ready.value(QStringLiteral("error")).toString(QStringLiteral("the reader did not start"));
            return false;
        }
        return true;
    }
    ~AtspiReader()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

    QJsonObject ask(const QString& what, const QList<int>& path)
    {
        QJsonArray indices;
        for (int i : path)
            indices << i;
        m_process.write(QJsonDocument(QJsonObject{{what, indices}}).toJson(QJsonDocument::Compact) + '\n');
        return reply(60000);
    }

private:
    QJsonObject reply(int timeoutMs)
    {
        (void)QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                              timeoutMs);
        if (!m_process.canReadLine())
            return {{QStringLiteral("error"), QStringLiteral("no answer from the reader")}};
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }

    QProcess m_process;
};

// Roles of controls that act, as the bus names them.
const QStringList pressRoles{QStringLiteral("push button"), QStringLiteral("toggle button"),
                             QStringLiteral("check box"),   QStringLiteral("radio button"),
                             QStringLiteral("link"),        QStringLiteral("menu item")};
const QStringList entryRoles{QStringLiteral("text"), QStringLiteral("password text"), QStringLiteral("entry")};
// What else may take the focus: lists, tables, and the wait overlay that holds the keyboard.
const QStringList focusRoles = pressRoles + entryRoles
    + QStringList{QStringLiteral("combo box"), QStringLiteral("list"),        QStringLiteral("table"),
                  QStringLiteral("tree"),      QStringLiteral("spin button"), QStringLiteral("alert"),
                  QStringLiteral("list item"), QStringLiteral("table cell")};

QList<int> pathOf(QObject* object)
{
    QList<int> path;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    while (face && face->role() != QAccessible::Application) {
        QAccessibleInterface* parent = face->parent();
        if (!parent)
            return {};
        path.prepend(parent->indexOfChild(face));
        face = parent;
    }
    return path;
}

QObject* objectAt(const QJsonArray& path)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(qApp);
    for (const auto& index : path) {
        face = face ? face->child(index.toInt()) : nullptr;
    }
    return face ? face->object() : nullptr;
}

QString describe(const QObject* object)
{
    if (!object)
        return QStringLiteral("(unknown object)");
    return QStringLiteral("%1 (%2)").arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
}

bool has(const QJsonObject& node, const char* what, const QString& value)
{
    return node.value(QLatin1String(what)).toArray().contains(value);
}

// What a screen reader would stumble on among the objects of one page.
QStringList faultsOf(const QJsonArray& nodes)
{
    QStringList faults;
    for (const auto& value : nodes) {
        const QJsonObject node = value.toObject();
        if (!has(node, "states", QStringLiteral("showing")))
            continue; // hidden, or a decoration kept from the tools
        const QString role = node.value(QStringLiteral("role")).toString();
        const QString name = node.value(QStringLiteral("name")).toString().trimmed();
        QObject* object = objectAt(node.value(QStringLiteral("path")).toArray());
        const QString fault =
            describe(object) + QStringLiteral(", ") + role + QStringLiteral(" \"") + name + QStringLiteral("\": ");
        const bool enabled = has(node, "states", QStringLiteral("enabled"));
        // The bus says "focusable" also of a label whose text is selected by the mouse.
        auto* widget = qobject_cast<QWidget*>(object);
        const bool byTab = !widget || (widget->focusPolicy() & Qt::TabFocus);
        if (enabled && byTab && has(node, "states", QStringLiteral("focusable")) && !focusRoles.contains(role))
            faults << fault + QStringLiteral("takes the focus but is no control");
        if (pressRoles.contains(role)) {
            if (name.isEmpty())
                faults << fault + QStringLiteral("has no name");
            if (enabled && !has(node, "actions", QStringLiteral("Press"))
                && !has(node, "actions", QStringLiteral("Toggle")))
                faults << fault + QStringLiteral("cannot be pressed through the bus");
        }
        if (role == QLatin1String("combo box")) {
            auto* list = qobject_cast<QComboBox*>(object);
            if (name.isEmpty() || (list && name != list->accessibleName()))
                faults << fault
                        + QStringLiteral("not named by its caption \"%1\"")
                              .arg(list ? list->accessibleName() : QString());
        }
        if (entryRoles.contains(role) && has(node, "states", QStringLiteral("editable"))) {
            auto* entry = qobject_cast<QLineEdit*>(object);
            if (name.isEmpty())
                faults << fault + QStringLiteral("has no name");
            if (entry && !entry->placeholderText().isEmpty()
                && node.value(QStringLiteral("description")).toString() != entry->placeholderText())
                faults << fault
                        + QStringLiteral("its hint \"%1\" is not its description").arg(entry->placeholderText());
        }
        if (role == QLatin1String("image") && name.isEmpty())
            faults << fault + QStringLiteral("a decoration shown to the screen reader");
    }
    return faults;
}

bool inside(const QWidget* w, const QWidget* page)
{
    return w && (w == page || page->isAncestorOf(w));
}

QString keyName(Qt::Key key)
{
    static const QHash<int, QString> names{
        {Qt::Key_Tab, QStringLiteral("Tab")},       {Qt::Key_Backtab, QStringLiteral("Shift+Tab")},
        {Qt::Key_Return, QStringLiteral("Enter")},  {Qt::Key_Space, QStringLiteral("Space")},
        {Qt::Key_Escape, QStringLiteral("Escape")}, {Qt::Key_A, QStringLiteral("A")}};
    return names.value(key);
}

// The pages of the program; windows of their own (with a title) are not among them.
QList<QWidget*> pagesOf(TestWindow& tela)
{
    QList<QWidget*> pages;
    for (QWidget* page : UiDriver::todasAsPaginas(tela.paginas(), tela.janela())) {
        if (page->windowTitle().isEmpty())
            pages << page;
    }
    return pages;
}

bool takesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

} // namespace

class TestAtspi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsAreFramesWithTitles();
    void messageIsAnAlertAndGivesTheFocusBack();
    void waitOverlayHoldsTheKeyboard();
    void clickableLabelsArePressedThroughTheBus();
    // Last: it cuts the closing controls off from what they do.
    void everyPage_data();
    void everyPage();

private:
    // Shows `page` alone over the main menu (the main menu alone for itself).
    void showOverMenu(QWidget* page);
    QJsonObject node(QObject* object);
    // Presses `key` up to 100 times from the focus, round `page`; the faults of every stop
    // outside it, or outside a message that a control of the page put over it.
    QStringList walk(QWidget* page, Qt::Key key);
    // The control that Escape presses on `page`, null when Escape closes nothing there.
    QWidget* escapeControl(QWidget* page) const;
    // The name the page must have on the bus; null when the page has no title of its own.
    QString expectedName(QWidget* page) const;

    TestWindow m_tela;
    std::unique_ptr<AtspiReader> m_leitor;
};

void TestAtspi::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform (run by CTest under Xvfb and a session bus)");
    Style::install(*qApp);
    AccessibleRoles::install();
    Settings settings;
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    // Leaving the profile's postal code looks it up: on loopback, where nothing answers.
    settings.cepBaseUrl = QStringLiteral("https://127.0.0.1:1/ws/");
    QVERIFY(m_tela.init());
    QVERIFY(m_tela.open(settings, PlatformServices(), TestWindow::Espera::Exposta));
    m_tela.janela().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    m_tela.janela().screens().makeAll();
    QVERIFY(m_tela.showLoggedInMenu(QStringLiteral("11144477735")));
    m_leitor = std::make_unique<AtspiReader>();
    QString error;
    QVERIFY2(m_leitor->start(&error), qPrintable(error));
}

void TestAtspi::cleanupTestCase()
{
    m_leitor.reset();
    m_tela.cleanup();
}

QJsonObject TestAtspi::node(QObject* object)
{
    return m_leitor->ask(QStringLiteral("node"), pathOf(object)).value(QStringLiteral("node")).toObject();
}

void TestAtspi::showOverMenu(QWidget* page)
{
    PageArea& area = m_tela.paginas();
    // Twice: a lookup started when the focus left an entry of the page before may answer in
    // between, with a message.
    for (int round = 0; round < 2; ++round) {
        for (QWidget* other : UiDriver::todasAsPaginas(area, m_tela.janela())) {
            if (area.contem(other))
                area.HideLayoutEfeito(other, false);
        }
        if (round == 0)
            QTest::qWait(300);
    }
    QWidget* menu = &m_tela.janela().LayInicial();
    area.ShowLayoutEfeito(menu, PageArea::wholeArea);
    if (page != menu)
        area.ShowLayoutEfeito(page, PageArea::wholeArea);
    QVERIFY(UiDriver::aguardaSlides(area));
    QVERIFY(page->isVisible());
}

QStringList TestAtspi::walk(QWidget* page, Qt::Key key)
{
    QStringList faults;
    QWidget* const start = QApplication::focusWidget();
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = QApplication::focusWidget();
        QWidget* top = m_tela.paginas().topPage();
        if (top != page) {
            // A check put a message up, perhaps with the focus back on its entry below it: the
            // next key is the message's. Then it goes, as its "X" does.
            QTest::keyClick(QApplication::focusWidget(), key);
            if (!inside(QApplication::focusWidget(), top))
                faults << QStringLiteral("%1 reaches %2 outside %3 on top")
                              .arg(keyName(key), describe(QApplication::focusWidget()), describe(top));
            m_tela.paginas().HideLayoutEfeito(top, false);
            break;
        }
        if (!inside(now, page))
            faults << QStringLiteral("%1 reaches %2 outside the page").arg(keyName(key), describe(now));
        if (now == start || !inside(now, page))
            break;
    }
    return faults;
}

QWidget* TestAtspi::escapeControl(QWidget* page) const
{
    if (auto* titled = qobject_cast<TitledPage*>(page))
        return titled->backButton();
    static const QHash<QString, QString> closers{{QStringLiteral("LayMsg"), QStringLiteral("lbBack")},
                                                 {QStringLiteral("LaySair"), QStringLiteral("btNao")},
                                                 {QStringLiteral("LayAtencao"), QStringLiteral("SpeedButton2")},
                                                 {QStringLiteral("LayNotaRecebida"), QStringLiteral("Label21")}};
    const QString closer = closers.value(page->objectName());
    return closer.isEmpty() ? nullptr : page->findChild<QWidget*>(closer);
}

QString TestAtspi::expectedName(QWidget* page) const
{
    if (auto* titled = qobject_cast<TitledPage*>(page))
        return titled->title()->text();
    if (page == &m_tela.janela().LayInicial())
        return m_tela.janela().LayInicial().MyTitle->text();
    static const QHash<QString, QString> names{{QStringLiteral("LayLogin"), QStringLiteral("Zumlet TV")},
                                               {QStringLiteral("LayMsg"), m_tela.frmMsg().titulo()},
                                               {QStringLiteral("LayAguarde"), QStringLiteral("Aguarde...")},
                                               {QStringLiteral("LaySair"), QStringLiteral("Deseja sair ?")},
                                               {QStringLiteral("LayAtencao"), QStringLiteral("Atenção !!!")},
                                               {QStringLiteral("LayNotaRecebida"), QStringLiteral("Nota recebida !")}};
    return names.value(page->objectName());
}

void TestAtspi::windowsAreFramesWithTitles()
{
    Tfrm1& janela = m_tela.janela();
    QJsonObject main = node(&janela);
    QCOMPARE(main.value(QStringLiteral("role")).toString(), QStringLiteral("frame"));
    QCOMPARE(main.value(QStringLiteral("name")).toString(), janela.windowTitle());

    TfrmUpdate& update = janela.screens().frmUpdate();
    update.Oferece(QStringLiteral("1.5"), janela.geometry());
    QVERIFY(QTest::qWaitForWindowExposed(&update.janela()));
    update.progresso().show();
    QVERIFY(QTest::qWaitFor([&] { return update.progresso().isVisible(); }));
    const QJsonObject window = node(&update.janela());
    QCOMPARE(window.value(QStringLiteral("role")).toString(), QStringLiteral("frame"));
    QCOMPARE(window.value(QStringLiteral("name")).toString(), update.janela().windowTitle());
    const QJsonArray nodes =
        m_leitor->ask(QStringLiteral("nodes"), pathOf(&update.janela())).value(QStringLiteral("nodes")).toArray();
    const QStringList faults = faultsOf(nodes);
    // "Cancelar" among them, as a button to press.
    const QJsonObject cancelar = node(update.progresso().findChild<QLabel*>(QStringLiteral("lbCancelar")));
    update.progresso().hide();
    update.janela().hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(cancelar.value(QStringLiteral("role")).toString(), QStringLiteral("push button"));
    QVERIFY(has(cancelar, "actions", QStringLiteral("Press")));
}

void TestAtspi::everyPage_data()
{
    UiDriver::umaLinhaPorPagina(
        pagesOf(m_tela), {"LayLogin", "LayInicial", "LayMsg", "LayAguarde", "LayAtencao", "LaySair", "LayPerfil"});
}

void TestAtspi::everyPage()
{
    QFETCH(QString, page);
    QWidget* shown = UiDriver::porNome(pagesOf(m_tela), page);
    QVERIFY(shown);
    showOverMenu(shown);
    if (QTest::currentTestFailed())
        return;

    const QJsonObject answer = m_leitor->ask(QStringLiteral("nodes"), pathOf(shown));
    QVERIFY2(!answer.contains(QStringLiteral("error")), qPrintable(answer.value(QStringLiteral("error")).toString()));
    const QJsonArray nodes = answer.value(QStringLiteral("nodes")).toArray();
    QVERIFY(!nodes.isEmpty());
    QStringList faults = faultsOf(nodes);

    const QJsonObject self = nodes.first().toObject();
    const QString name = self.value(QStringLiteral("name")).toString();
    const QString expected = expectedName(shown);
    if (!expected.isNull() && name != expected)
        faults << QStringLiteral("the page is named \"%1\", not by its title \"%2\"").arg(name, expected);
    const bool alert = page == QLatin1String("LayMsg") || page == QLatin1String("LayAguarde");
    if (alert != (self.value(QStringLiteral("role")).toString() == QLatin1String("alert")))
        faults << QStringLiteral("the page is a %1").arg(self.value(QStringLiteral("role")).toString());

    // The focus: on the page's first control that takes it (on the page when none does), and
    // the bus agrees.
    QWidget* focus = QApplication::focusWidget();
    bool controls = false;
    for (QWidget* w : shown->findChildren<QWidget*>())
        controls = controls || takesTab(w);
    if (!inside(focus, shown) || (controls && focus == shown)) {
        faults << QStringLiteral("shown, it leaves the focus on %1").arg(describe(focus));
    } else if (!has(node(focus), "states", QStringLiteral("focused"))) {
        faults << QStringLiteral("the bus does not report the focus on %1").arg(describe(focus));
    }

    // Tab and Shift+Tab go round the page and never leave it.
    if (inside(focus, shown)) {
        faults << walk(shown, Qt::Key_Tab);
        faults << walk(shown, Qt::Key_Backtab);
    }

    // Escape presses "X", "Voltar" or "Não" (cut off from what it does, so that the walk goes
    // on from page to page); elsewhere it leaves the page where it is.
    QWidget* closer = escapeControl(shown);
    std::unique_ptr<QSignalSpy> pressed;
    if (auto* button = qobject_cast<QAbstractButton*>(closer)) {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        pressed = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    } else if (closer) {
        auto* filter = closer->findChild<ClickFilter*>();
        QObject::disconnect(filter, &ClickFilter::clicked, nullptr, nullptr);
        pressed = std::make_unique<QSignalSpy>(filter, &ClickFilter::clicked);
    }
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Escape);
    // A button pressed through its accessible action clicks a moment later, as a click looks.
    if (pressed && !QTest::qWaitFor([&] { return pressed->count() == 1; }, 2000))
        faults << QStringLiteral("Escape does not press %1").arg(describe(closer));
    if (!closer && (m_tela.paginas().topPage() != shown || !shown->isVisible()))
        faults << QStringLiteral("Escape closes a page that has no closing control");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A message over a page is an alert, read with its text; it takes the focus and the keys, and
// its "X", pressed through the bus, gives the focus back to where it was.
void TestAtspi::messageIsAnAlertAndGivesTheFocusBack()
{
    QWidget* perfil = UiDriver::porNome(pagesOf(m_tela), QStringLiteral("LayPerfil"));
    QVERIFY(perfil);
    showOverMenu(perfil);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* before = QApplication::focusWidget();
    QVERIFY(inside(before, perfil));

    m_tela.frmMsg().Mensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
    QVERIFY(UiDriver::aguardaSlides(m_tela.paginas()));
    QWidget* message = m_tela.frmMsg().LayMsg();
    const QJsonObject alert = node(message);
    QCOMPARE(alert.value(QStringLiteral("role")).toString(), QStringLiteral("alert"));
    QCOMPARE(alert.value(QStringLiteral("name")).toString(), QStringLiteral("Ops!"));
    QCOMPARE(alert.value(QStringLiteral("description")).toString(),
             QStringLiteral("Servidor não acessível, funções limitadas..."));
    auto* fechar = message->findChild<QLabel*>(QStringLiteral("lbBack"));
    QCOMPARE(QApplication::focusWidget(), fechar);
    const QJsonObject x = node(fechar);
    QCOMPARE(x.value(QStringLiteral("role")).toString(), QStringLiteral("push button"));
    QVERIFY(has(x, "states", QStringLiteral("focused")));

    const QJsonObject press = m_leitor->ask(QStringLiteral("press"), pathOf(fechar));
    QVERIFY2(press.value(QStringLiteral("pressed")).toBool(), qPrintable(QJsonDocument(press).toJson()));
    QVERIFY(QTest::qWaitFor([&] { return m_tela.paginas().topPage() == perfil; }));
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(has(node(before), "states", QStringLiteral("focused")));

    // A check that puts a message up and the focus back on its control below it: Enter there
    // is the message's, and closes it.
    m_tela.frmMsg().Mensagem(QStringLiteral("Ops!"), QStringLiteral("Telefone inválido !"));
    QVERIFY(UiDriver::aguardaSlides(m_tela.paginas()));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return m_tela.paginas().topPage() == perfil; }));
}

// While the wait overlay is up it holds the keyboard: no key reaches the page below it.
void TestAtspi::waitOverlayHoldsTheKeyboard()
{
    QWidget* menu = &m_tela.janela().LayInicial();
    showOverMenu(menu);
    QWidget* before = QApplication::focusWidget();
    Tfrm5& frm5 = m_tela.janela().screens().frm5();
    frm5.ShowAguarde();
    QVERIFY(UiDriver::aguardaSlides(m_tela.paginas()));
    QWidget* overlay = frm5.LayAguarde();
    const QJsonObject alert = node(overlay);
    QCOMPARE(alert.value(QStringLiteral("role")).toString(), QStringLiteral("alert"));
    QCOMPARE(alert.value(QStringLiteral("name")).toString(), QStringLiteral("Aguarde..."));
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_A}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY2(inside(QApplication::focusWidget(), overlay), qPrintable(keyName(key)));
        QCOMPARE(m_tela.paginas().topPage(), overlay);
    }
    frm5.HideAguarde();
    QCOMPARE(QApplication::focusWidget(), before);
}

// A clickable label and the password eye are pressed through the bus as a screen reader
// presses a button.
void TestAtspi::clickableLabelsArePressedThroughTheBus()
{
    LoginPage& login = m_tela.janela().LayLogin();
    showOverMenu(&login);
    QLabel* eye = login.findChild<QLabel*>(QStringLiteral("Image16"));
    QVERIFY(eye);
    const QJsonObject eyeNode = node(eye);
    QCOMPARE(eyeNode.value(QStringLiteral("role")).toString(), QStringLiteral("push button"));
    QVERIFY(!m_leitor->ask(QStringLiteral("press"), pathOf(eye)).contains(QStringLiteral("error")));
    QVERIFY(QTest::qWaitFor([&] { return login.edtSenha->echoMode() == QLineEdit::Normal; }));

    QVERIFY(!m_leitor->ask(QStringLiteral("press"), pathOf(login.lbEsqueceuSenha)).contains(QStringLiteral("error")));
    QVERIFY(QTest::qWaitFor([&] {
        QWidget* top = m_tela.paginas().topPage();
        return top && top->objectName() == QLatin1String("LayRecuperarSenha");
    }));
}

QTEST_MAIN(TestAtspi)
#include "test_atspi.moc"
