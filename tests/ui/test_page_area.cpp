// Page presentation: where pages land, how they leave, and how they stack.
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"

#include <QPointer>
#include <QTest>

#include <memory>

class TestPageArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageLandsBelowOffset_data();
    void pageLandsBelowOffset();
    void pageFollowsAreaSize();
    void hideWithoutSlideRemovesAtOnce();
    void hideWithSlideRemovesLater();
    void pageShownAgainBeforeRemovalStays();
    void pagesStackAndUncover();
    void areaGoneLeavesPagesToTheirOwners();

private:
    std::unique_ptr<QWidget> m_janela;
    // Lives inside the window and goes with it, so it is stale once m_janela is reset; init() sets
    // it again for each test.
    PageArea* m_area = nullptr;
    std::unique_ptr<QWidget> m_a;
    std::unique_ptr<QWidget> m_b;
};

void TestPageArea::init()
{
    m_janela = std::make_unique<QWidget>();
    m_area = UiDriver::mostraJanelaComArea(*m_janela);
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    m_a = std::make_unique<QWidget>();
    m_a->setObjectName(QStringLiteral("LayA"));
    m_b = std::make_unique<QWidget>();
    m_b->setObjectName(QStringLiteral("LayB"));
}

void TestPageArea::cleanup()
{
    // The window goes first: its area lets go of the pages still shown, and the pointers below
    // then delete them.
    m_janela.reset();
    m_a.reset();
    m_b.reset();
}

void TestPageArea::pageLandsBelowOffset_data()
{
    QTest::addColumn<int>("posY");
    QTest::newRow("whole area") << 0;
    QTest::newRow("below the menu bar") << 50;
}

void TestPageArea::pageLandsBelowOffset()
{
    QFETCH(int, posY);
    const QSize area = m_area->LayPrincipal()->size();
    // Makes sure that a page offset by 50 still has a real height left to compare.
    QVERIFY(area.height() > 100);

    m_area->ShowLayoutEfeito(m_a.get(), posY);
    QCOMPARE(m_a->parentWidget(), m_area->LayPrincipal());
    QVERIFY(m_a->isVisible());
    QCOMPARE(m_area->LayoutAtual(), m_a.get());
    // Must be checked before the wait below, while the slide has not yet brought the page to x =
    // 0.
    QVERIFY2(m_a->x() < 0, "the page starts left of the area and slides in");
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    // The offset is taken off the height, so the page still ends at the bottom of the area: 700
    // high with an offset of 50 leaves 650.
    QCOMPARE(m_a->geometry(), QRect(0, posY, area.width(), area.height() - posY));
}

void TestPageArea::pageFollowsAreaSize()
{
    m_area->ShowLayoutEfeito(m_a.get(), 50);
    m_area->ShowLayoutEfeito(m_b.get(), 0);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    // Both pages must follow, the covered one too, and each keeps its own offset.
    m_janela->resize(500, 700);
    QTRY_COMPARE(m_area->LayPrincipal()->size(), QSize(500, 700));
    QCOMPARE(m_a->geometry(), QRect(0, 50, 500, 650));
    QCOMPARE(m_b->geometry(), QRect(0, 0, 500, 700));
}

void TestPageArea::hideWithoutSlideRemovesAtOnce()
{
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    m_area->HideLayoutEfeito(m_a.get(), false);
    // No events are processed since the call, so the removal has to happen within it.
    QVERIFY(!m_area->contem(m_a.get()));
    // Without a parent the page belongs to the test's pointer alone.
    QCOMPARE(m_a->parentWidget(), nullptr);
    QVERIFY(!m_a->isVisible());
}

void TestPageArea::hideWithSlideRemovesLater()
{
    m_area->ShowLayoutEfeito(m_a.get(), 50);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    m_area->HideLayoutEfeito(m_a.get(), true);
    QVERIFY2(m_area->contem(m_a.get()), "the page stays while it slides out");
    QVERIFY(m_a->isVisible());
    // At minus its own width the page is wholly outside on the left. The removal is a later step
    // of its own, so it is waited for separately.
    QTRY_VERIFY(m_a->x() <= -m_a->width());
    QTRY_VERIFY(!m_area->contem(m_a.get()));
    QVERIFY(!m_a->isVisible());
}

void TestPageArea::pageShownAgainBeforeRemovalStays()
{
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    m_area->HideLayoutEfeito(m_a.get(), true);
    // Shown again while the first hide is still pending; that hide must no longer remove the page,
    // and the page must come back to its place.
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    // Well past the delayed removal of the earlier hide.
    QTest::qWait(PageArea::atrasoRemocaoMs + 300);
    QVERIFY(m_area->contem(m_a.get()));
    QVERIFY(m_a->isVisible());
    QCOMPARE(m_a->pos(), QPoint(0, 0));
}

void TestPageArea::pagesStackAndUncover()
{
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    m_area->ShowLayoutEfeito(m_b.get(), 50);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QCOMPARE(UiDriver::paginaNoTopo(*m_area), m_b.get());
    QCOMPARE(m_area->LayoutAtual(), m_b.get());

    // Showing a page that is shown already brings it to the front again.
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    QVERIFY(UiDriver::aguardaSlides(*m_area));
    QCOMPARE(UiDriver::paginaNoTopo(*m_area), m_a.get());
    // Still two children: showing a page again raises it and does not add it twice.
    QCOMPARE(m_area->LayPrincipal()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);

    m_area->HideLayoutEfeito(m_a.get(), true);
    // Page B was never hidden, so it is on top as soon as A is removed, still at its offset of 50.
    QTRY_COMPARE(UiDriver::paginaNoTopo(*m_area), m_b.get());
    QCOMPARE(m_b->geometry().topLeft(), QPoint(0, 50));
}

void TestPageArea::areaGoneLeavesPagesToTheirOwners()
{
    // Turns null if the widget is deleted, so the test can tell a released page from one destroyed
    // along with its parent. Deletion by the area would leave m_a dangling and cleanup() would
    // delete it again.
    QPointer<QWidget> a = m_a.get();
    m_area->ShowLayoutEfeito(m_a.get(), 0);
    m_janela.reset();
    QVERIFY(a);
    QCOMPARE(a->parentWidget(), nullptr);
}

QTEST_MAIN(TestPageArea)
#include "test_page_area.moc"
