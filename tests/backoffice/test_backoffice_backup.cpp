// A backup of the SQLite store taken while the back office answers logins and invoices, and
// the store restored from it.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/invoice_data_line.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

// One member and one partner carry the whole load. Both programs in the test see the same 40
// invoices, so the live and the restored statements can be compared line for line.
const QString Cpf = QStringLiteral("11144477735");
const QString Password = QStringLiteral("segredo1");
const QString Cnpj = QStringLiteral("11222333000181");
constexpr int Invoices = 40;

// The number is padded to nine digits and also sets the amount, so each invoice has its own value:
// invoice(7) has the number 000000007 and the amount 1007. The same number always gives the same
// number and amount, which lets the test submit an invoice a second time.
QStringList invoice(int number)
{
    return {BackOfficeRequests::header(QStringLiteral("0811")),
            InvoiceDataLine{Cpf, Cnpj, QStringLiteral("001"),
                            QString::number(number).rightJustified(9, QLatin1Char('0')),
                            QDateTime::currentDateTime().addDays(-1), 0, 1000 + number}
                .write()};
}

// Given to the live and to the restored back office alike, and far above the 40 invoices that the
// one member sends here.
const QStringList Limits{QStringLiteral("--invoices-per-day"), QStringLiteral("1000")};

} // namespace

class TestBackOfficeBackup : public QObject
{
    Q_OBJECT

    // Puts every invoice and as many logins; returns their base names.
    static QStringList putLoad(const QString& root)
    {
        // Two requests an invoice, so 80 names on success. An empty list therefore can only mean
        // that a put failed.
        QStringList bases;
        for (int i = 1; i <= Invoices; ++i) {
            // A login follows each invoice, so requests that write to the store are mixed with
            // logins while the backup runs.
            for (const QStringList& request : {invoice(i), BackOfficeRequests::login(Cpf, Password, false)}) {
                bases << BackOfficeRequests::newBaseName();
                if (!BackOfficeRequests::put(root, bases.last(), request))
                    return {};
            }
        }
        return bases;
    }

    // An empty answer counts as none, and the first one ends the wait. An empty list would pass,
    // which is why the caller checks the names first.
    static bool allAnswered(const QString& root, const QStringList& bases)
    {
        for (const QString& base : bases) {
            if (BackOfficeRequests::waitForAnswer(root, base).isEmpty())
                return false;
        }
        return true;
    }

    static QStringList statement()
    {
        // The e-mail and the phone have to match those the site stores for its members, or the
        // request is refused.
        return BackOfficeRequests::statement(QStringLiteral("0805"), Cpf, QStringLiteral("socio@example.com"),
                                             QStringLiteral("11"), QStringLiteral("987654321"));
    }

    // A statement's lines; the detail lines of one day come in the order their invoices came.
    static QList<QByteArray> sortedLines(const QByteArray& answer)
    {
        // Duplicates survive the sort, so an invoice credited twice would still make two
        // statements differ.
        QList<QByteArray> lines = answer.split('\n');
        std::sort(lines.begin(), lines.end());
        return lines;
    }

private Q_SLOTS:
    // The restored store answers the login, and once the invoices are submitted again (those
    // in the backup are credited already, the others now) its statement is the live store's:
    // the backup held whole invoices only (the same lines, whatever their order).
    void backupWhileServing()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        QVERIFY(site.addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        BackOfficeProcess live(site.root(), site.databaseUrl(), {Limits, QString(), {}});
        QVERIFY2(live.start(), qPrintable(live.output()));

        // This only puts the requests in the inbox and waits for no answer; the backup below
        // starts with the load still fresh. Waiting for the answers first would leave a back
        // office with nothing to do during the copy.
        const QStringList bases = putLoad(site.root());
        QVERIFY(!bases.isEmpty());
        const QString copy = site.filePath(QStringLiteral("copia.sqlite"));
        const BackOfficeProcess::Result backup = BackOfficeProcess::runAdmin(
            {QStringLiteral("backup"), QStringLiteral("--database"), site.databaseUrl(), QStringLiteral("--to"), copy});
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.output));
        QVERIFY2(allAnswered(site.root(), bases), qPrintable(live.output()));
        // Asked only after every invoice has its answer, so it covers all 40.
        const QByteArray liveStatement = BackOfficeRequests::ask(site.root(), statement());
        // Without this check two refusals could compare equal at the end.
        QVERIFY2(liveStatement.startsWith("00"), liveStatement.constData());
        QVERIFY(live.stop());

        struct stat info
        {};
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &info) == 0);
        // The mask drops the file type bits from st_mode. What remains must be read and write for
        // the owner alone.
        QCOMPARE(info.st_mode & 0777, 0600u);
        // The same command again: the target exists now, so it must fail and leave the first copy
        // as it is.
        const BackOfficeProcess::Result again = BackOfficeProcess::runAdmin(
            {QStringLiteral("backup"), QStringLiteral("--database"), site.databaseUrl(), QStringLiteral("--to"), copy});
        QVERIFY2(again.exitCode == 1 && again.output.contains(QStringLiteral("never replaces")),
                 qPrintable(again.output));

        // A second site with its own root, whose database is the copy. No member or partner is
        // added to it, so whatever it knows came from the backup.
        TestSite restored([&](TestSiteOptions& o) { o.databaseUrl = QStringLiteral("sqlite:") + copy; });
        BackOfficeProcess serving(restored.root(), restored.databaseUrl(), {Limits, QString(), {}});
        QVERIFY2(serving.start(), qPrintable(serving.output()));
        // Status 00, then the document padded to 14 digits: 00 and 00011144477735.
        QVERIFY(BackOfficeRequests::ask(restored.root(), BackOfficeRequests::login(Cpf, Password, false))
                    .startsWith("0000011144477735"));
        // Which invoices the copy already holds depends on timing, so all are sent and any answer
        // will do. The statement below decides whether each was credited once.
        for (int i = 1; i <= Invoices; ++i)
            QVERIFY(!BackOfficeRequests::ask(restored.root(), invoice(i)).isEmpty());
        QCOMPARE(sortedLines(BackOfficeRequests::ask(restored.root(), statement())), sortedLines(liveStatement));
        QVERIFY(serving.stop());
    }

    // Exit code 2 is for a kind of database this command does not copy, 1 for a SQLite store that
    // is not there.
    void refusals_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("postgresql") << "postgresql://zumlet@localhost/zumlet" << 2 << "pg_dump";
        QTest::newRow("no store") << "sqlite:/nonexistent/members.sqlite" << 1 << "there is no store";
    }

    void refusals()
    {
        QFETCH(QString, database);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestSite site;
        const BackOfficeProcess::Result result =
            BackOfficeProcess::runAdmin({QStringLiteral("backup"), QStringLiteral("--database"), database,
                                         QStringLiteral("--to"), site.filePath(QStringLiteral("copia.sqlite"))});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
        // A refused backup must not leave a file at the target, not even an empty one.
        QVERIFY(!QFile::exists(site.filePath(QStringLiteral("copia.sqlite"))));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeBackup)
#include "test_backoffice_backup.moc"
