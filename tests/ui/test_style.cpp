// The application style sheet: it parses, and each role paints its colour.
#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/shell/titled_page.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Puts the application style sheet in force once, then renders a small page built from the shared
// controls and compares single pixels with the palette. initTestCase runs before the other slot,
// so the page is created with the sheet already installed. The colours are read from a grabbed
// image, which checks what is painted and not what the sheet's text says.
class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rolesPaintTheirColours();
};

void TestStyle::initTestCase()
{
    // A sheet that does not parse is dropped whole with this warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse")));
    Style::install(*qApp);
    QVERIFY(!qApp->styleSheet().isEmpty());
}

void TestStyle::rolesPaintTheirColours()
{
    TitledPage page({QStringLiteral("LayTeste"), QStringLiteral("BarTeste"), QStringLiteral("btVoltar"),
                     QStringLiteral("lbTitulo")},
                    QStringLiteral("Teste"));
    // The text is empty so that the centre pixel read below is plain background and not part of a
    // letter.
    QPushButton* primary = Controls::button(QStringLiteral("btPrimario"), QString(), Style::Role::Primary, 16, &page);
    primary->setFixedSize(120, 46);
    QFrame* box = Controls::entryBox(QStringLiteral("RecTeste"), &page);
    box->setFixedWidth(120);
    page.body()->addWidget(primary);
    page.body()->addWidget(box);
    // The stretch takes the spare height, which leaves bare page background in the bottom corner.
    page.body()->addStretch(1);
    page.resize(320, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QImage image = page.grab().toImage();
    // Widget offsets are mapped to page coordinates because the image covers the whole page.
    const auto at = [&image, &page](QWidget* w, QPoint offset) { return QColor(image.pixel(w->mapTo(&page, offset))); };
    const QWidget* bar = page.findChild<QWidget*>(QStringLiteral("BarTeste"));
    QCOMPARE(bar->height(), Style::topBarHeight);
    QCOMPARE(at(page.findChild<QWidget*>(QStringLiteral("BarTeste")), QPoint(2, 2)), Style::navy());
    QCOMPARE(at(primary, primary->rect().center()), Style::navy());
    QCOMPARE(at(box, box->rect().center()), QColor(Qt::white));
    // At 320 by 400 this is pixel (318, 398).
    QCOMPARE(QColor(image.pixel(page.width() - 2, page.height() - 2)), Style::beige());
    // The bar's title and button are named for assistive tools and the keyboard.
    QCOMPARE(page.backButton()->accessibleName(), QStringLiteral("Voltar"));
    QVERIFY(page.backButton()->autoDefault());
}

QTEST_MAIN(TestStyle)
#include "test_style.moc"
