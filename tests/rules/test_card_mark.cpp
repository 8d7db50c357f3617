// The positive mark of the member card: status and the date of the last check.
#include "rules/card_mark.h"

#include <QTest>

// Checks that the mark needs a status of exactly 0 and is then withheld only for a readable check
// date before today.
class TestCardMark : public QObject
{
    Q_OBJECT

private slots:
    void mark_data();
    void mark();
};

void TestCardMark::mark_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("dhConsulta");
    QTest::addColumn<bool>("shown");
    QTest::newRow("good standing, checked today") << "0"
                                                  << "21/12/2026 09:30" << true;
    // Whole days are compared, not hours: a check one minute before midnight is already too old on
    // the next day.
    QTest::newRow("good standing, checked yesterday") << "0"
                                                      << "20/12/2026 23:59" << false;
    QTest::newRow("good standing, date in the future") << "0"
                                                       << "01/01/2027 00:00" << true;
    // This day does not exist in February, so no date can be read from it; that does not hide the
    // mark, and neither does an empty date.
    QTest::newRow("good standing, unreadable date") << "0"
                                                    << "31/02/2026 10:00" << true;
    QTest::newRow("good standing, no date") << "0"
                                            << "" << true;
    QTest::newRow("owing, checked today") << "1"
                                          << "21/12/2026 09:30" << false;
    QTest::newRow("empty status") << ""
                                  << "21/12/2026 09:30" << false;
    // The status is compared as it stands, without trimming, so a blank before the 0 hides the
    // mark.
    QTest::newRow("status with a blank") << " 0"
                                         << "21/12/2026 09:30" << false;
}

void TestCardMark::mark()
{
    QFETCH(QString, status);
    QFETCH(QString, dhConsulta);
    QFETCH(bool, shown);
    // Today is passed in as a fixed day, so the rows give the same result whenever the test runs.
    QCOMPARE(MostraPositivo(status, dhConsulta, QDate(2026, 12, 21)), shown);
}

QTEST_APPLESS_MAIN(TestCardMark)
#include "test_card_mark.moc"
