// Registrations (0801 "I") against a real back office: limited per machine (the machine part of
// the request's name) and in all per hour, refused beyond with a message of the back office's
// own; "member list --since" shows them with their machine and "member remove" takes one away.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QByteArray Limited = "Limite de cadastros atingido. Tente novamente mais tarde ou fale com a associa\xe7\xe3o.";

// Valid CPFs that are not members yet.
const QStringList Documents{QStringLiteral("52998224725"), QStringLiteral("39053344705"),
                            QStringLiteral("22233344405"), QStringLiteral("12345678909"),
                            QStringLiteral("98765432100"), QStringLiteral("11122233396")};

} // namespace

class TestBackOfficeRegistrations : public QObject
{
    Q_OBJECT

private:
    // The answer's status and message to a registration of `document` from `machine` (14 characters).
    QByteArray registerFrom(const QString& machine, const QString& document)
    {
        const QString base = machine + BackOfficeRequests::newBaseName().mid(14);
        if (!BackOfficeRequests::put(m_site->root(), base, BackOfficeRequests::registration(document)))
            return QByteArray();
        const QList<QByteArray> lines = TestSite::lines(BackOfficeRequests::waitForAnswer(m_site->root(), base));
        return lines.value(0).left(2) + ' ' + lines.value(1);
    }
    QString admin(const QStringList& words, const QStringList& arguments, int expectedExit)
    {
        QString output;
        const int exit = m_site->admin(words, arguments, &output);
        return exit == expectedExit ? output : QStringLiteral("exit %1: %2").arg(exit).arg(output);
    }

    std::unique_ptr<TestSite> m_site;

private slots:
    void initTestCase()
    {
        m_site = std::make_unique<TestSite>([&](TestSiteOptions& o) {
            o.ftp = false;
            o.backOfficeArguments = {QStringLiteral("--registrations-per-machine"), QStringLiteral("3"),
                                     QStringLiteral("--registrations-per-hour"), QStringLiteral("5")};
        });
        QVERIFY2(m_site->startBackOffice(), qPrintable(m_site->errorString()));
    }

    void cleanupTestCase()
    {
        if (m_site && m_site->hasBackOffice())
            QVERIFY2(m_site->backOffice().stop(), qPrintable(m_site->backOffice().output()));
    }

    void registrationsAreLimitedPerMachineAndInAll()
    {
        const QString one = QStringLiteral("0A-1B-2C-3D-4E");
        const QString two = QStringLiteral("00-00-00-00-00");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(registerFrom(one, Documents[i]), QByteArray("00 "));
        QCOMPARE(registerFrom(one, Documents[3]), "08 " + Limited);
        QCOMPARE(admin({"member", "show"}, {"--cpfcnpj", Documents[3]}, 1).contains("there is no member"), true);
        // Another machine still may, until the total of the hour.
        QCOMPARE(registerFrom(two, Documents[3]), QByteArray("00 "));
        QCOMPARE(registerFrom(two, Documents[4]), QByteArray("00 "));
        QCOMPARE(registerFrom(QStringLiteral("FF-FF-FF-FF-FF"), Documents[5]), "08 " + Limited);
        // A document registered already is told so, as before.
        QCOMPARE(registerFrom(two, Documents[0]).left(2), QByteArray("03"));
    }

    void theAssociationListsAndRemovesRegistrations()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        const QString listed = admin({"member", "list"}, {"--since", today}, 0);
        QVERIFY2(listed.startsWith(QStringLiteral("5 registration(s) since %1\n").arg(today)), qPrintable(listed));
        QCOMPARE(listed.count(QStringLiteral("machine 0A-1B-2C-3D-4E  Ana Souza <ana@example.org>")), 3);
        QCOMPARE(listed.count(QStringLiteral("machine 00-00-00-00-00")), 2);
        QVERIFY2(listed.contains(QStringLiteral("00052998224725")), qPrintable(listed));
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(admin({"member", "list"}, {"--since", tomorrow}, 0).trimmed(),
                 QStringLiteral("0 registration(s) since %1").arg(tomorrow));
        QVERIFY(admin({"member", "list"}, {"--since", "2024"}, 2).contains("--since must be a day"));

        QVERIFY(admin({"member", "remove"}, {"--cpfcnpj", Documents[0]}, 0).contains("removed"));
        QVERIFY(admin({"member", "show"}, {"--cpfcnpj", Documents[0]}, 1).contains("there is no member"));
        QVERIFY(!admin({"member", "list"}, {"--since", today}, 0).contains(QStringLiteral("00052998224725")));
        QVERIFY(admin({"member", "remove"}, {"--cpfcnpj", Documents[0]}, 1).contains("there is no member"));
        // The removed one leaves room in the hour, and its owner can register it.
        QCOMPARE(registerFrom(QStringLiteral("12-34-56-78-9A"), Documents[0]), QByteArray("00 "));

        // A member with money in the ledger stays.
        QCOMPARE(m_site->admin({"ledger", "add"}, {"--cpfcnpj", Documents[1], "--kind", "bonus", "--amount", "1"}), 0);
        QVERIFY(admin({"member", "remove"}, {"--cpfcnpj", Documents[1]}, 1).contains("ledger"));
        QVERIFY(admin({"member", "show"}, {"--cpfcnpj", Documents[1]}, 0).contains("nome: Ana Souza"));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeRegistrations)
#include "test_backoffice_registrations.moc"
