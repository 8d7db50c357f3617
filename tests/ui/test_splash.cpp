// Program start: the splash hands over to the main window and goes.
#include "ui/shell/tfrm_splash.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Runs the splash from construction to its own deletion: showing it starts the timer, and the
// event loop then carries the handover to the window the callback lends.
class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void handsOverToMainWindowOnce();
};

void TestSplash::handsOverToMainWindowOnce()
{
    // Declared outside the callback, which lends only a raw pointer, so the window outlives the
    // splash.
    std::unique_ptr<QWidget> principal;
    int chamadas = 0;
    // Nothing here deletes the splash; QPointer turns null once it is destroyed.
    QPointer<TFrmSplash> splash = new TFrmSplash([&] {
        ++chamadas;
        if (!principal)
            principal = std::make_unique<QWidget>();
        return principal.get();
    });
    auto* timer1 = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer1);
    QVERIFY(!timer1->isActive());
    QSignalSpy entregue(splash.data(), &TFrmSplash::entregue);

    splash->show();
    QCOMPARE(splash->size(), QSize(393, 600));
    QCOMPARE(splash->windowTitle(), QStringLiteral("Zumlet TV"));
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), TFrmSplash::esperaMs);
    QVERIFY(splash->findChild<QWidget*>(QStringLiteral("AniIndicator1"))->isVisible());
    QVERIFY(!principal);

    // Processes events while waiting, so the timer can fire; the spy's count stays readable after
    // the sender is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!splash, 10000);
    QCOMPARE(chamadas, 1);
    QCOMPARE(entregue.count(), 1);
    QVERIFY(principal && principal->isVisible());
}

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
