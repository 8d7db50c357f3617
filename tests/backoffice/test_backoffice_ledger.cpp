// The ledger's requests (0805, 0809, 0811, 0812) put straight into a real back office's inbox:
// a request seen again is answered again and applied once, malformed lines are refused to their
// sender, the invoice age limit is a setting, and the ledger's admin commands check their values.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/access_count_line.h"
#include "exchange/invoice_data_line.h"
#include "exchange/statement_request_line.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Eleven digits here, but answers carry the document with 14, as 00011144477735.
const QString Cpf = QStringLiteral("11144477735");
const QString Cnpj = QStringLiteral("11222333000181");

// A complete 0811 request: the header at index 0, the invoice at index 1, which the malformed rows
// pick out with value(1). The value is in cents, so 12345 stands for 123,45. Tests use different
// numbers so that one invoice is not taken for another.
QStringList invoice(const QString& number, const QDateTime& emitted, qint64 valueCents)
{
    return {BackOfficeRequests::header(QStringLiteral("0811")),
            InvoiceDataLine{Cpf, Cnpj, QStringLiteral("001"), number, emitted, 0, valueCents}.write()};
}

QStringList accessCount(const QString& machine)
{
    return {BackOfficeRequests::header(QStringLiteral("0812")), AccessCountLine{Cpf, machine}.write()};
}

} // namespace

// One site and one back office serve all the tests, so what a test credits stays for those after
// it. Qt Test runs the slots in the order they are declared, and aRequestSeenAgainIsAppliedOnce()
// depends on it: it expects a balance of exactly 12,35, and theAgeLimitIsASetting() has a further
// invoice accepted. A new test that writes to this member's ledger belongs after it.
class TestBackOfficeLedger : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSite> m_site;

    // The default base name is evaluated anew at each call, so a plain ask() is a new request;
    // passing a base name repeats one. An upload that fails gives an empty answer, which fails the
    // caller's comparison.
    QByteArray ask(const QStringList& lines, const QString& base = BackOfficeRequests::newBaseName())
    {
        if (!BackOfficeRequests::put(m_site->root(), base, lines))
            return QByteArray();
        return BackOfficeRequests::waitForAnswer(m_site->root(), base);
    }

    // Runs an admin command for the shared member and returns only its output. The exit code is
    // dropped, so a failing command shows up through the text the caller looks for.
    QString show(const QStringList& words, const QStringList& arguments = {})
    {
        QString output;
        m_site->admin(words, QStringList{QStringLiteral("--cpfcnpj"), Cpf} + arguments, &output);
        return output;
    }

