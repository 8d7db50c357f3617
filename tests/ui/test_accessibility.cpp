// Every page the main window and the screen registry make, walked through QAccessible: each
// control that acts has an accessible name, is reached by Tab and is pressed by Enter or Space,
// shows that it has the focus, and the message and wait pages are announced. The pages are
// found, not listed: a screen added to the registry is walked as soon as it is there.
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/screens.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

ClickFilter* filterOf(QWidget* widget, bool withKeys)
{
    for (auto* filter : widget->findChildren<ClickFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!withKeys || widget->property("clickable").toBool())
            return filter;
    }
    return nullptr;
}

bool isEntry(QWidget* w)
{
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return !text->isReadOnly();
    // The line edit inside a combo box or a date/time entry is part of that control.
    return (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// A control that acts: a button, an entry, or a widget that takes clicks. A widget clickable by
// mouse only is covered when a keyboard-clickable widget holds it (the icon and label of a menu row).
bool acts(QWidget* w, QWidget* page)
{
    if (qobject_cast<QAbstractButton*>(w) || isEntry(w) || filterOf(w, true))
        return true;
    if (!filterOf(w, false))
        return false;
    for (QWidget* holder = w->parentWidget(); holder && holder != page; holder = holder->parentWidget()) {
        if (filterOf(holder, true))
            return false;
    }
    return true;
}

// An exclusive group of radio buttons is one stop of the Tab chain, its checked button, and the
// arrow keys move within it, as everywhere in Qt.
bool reachedByArrows(QWidget* control, const QList<QWidget*>& chain)
{
    auto* radio = qobject_cast<QAbstractButton*>(control);
    if (!radio || !radio->isCheckable())
        return false;
    QWidget* stop = nullptr;
    for (QWidget* w : chain) {
        auto* sibling = qobject_cast<QAbstractButton*>(w);
        if (sibling && sibling->isCheckable() && sibling->parentWidget() == radio->parentWidget()
            && sibling->isChecked())
            stop = sibling;
    }
    if (!stop)
        return false;
    stop->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10 && !control->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    return control->hasFocus();
}

QString nameOf(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

QString describe(QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPage_data();
    void everyPage();
    void messageAndWaitPagesAreAnnounced();

private:
    QList<QWidget*> pages() const;
    void showAlone(QWidget* page);
    // Presses Tab until the focus comes round again; the widgets it stopped at.
    QList<QWidget*> tabChain();
    // Emits of the control's click (its receivers cut off, so that pressing it does nothing).
    std::unique_ptr<QSignalSpy> clickSpy(QWidget* control);

    TestWindow m_tela;
};

void TestAccessibility::initTestCase()
{
    Style::install(*qApp);
    Settings settings;
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    QVERIFY(m_tela.init());
    QVERIFY(m_tela.open(settings, PlatformServices(), TestWindow::Espera::Exposta));
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    // Screens are made on first use: make them all, so that every page exists.
    m_tela.janela().screens().makeAll();
    QVERIFY(m_tela.showLoggedInMenu(QStringLiteral("11144477735")));
    QVERIFY(m_tela.janela().isVisible());
}

void TestAccessibility::cleanupTestCase()
{
    m_tela.cleanup();
}

QList<QWidget*> TestAccessibility::pages() const
{
    return UiDriver::todasAsPaginas(m_tela.janela().paginas(), m_tela.janela());
}

void TestAccessibility::showAlone(QWidget* page)
{
    PageArea& area = m_tela.janela().paginas();
    for (QWidget* other : pages()) {
        if (area.contem(other))
            area.HideLayoutEfeito(other, false);
    }
    area.ShowLayoutEfeito(page, PageArea::wholeArea);
    QVERIFY(UiDriver::aguardaSlides(area));
    QVERIFY(page->isVisible());
}

QList<QWidget*> TestAccessibility::tabChain()
{
    // A page shown gives the focus to its first control, where the chain starts.
    QList<QWidget*> chain;
    if (QWidget* first = QApplication::focusWidget(); first && first->focusPolicy() & Qt::TabFocus)
        chain << first;
    for (int i = 0, stuck = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &m_tela.janela(), Qt::Key_Tab);
        QWidget* const next = QApplication::focusWidget();
        // A date or time entry takes Tab through its sections before it lets the focus go; the
        // only control of a page keeps it.
        if (next && next == focus && ++stuck < 20)
            continue;
        stuck = 0;
        if (!next || chain.contains(next))
            break;
        chain << next;
    }
    return chain;
}

std::unique_ptr<QSignalSpy> TestAccessibility::clickSpy(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
        return std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    }
    ClickFilter* filter = filterOf(control, true);
    QObject::disconnect(filter, &ClickFilter::clicked, nullptr, nullptr);
    return std::make_unique<QSignalSpy>(filter, &ClickFilter::clicked);
}

void TestAccessibility::everyPage_data()
{
    // The shell's own pages are among them: the walk finds pages at all.
    UiDriver::umaLinhaPorPagina(
        pages(), {"LayLogin", "LayInicial", "LayMsg", "LayAguarde", "LayAtencao", "LaySair", "LayTexto"});
}

void TestAccessibility::everyPage()
{
    QFETCH(QString, page);
    QWidget* shown = UiDriver::porNome(pages(), page);
    QVERIFY(shown);
    showAlone(shown);
    if (QTest::currentTestFailed())
        return;

    QList<QWidget*> controls;
    for (QWidget* w : shown->findChildren<QWidget*>()) {
        if (w->isVisibleTo(shown) && acts(w, shown))
            controls << w;
    }
    QStringList faults;
    const QList<QWidget*> chain = tabChain();
    // A check that Tab set off may have put a message over the page, which then takes the keys:
    // it goes, as its "X" does.
    PageArea& area = m_tela.janela().paginas();
    for (QWidget* top = area.topPage(); top && top != shown; top = area.topPage())
        area.HideLayoutEfeito(top, false);
    for (QWidget* control : controls) {
        if (nameOf(control).isEmpty())
            faults << describe(control) + QStringLiteral(": no accessible name");
        if (!control->isEnabled())
            continue;
        if (!(control->focusPolicy() & Qt::TabFocus)) {
            if (!reachedByArrows(control, chain))
                faults << describe(control) + QStringLiteral(": not reached by Tab");
            continue;
        }
        if (!chain.contains(control)) {
            faults << describe(control) + QStringLiteral(": Tab never reaches it");
            continue;
        }
        if (isEntry(control))
            continue; // typed into, not pressed; its caret shows the focus
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const QImage focused = control->grab().toImage();
        const auto spy = clickSpy(control);
        const bool pushed = qobject_cast<QPushButton*>(control) || filterOf(control, true);
        QTest::keyClick(control, Qt::Key_Space);
        const int bySpace = int(spy->count());
        if (pushed)
            QTest::keyClick(control, Qt::Key_Return);
        if (bySpace == 0)
            faults << describe(control) + QStringLiteral(": Space does not press it");
        if (pushed && spy->count() == bySpace)
            faults << describe(control) + QStringLiteral(": Enter does not press it");
        control->clearFocus();
        if (control->grab().toImage() == focused)
            faults << describe(control) + QStringLiteral(": the focus does not show");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A screen reader reads an alert when it appears (Qt reports every shown widget to it): the
// pages must be alerts, named with what they say.
void TestAccessibility::messageAndWaitPagesAreAnnounced()
{
    TfrmMsg& frmMsg = m_tela.frmMsg();
    Tfrm1& window = m_tela.janela();
    frmMsg.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
    QVERIFY(UiDriver::aguardaSlides(window.paginas()));
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(frmMsg.LayMsg());
    QVERIFY(message);
    QCOMPARE(message->role(), QAccessible::AlertMessage);
    QCOMPARE(message->text(QAccessible::Name), QStringLiteral("Ops!"));
    QCOMPARE(message->text(QAccessible::Description), QStringLiteral("Servidor não acessível, funções limitadas..."));

    window.screens().frm5().ShowAguarde();
    QVERIFY(UiDriver::aguardaSlides(window.paginas()));
    QWidget* wait = UiDriver::pagina(window.paginas(), QStringLiteral("LayAguarde"));
    QVERIFY(wait);
    QAccessibleInterface* waiting = QAccessible::queryAccessibleInterface(wait);
    QCOMPARE(waiting->role(), QAccessible::AlertMessage);
    QCOMPARE(waiting->text(QAccessible::Name), QStringLiteral("Aguarde..."));
    window.screens().frm5().HideAguarde();
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
