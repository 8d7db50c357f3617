// What a stranger can make the back office store, and how long it keeps it: invoices in a
// member's name (value, a day's limit, series and number compared as numbers), a statement
// larger than the program takes, and the records and files that housekeeping removes or folds.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/answer_limits.h"
#include "exchange/invoice_data_line.h"
#include "exchange/statement_request_line.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <utime.h>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Cnpj = QStringLiteral("11222333000181");

// Builds the two lines of an 0811 request, the header and a data line, for the one member and
// partner these tests use. The invoice is dated one day before the clock; series, number and value
// are what a test varies.
QStringList invoice(const QString& series, const QString& number, qint64 valueCents)
{
    return {
        BackOfficeRequests::header(QStringLiteral("0811")),
        InvoiceDataLine{Cpf, Cnpj, series, number, QDateTime::currentDateTime().addDays(-1), 0, valueCents}.write()};
}

// Sends the lines under a new base name and waits until the answer of that name comes or the time
// runs out. When the request cannot be placed the result is empty, which makes the caller's
// comparison fail, as no expected answer is empty.
QByteArray ask(const TestSite& site, const QStringList& lines, int timeoutMs = 15000)
{
    const QString base = BackOfficeRequests::newBaseName();
    if (!BackOfficeRequests::put(site.root(), base, lines))
        return QByteArray();
    return BackOfficeRequests::waitForAnswer(site.root(), base, timeoutMs);
}

// The message is the second line, after the status line. value(1) gives an empty array when there
// is no such line, so a lost answer shows up as a failed comparison and not as an index out of
// range.
QByteArray messageOf(const QByteArray& answer)
{
    return TestSite::lines(answer).value(1);
}