private slots:
    void initTestCase()
    {
        m_site = std::make_unique<TestSite>([&](TestSiteOptions& o) {
            o.ftp = false;
            o.backOfficeArguments = {QStringLiteral("--invoice-max-age-days"), QStringLiteral("30")};
        });
        QVERIFY(m_site->addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(m_site->addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        QVERIFY2(m_site->startBackOffice(), qPrintable(m_site->errorString()));
    }

    void cleanupTestCase()
    {
        // Guarded because Qt Test also calls this after a failed initTestCase(), when the site or
        // its back office may not be there.
        if (m_site && m_site->hasBackOffice())
            QVERIFY2(m_site->backOffice().stop(), qPrintable(m_site->backOffice().output()));
    }

    void aRequestSeenAgainIsAppliedOnce()
    {
        const QString base = BackOfficeRequests::newBaseName();
        // Built once, outside the loop: the emission time comes from the clock, and building it
        // again each round could change the bytes of what must be the same request.
        const QStringList request =
            invoice(QStringLiteral("000000001"), QDateTime::currentDateTime().addDays(-1), 12345);
        const QString answerPath =
            BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + base + QStringLiteral(".rsp");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ask(request, base), QByteArray("0000011144477735010400\r\n"));
            // Removing the answer makes the next round wait for a newly written file instead of
            // reading the old one, and the check on remove() confirms that there was a file.
            QVERIFY(QFile::remove(answerPath));
        }
        const QString countBase = BackOfficeRequests::newBaseName();
        const QStringList count = accessCount(QStringLiteral("0A-1B-2C-3D-4E-5F"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(ask(count, countBase).startsWith("0000011144477735"));
            QVERIFY(QFile::remove(BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + countBase
                                  + QStringLiteral(".rsp")));
        }
        // 10 % of 123,45 is 12,345: rounded half up, one credit.
        const QString ledger = show({QStringLiteral("ledger"), QStringLiteral("show")});
        // 1234,5 cents become 1235. Had each of the three uploads been credited, the sum would be
        // 37,05.
        QVERIFY2(ledger.contains(QStringLiteral("credits 12,35, bonus 0,00, uses 0,00, balance 12,35")),
                 qPrintable(ledger));
        QCOMPARE(ledger.count(QStringLiteral("Nota Padaria")), 1);
        QVERIFY(
            show({QStringLiteral("accesses"), QStringLiteral("show")}).startsWith(QLatin1String("1 access count(s)")));
    }

    void theAgeLimitIsASetting()
    {
        // 29 and 31 days lie a day on either side of the limit of 30 set in initTestCase(), so the
        // seconds that pass during the test cannot tip the result.
        QVERIFY(ask(invoice(QStringLiteral("000000002"), QDateTime::currentDateTime().addDays(-29), 100))
                    .startsWith("0000011144477735"));
        const QByteArray old =
            ask(invoice(QStringLiteral("000000003"), QDateTime::currentDateTime().addDays(-31), 100));
        // The text is on the second line, after the status line, and is Latin-1: \xe1 is one byte,
        // where UTF-8 would need two. value(1) gives an empty array instead of failing when that
        // line is absent.
        QCOMPARE(TestSite::lines(old).value(1), QByteArray("A nota foi emitida h\xe1 mais de 30 dias."));
    }

    void malformedLinesAreRefusedToTheirSender_data()
    {
        QTest::addColumn<QStringList>("request");
        // A well-formed line that the rows below spoil in one respect each, so that a refusal can
        // be put down to that one fault.
        const StatementRequestLine statement{QDate(2024, 1, 1), QDate(2024, 12, 31), Cpf, "a@b", "11", "987654321"};
        // Overwrites the two day digits of the first date: 20240101 becomes 20240132.
        QTest::newRow("statement with a bad day")
            << QStringList{BackOfficeRequests::header("0805"), QString(statement.write()).replace(6, 2, "32")};
        // Both lines are well formed; only their number is wrong.
        QTest::newRow("uses with two lines")
            << QStringList{BackOfficeRequests::header("0809"), statement.write(), statement.write()};
        // Loses just its last character. It is dated now, so the age limit cannot be what refuses
        // it.
        QTest::newRow("invoice cut short")
            << QStringList{BackOfficeRequests::header("0811"),
                           invoice(QStringLiteral("000000004"), QDateTime::currentDateTime(), 100).value(1).chopped(1)};
        QTest::newRow("count with a control character")
            << QStringList{BackOfficeRequests::header("0812"), accessCount(QStringLiteral("AB\tCD")).value(1)};
    }

    void malformedLinesAreRefusedToTheirSender()
    {
        QFETCH(QStringList, request);
        const QByteArray answer = ask(request);
        // The refusal starts with 91 instead of 00 but still carries the sender's document, so the
        // back office has to read that even from a line it rejects. The whole answer is compared,
        // in Latin-1 and with its line ends.
        QCOMPARE(answer, QByteArray("9100011144477735010400\r\nRequisi\xe7\xe3o inv\xe1lida.\r\n"));
    }

    // The message column is a fragment, matched with contains(). Exit code 2 goes with refused
    // values and 0 with success; a member that does not exist gives 1, as
    // ledgerCommandsNeedAMember() checks.
    void adminCommandsCheckTheirValues_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList add{QStringLiteral("ledger"), QStringLiteral("add")};
        QTest::newRow("unknown kind") << add << QStringList{"--kind", "gift", "--amount", "1"} << 2 << "--kind must be";
        QTest::newRow("zero amount") << add << QStringList{"--kind", "use", "--amount", "0"} << 2 << "--amount must be";
        // One cent above the largest amount allowed, which makes it the nearest refused value.
        QTest::newRow("above 999.999,99")
            << add << QStringList{"--kind", "credit", "--amount", "1000000"} << 2 << "--amount must be";
        QTest::newRow("three decimals") << add << QStringList{"--kind", "use", "--amount", "1.234"} << 2
                                        << "--amount must be";
        QTest::newRow("bad day") << add << QStringList{"--kind", "bonus", "--amount", "1", "--day", "20241301"} << 2
                                 << "--day must be a day";
        QTest::newRow("semicolon") << add << QStringList{"--kind", "bonus", "--amount", "1", "--description", "a;b"}
                                   << 2 << "description";
        QTest::newRow("show, bad day") << QStringList{"ledger", "show"} << QStringList{"--from", "2024"} << 2
                                       << "--from must be a day";
        QTest::newRow("empty status") << QStringList{"member", "status"} << QStringList{"--status", ""} << 2
                                      << "--status must not be empty";
        // The one row that succeeds: without --status the command only shows the status. It needs
        // the shared member's status to be still 0, so no earlier test may change it.
        QTest::newRow("status shown") << QStringList{"member", "status"} << QStringList{} << 0
                                      << "status 0 (in good standing)";
        QTest::newRow("bad limit") << QStringList{"accesses", "show"} << QStringList{"--limit", "0"} << 2
                                   << "--limit must be";
    }

    void adminCommandsCheckTheirValues()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QString output;
        QCOMPARE(m_site->admin(words, QStringList{QStringLiteral("--cpfcnpj"), Cpf} + arguments, &output), exitCode);
        QVERIFY2(output.contains(message), qPrintable(output));
    }

    void ledgerCommandsNeedAMember()
    {
        QString output;
        // Calls admin() directly because show() would put the shared member's document in front.
        // The other values are well formed, so the exit code is 1 for the missing member and not 2
        // for a bad value. The message names the document padded to 14 digits.
        QCOMPARE(
            m_site->admin({"ledger", "add"}, {"--cpfcnpj", "52998224725", "--kind", "bonus", "--amount", "1"}, &output),
            1);
        QVERIFY2(output.contains("there is no member with the document 00052998224725"), qPrintable(output));
        QCOMPARE(m_site->admin({"member", "status"}, {"--cpfcnpj", "52998224725", "--status", "1"}, &output), 1);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeLedger)
#include "test_backoffice_ledger.moc"
