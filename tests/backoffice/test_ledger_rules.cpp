// The ledger's rules that depend on the clock, on arithmetic or on timing, run on real stores:
// the 5-minute window of the broadcast (through the handler, with the time given), the credit of
// an invoice (percentage rounded half up, capped per invoice), and two decisions on one member
// taken one after the other (SQLite and PostgreSQL).
#include "backoffice/access_count_handler.h"
#include "backoffice/invoice_credit.h"
#include "backoffice/member_standing.h"
#include "backoffice/store.h"
#include "backoffice/store_transaction.h"
#include "exchange/access_count_line.h"
#include "tests/support/open_store.h"
#include "tests/support/plain_member.h"
#include "tests/support/postgres_server.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const QString Document = QStringLiteral("00011144477735");
constexpr qint64 Start = 1'700'000'000;

void addMember(Store& store)
{
    AddPlainMember(store, Document, QStringLiteral("Ana"), QStringLiteral("1"));
}

} // namespace

class TestLedgerRules : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;

    // One access count decided and committed at `now`; the answer's status.
    QString count(const QString& machine, qint64 now)
    {
        Request request;
        request.code = QStringLiteral("0812");
        request.dataLines = {AccessCountLine{Document, machine}.write()};
        const ApplyStep step = AccessCountHandler().prepare(request, *m_store, now);
        StoreTransaction transaction(*m_store);
        const Answer answer = step(*m_store);
        transaction.commit();
        return answer.status;
    }

private slots:
    void initTestCase()
    {
        m_store = OpenStore(QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("s.sqlite")));
        QVERIFY(m_store);
        addMember(*m_store);
    }

    void decisionsOnOneMemberQueue_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    // While one transaction has read a member's standing, a second one reading it waits for the
    // first to end: two counts from two machines cannot both pass the window check.
    void decisionsOnOneMemberQueue()
    {
        QFETCH(QString, store);
        QTemporaryDir dir;
        std::unique_ptr<PostgresServer> postgres;
        QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("q.sqlite"));
        if (store == QLatin1String("postgresql")) {
            if (!PostgresServer::binariesPresent())
                QSKIP("PostgreSQL 15 server binaries are not installed");
            postgres = std::make_unique<PostgresServer>();
            QString error;
            QVERIFY2(postgres->start(&error) && postgres->createDatabase(QStringLiteral("rules"), &error),
                     qPrintable(error));
            url = postgres->url(QStringLiteral("rules"));
        }
        const std::unique_ptr<Store> first = OpenStore(url);
        QVERIFY(first);
        addMember(*first);
        std::atomic<bool> secondDecided{false};
        std::unique_ptr<StoreTransaction> held = std::make_unique<StoreTransaction>(*first);
        QVERIFY(MemberStanding(*first).lockedStatus(Document));
        std::thread second([&url, &secondDecided] {
            const std::unique_ptr<Store> other = OpenStore(url);
            if (!other)
                return;
            StoreTransaction transaction(*other);
            MemberStanding(*other).lockedStatus(Document);
            secondDecided = true;
            transaction.commit();
        });
        QThread::msleep(700);
        const bool decidedWhileHeld = secondDecided;
        held->commit();
        second.join();
        QVERIFY(!decidedWhileHeld);
        QVERIFY(secondDecided);
    }

    void oneMachineAtATime()
    {
        const QString a = QStringLiteral("0A-1B-2C-3D-4E-5F");
        const QString b = QStringLiteral("0A-1B-2C-3D-4E-60");
        QCOMPARE(count(a, Start), QStringLiteral("00"));
        QCOMPARE(count(a, Start + 240), QStringLiteral("00"));
        // Another machine (or one without an adapter) while the first counted within 5 minutes.
        QCOMPARE(count(b, Start + 240 + 299), QStringLiteral("17"));
        QCOMPARE(count(QString(), Start + 240 + 200), QStringLiteral("17"));
        // Refused counts do not hold the broadcast: 5 minutes after the last accepted one, it is free.
        QCOMPARE(count(b, Start + 240 + 300), QStringLiteral("00"));
        QCOMPARE(count(a, Start + 240 + 301), QStringLiteral("17"));
    }

    void invoiceCredit_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("percentual");
        QTest::addColumn<qint64>("valorMax");
        QTest::addColumn<qint64>("credit");
        QTest::newRow("5 % of 100,00") << qint64(10000) << qint64(50000) << qint64(1000000) << qint64(500);
        QTest::newRow("capped at 50,00") << qint64(200000) << qint64(50000) << qint64(500000) << qint64(5000);
        QTest::newRow("half a cent rounds up") << qint64(12345) << qint64(100000) << qint64(1000000) << qint64(1235);
        QTest::newRow("below half a cent rounds down")
            << qint64(12344) << qint64(100000) << qint64(1000000) << qint64(1234);
        QTest::newRow("7,5 % of 0,10") << qint64(10) << qint64(75000) << qint64(1000000) << qint64(1);
        QTest::newRow("0 %") << qint64(10000) << qint64(0) << qint64(1000000) << qint64(0);
        QTest::newRow("maximum with a fraction of a cent")
            << qint64(100000) << qint64(1000000) << qint64(12345) << qint64(123);
        QTest::newRow("largest value at 100 %")
            << qint64(99999999999) << qint64(1000000) << qint64(999999999999999) << qint64(99999999999);
    }

    void invoiceCredit()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, percentual);
        QFETCH(qint64, valorMax);
        QFETCH(qint64, credit);
        QCOMPARE(InvoiceCredit::cents(value, percentual, valorMax), credit);
    }
};

QTEST_GUILESS_MAIN(TestLedgerRules)
#include "test_ledger_rules.moc"
