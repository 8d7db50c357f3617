// Statements with values on both stores, as the repositories run them: the same statement again
// with other values, values that need quoting (quotes, backslashes, question marks, bytes that
// are not text, nulls), and statements first run in a transaction that was rolled back or made
// to fail. On PostgreSQL a statement is prepared once per connection and kept, so these are the
// cases where a kept statement could answer for old values or be lost with its transaction.
#include "backoffice/store.h"
#include "backoffice/store_transaction.h"
#include "tests/support/open_store.h"
#include "tests/support/postgres_server.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Insert = QStringLiteral("INSERT INTO kept (k, label, data) VALUES (?, ?, ?)");
const QString Select = QStringLiteral("SELECT label, data FROM kept WHERE k = ?");

} // namespace

class TestBackOfficeStatements : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PostgresServer> m_postgres;
    int m_databases = 0;

    // A fresh store of the current row with the table "kept"; nullptr after a skip.
    std::unique_ptr<Store> store()
    {
        QFETCH(QString, kind);
        QString url = QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("s%1.sqlite").arg(++m_databases));
        if (kind == QLatin1String("postgresql")) {
            if (!m_postgres)
                return nullptr;
            const QString database = QStringLiteral("statements%1").arg(++m_databases);
            if (!m_postgres->createDatabase(database))
                return nullptr;
            url = m_postgres->url(database);
        }
        std::unique_ptr<Store> s = OpenStore(url);
        if (s) {
            const QString blob = s->isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
            s->run(QStringLiteral("CREATE TABLE kept (k BIGINT PRIMARY KEY, label TEXT, data %1)").arg(blob));
        }
        return s;
    }

    static void addStoreRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

private slots:
    void initTestCase()
    {
        if (!PostgresServer::binariesPresent())
            return;
        m_postgres = std::make_unique<PostgresServer>();
        QString error;
        QVERIFY2(m_postgres->start(&error), qPrintable(error));
    }

    void sameStatementAnswersForItsValues_data() { addStoreRows(); }

    void sameStatementAnswersForItsValues()
    {
        const std::unique_ptr<Store> s = store();
        if (!s)
            QSKIP("PostgreSQL 15 server binaries are not installed");
        // Nulls are bound as null values of their type, as the journal binds them.
        struct Row
        {
            qint64 key;
            QVariant label;
            QVariant data;
        };
        const QList<Row> rows = {
            {1, QStringLiteral("plain"), QByteArray("abc")},
            {2, QStringLiteral("it's a quote ' and ''two''"), QByteArray("\\x00\\\\", 6)},
            {3, QStringLiteral("what? $1 ?"), QByteArray("\x00\x01\xff'\\", 5)},
            {4, QStringLiteral("Jos\u00e9 Concei\u00e7\u00e3o \\ backslash"),
             QVariant(QMetaType::fromType<QByteArray>())},
            {5, QVariant(QMetaType::fromType<QString>()), QByteArray("d")},
        };
        for (const Row& row : rows)
            s->run(Insert, {row.key, row.label, row.data});
        // Each key in turn, twice over: a kept statement reads with the values of this run.
        for (int round = 0; round < 2; ++round) {
            for (const Row& row : rows) {
                QSqlQuery query = s->run(Select, {row.key});
                QVERIFY2(query.next(), qPrintable(QString::number(row.key)));
                QCOMPARE(query.isNull(0), row.label.isNull());
                QCOMPARE(query.value(0).toString(), row.label.toString());
                QCOMPARE(query.isNull(1), row.data.isNull());
                QCOMPARE(query.value(1).toByteArray(), row.data.toByteArray());
                QVERIFY(!query.next());
            }
        }
        QVERIFY(!s->run(Select, {qint64(99)}).next());
        // A question mark inside a literal is text, not a value.
        QSqlQuery literal = s->run(QStringLiteral("SELECT label || '?' FROM kept WHERE k = ?"), {qint64(1)});
        QVERIFY(literal.next());
        QCOMPARE(literal.value(0).toString(), QStringLiteral("plain?"));
    }

    void statementsOutliveTheirTransaction_data() { addStoreRows(); }

    // First run inside a transaction that is rolled back, or that a failing statement aborted:
    // the statement still runs afterwards, and what was rolled back is gone.
    void statementsOutliveTheirTransaction()
    {
        const std::unique_ptr<Store> s = store();
        if (!s)
            QSKIP("PostgreSQL 15 server binaries are not installed");
        {
            StoreTransaction transaction(*s);
            s->run(Insert, {qint64(1), QStringLiteral("rolled back"), QByteArray("x")});
            QVERIFY(s->run(Select, {qint64(1)}).next());
        }
        QVERIFY(!s->run(Select, {qint64(1)}).next());
        s->run(Insert, {qint64(1), QStringLiteral("kept"), QByteArray("y")});
        {
            StoreTransaction transaction(*s);
            bool failed = false;
            try {
                s->run(Insert, {qint64(1), QStringLiteral("twice"), QByteArray("z")});
            } catch (const StoreError&) {
                failed = true;
            }
            QVERIFY(failed);
        }
        QSqlQuery query = s->run(Select, {qint64(1)});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("kept"));
        s->run(Insert, {qint64(2), QStringLiteral("after"), QByteArray("w")});
        QVERIFY(s->run(Select, {qint64(2)}).next());
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeStatements)
#include "test_backoffice_statements.moc"