// Sets access and modification time to the given number of seconds ago. A failing QCOMPARE marks
// the test as failed but returns from this helper alone, so the caller's loop goes on.
void backdate(const QString& path, qint64 seconds)
{
    const time_t then = time(nullptr) - seconds;
    const utimbuf times{then, then};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

// Every test has its own TestSite, so no count, limit or stored row carries over from one to the
// next. Each fills the database before the back office starts, then judges it by its answers, by
// the tables or by the admin command.
class TestBackOfficeLimits : public QObject
{
    Q_OBJECT

private slots:
    void invoicesInAMembersName()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(site.addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        // Stored before series and number had to be digits: one purchase, three rows.
        for (const QString& series : {QStringLiteral("001"), QStringLiteral("+01"), QStringLiteral("1.0")})
            QVERIFY(site.sqliteExec(QStringLiteral("INSERT INTO invoices VALUES (?, ?, '000004242', ?, "
                                                   "'20261201120000', 0, 1000, 100, '20261201')"),
                                    {Cnpj, series, QStringLiteral("000") + Cpf}));
        QVERIFY(site.sqliteExec(QStringLiteral("INSERT INTO invoices VALUES (?, '7', '77', ?, '20261201120000', 0,"
                                               " 1000, 100, '20261201')"),
                                {Cnpj, QStringLiteral("000") + Cpf}));
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        QCOMPARE(messageOf(ask(site, invoice(QStringLiteral("001"), QStringLiteral("000000001"), 0))),
                 QByteArray("O valor da nota deve ser maior que zero."));
        // A stored series "7" and number "77" are the invoice 007/000000077.
        QCOMPARE(messageOf(ask(site, invoice(QStringLiteral("007"), QStringLiteral("000000077"), 100))),
                 QByteArray("Esta nota j\xe1 foi informada."));
        QVERIFY(backOffice.stop());

        QString output;
        QCOMPARE(site.admin({QStringLiteral("ledger"), QStringLiteral("duplicates")}, {}, &output), 0);
        // The three seeded rows share emitter and number and differ in the spelling of the series:
        // 001, +01 and 1.0 all count as 1, so the report has one invoice and not three.
        QVERIFY2(output.startsWith(QLatin1String("1 invoice(s) stored more than once\n"
                                                 "emitter 11222333000181, series 1, number 4242:")),
                 qPrintable(output));
        for (const QString& series : {QStringLiteral("001"), QStringLiteral("+01"), QStringLiteral("1.0")})
            QVERIFY2(output.contains(QStringLiteral("series \"%1\" number \"000004242\"").arg(series)),
                     qPrintable(output));
        // 7/77 still has a single row, since the request for 007/000000077 was refused above, so
        // it must not be reported.
        QVERIFY2(!output.contains(QLatin1String("\"77\"")), qPrintable(output));
    }

    void aMembersInvoicesOfADayAreLimited()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(site.addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        // Started directly and not through site.startBackOffice(), with a limit of 2 that three
        // requests can go past.
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(),
                                     {{QStringLiteral("--invoices-per-day"), QStringLiteral("2")}, {}, {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
        QVERIFY(ask(site, invoice(QStringLiteral("001"), QStringLiteral("000000002"), 100)).startsWith("00"));
        QVERIFY(ask(site, invoice(QStringLiteral("001"), QStringLiteral("000000003"), 100)).startsWith("00"));
        // The numbers 2, 3 and 4 differ, so the third request is refused for the day's count and
        // not as a duplicate. The refused invoice must leave no row behind, hence the count of 2
        // below.
        QCOMPARE(messageOf(ask(site, invoice(QStringLiteral("001"), QStringLiteral("000000004"), 100))),
                 QByteArray("Limite de 2 notas por dia atingido para este cadastro. Tente novamente amanh\xe3."));
        QVERIFY(backOffice.stop());
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM invoices")).toInt(), 2);
    }

    void aStatementFitsTheProgramsLimit()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        // More entries than 8 MiB of detail lines hold, all in one day of the period.
        const int entries = 160000;
        // One statement makes all the rows: n counts from 1 up to the first bound value, and the
        // second is the document. The number in the description gives each entry's place in the
        // order, which the checks on the first and last detail line rely on.
        QVERIFY(site.sqliteExec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                           " INSERT INTO ledger_entries (cpfcnpj, kind, amount_cents, entry_day, description)"
                           " SELECT ?, 'credit', 100, '20261201', 'Nota ' || i FROM n"),
            {entries, QStringLiteral("000") + Cpf}));
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        const StatementRequestLine request{QDate(2026, 11, 1),  QDate(2026, 12, 31),  Cpf,
                                           "socio@example.com", QStringLiteral("11"), "987654321"};
        const QByteArray answer =
            ask(site, {BackOfficeRequests::header(QStringLiteral("0805")), request.write()}, 120000);
        QVERIFY2(answer.startsWith("0000011144477735"), answer.left(200).constData());
        QVERIFY2(answer.size() <= LimiteResposta, qPrintable(QString::number(answer.size())));
        const QList<QByteArray> lines = TestSite::lines(answer);
        // The summary covers every entry; the details are the newest that fit, in order.
        QVERIFY2(lines.value(1).startsWith("R;16000000;0;0;16000000;"), lines.value(1).constData());
        const qsizetype details = lines.size() - 2;
        // 8 MiB shared by 160000 entries is about 52 bytes each, so longer lines cannot all fit.
        // The lower bound catches an answer cut far shorter than the limit asks.
        QVERIFY(details > 100000 && details < entries);
        QVERIFY2(lines.last().contains("Nota 160000 "), lines.last().constData());
        // With 120000 details, say, the first must be entry 160000 - 120000 + 1 = 40001. The space
        // after the number keeps a longer number with the same start from matching.
        QVERIFY2(lines.value(2).contains("Nota " + QByteArray::number(entries - details + 1) + ' '),
                 lines.value(2).constData());
        QVERIFY(backOffice.stop());
    }

    void housekeepingRemovesAndFolds()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString document = QStringLiteral("000") + Cpf;
        QVERIFY(site.sqliteExec(QStringLiteral("INSERT INTO password_resets VALUES (?, ?), (?, ?)"),
                                {document, now - 2 * 86400, document, now}));
        // Three counts two days ago, one ten minutes ago, one now (inside the 5-minute window).
        const QList<qint64> counts{now - 2 * 86400, now - 2 * 86400 + 1, now - 2 * 86400 + 2, now - 600, now};
        for (const qint64 at : counts)
            QVERIFY(site.sqliteExec(QStringLiteral("INSERT INTO access_counts VALUES (?, 'AA', ?)"), {document, at}));
        const QString outbox = BackOfficeRequests::outbox(site.root());
        QVERIFY(QDir().mkpath(outbox) && QDir().mkpath(BackOfficeRequests::inbox(site.root())));
        const QStringList uncollected{outbox + QStringLiteral("/old.rsp"), outbox + QStringLiteral("/old.png")};
        const QString fresh = outbox + QStringLiteral("/fresh.rsp");
        for (const QString& path : uncollected + QStringList{fresh}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Two minutes is old enough for housekeeping to take both an answer and a photo; the fresh
        // file keeps its present time.
        for (const QString& path : uncollected)
            backdate(path, 2 * 60);

        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        for (const QString& path : uncollected)
            QTRY_VERIFY2(!QFile::exists(path), qPrintable(path));
        // Checked after the old files are gone, so a removal pass has run and has passed this file
        // over.
        QVERIFY(QFile::exists(fresh));
        QTRY_COMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM password_resets")).toInt(), 1);
        // Of the five rows the one stamped now is left; the other four are folded into totals by
        // day, which the admin command shows below.
        QTRY_COMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM access_counts")).toInt(), 1);

        QString output;
        QCOMPARE(site.admin({QStringLiteral("accesses"), QStringLiteral("show")}, {QStringLiteral("--cpfcnpj"), Cpf},
                            &output),
                 0);
        // The days are taken from the timestamps and not from today's date, as ten minutes ago is
        // yesterday just after midnight.
        const QString twoDaysAgo =
            QDateTime::fromSecsSinceEpoch(now - 2 * 86400).toString(QStringLiteral("yyyy-MM-dd"));
        const QString tenMinutesAgo = QDateTime::fromSecsSinceEpoch(now - 600).toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY2(output.startsWith(QLatin1String("1 access count(s)")), qPrintable(output));
        // Newest day first: the count from ten minutes ago makes 1, and the three from two days
        // ago, one second apart, make 3.
        QVERIFY2(output.contains(
                     QStringLiteral("\n2 day(s) of earlier counts\n%1  1\n%2  3").arg(tenMinutesAgo, twoDaysAgo)),
                 qPrintable(output));
        QVERIFY(backOffice.stop());
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeLimits)
#include "test_backoffice_limits.moc"
