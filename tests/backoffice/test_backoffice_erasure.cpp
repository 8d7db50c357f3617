// A member's data at the command line beside a serving back office: "member export" prints it,
// "member erase" clears it and closes the login for the real back office, and "audit show"
// lists each change with the system user who made it.
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/test_site.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Padded = QStringLiteral("00011144477735");
const QString Password = QStringLiteral("segredo1");

QJsonObject exported(const TestSite& site)
{
    QString output;
    if (site.admin({QStringLiteral("member"), QStringLiteral("export")}, {QStringLiteral("--cpfcnpj"), Cpf}, &output)
        != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(output.toUtf8()).object();
}

} // namespace

class TestBackOfficeErasure : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSite> m_site;

    QByteArray answerTo(const QStringList& request) { return BackOfficeRequests::ask(m_site->root(), request); }

private slots:
    void initTestCase()
    {
        m_site = std::make_unique<TestSite>([](TestSiteOptions& o) { o.ftp = false; });
        QVERIFY2(m_site->start(), qPrintable(m_site->errorString()));
        QVERIFY(m_site->addMember(Cpf, Password, QStringLiteral("Ana Souza")));
        QCOMPARE(m_site->adminFailure({QStringLiteral("ledger"), QStringLiteral("add")},
                                      {QStringLiteral("--cpfcnpj"), Cpf, QStringLiteral("--kind"),
                                       QStringLiteral("credit"), QStringLiteral("--amount"), QStringLiteral("25")}),
                 QString());
    }

    void exportPrintsTheMembersData()
    {
        const QJsonObject json = exported(*m_site);
        const QJsonObject member = json.value(QStringLiteral("member")).toObject();
        QCOMPARE(member.value(QStringLiteral("name")).toString(), QStringLiteral("Ana Souza"));
        QCOMPARE(member.value(QStringLiteral("email")).toString(), QStringLiteral("socio@example.com"));
        QCOMPARE(member.value(QStringLiteral("city")).toString(), QStringLiteral("São Paulo"));
        QCOMPARE(json.value(QStringLiteral("ledger")).toArray().first().toObject().value(QStringLiteral("amount")),
                 QStringLiteral("25.00"));
        QString output;
        QCOMPARE(m_site->admin({QStringLiteral("member"), QStringLiteral("export")}, {QStringLiteral("--cpfcnpj"), Cpf},
                               &output),
                 0);
        QVERIFY(!output.contains(QLatin1String("argon2")));
    }

    void wrongDocumentsAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        for (const QString& word : {QStringLiteral("export"), QStringLiteral("erase")}) {
            const QStringList words{QStringLiteral("member"), word};
            QTest::addRow("%s without a document", qPrintable(word)) << words << QStringList() << 2;
            QTest::addRow("%s of a formatted document", qPrintable(word))
                << words << QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("111.444.777-35")} << 2;
            QTest::addRow("%s of a stranger", qPrintable(word))
                << words << QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("52998224725")} << 1;
        }
    }

    void wrongDocumentsAreUsageErrors()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QCOMPARE(m_site->runAdmin(words, arguments).exitCode, exitCode);
    }

    void erasureClosesTheLoginAndKeepsTheLedger()
    {
        const QByteArray before = answerTo(BackOfficeRequests::login(Cpf, Password, false));
        QVERIFY2(before.startsWith("00"), before.constData());

        QString output;
        QCOMPARE(m_site->admin({QStringLiteral("member"), QStringLiteral("erase")}, {QStringLiteral("--cpfcnpj"), Cpf},
                               &output),
                 0);
        QCOMPARE(
            output.trimmed(),
            QStringLiteral("personal data of member 00011144477735 erased, login closed; ledger and invoices kept"));

        // The real back office refuses the old password, and the old contact cannot set a new one.
        const QByteArray after = answerTo(BackOfficeRequests::login(Cpf, Password, false));
        QVERIFY2(!after.isEmpty() && !after.startsWith("00"), after.constData());
        const QByteArray reset =
            answerTo(BackOfficeRequests::passwordSetting(Cpf, QStringLiteral("socio@example.com"), QStringLiteral("11"),
                                                         QStringLiteral("987654321"), QStringLiteral("novo1234")));
        QVERIFY2(!reset.isEmpty() && !reset.startsWith("00"), reset.constData());

        const QJsonObject json = exported(*m_site);
        const QJsonObject member = json.value(QStringLiteral("member")).toObject();
        QCOMPARE(member.value(QStringLiteral("login_closed")).toBool(), true);
        for (const char* field : {"name", "email", "birth_date", "postal_code", "city", "district", "phone"})
            QCOMPARE(member.value(QLatin1String(field)).toString(), QString());
        QCOMPARE(json.value(QStringLiteral("ledger")).toArray().size(), 1);
        QVERIFY(m_site->admin({QStringLiteral("ledger"), QStringLiteral("show")}, {QStringLiteral("--cpfcnpj"), Cpf},
                              &output)
                == 0);
        QVERIFY2(output.contains(QLatin1String("25")), qPrintable(output));

        const BackOfficeProcess::Result again =
            m_site->runAdmin({QStringLiteral("member"), QStringLiteral("erase")}, {QStringLiteral("--cpfcnpj"), Cpf});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.output.contains(QLatin1String("erased already")), qPrintable(again.output));
    }

    void auditShowListsEveryChangeWithItsUser()
    {
        const QString text = m_site->filePath(QStringLiteral("infotv.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Bem-vindo\r\n") > 0);
        file.close();
        QCOMPARE(m_site->adminFailure({QStringLiteral("publish")}, {QStringLiteral("--root"), m_site->root(), text}),
                 QString());

        QString output;
        QCOMPARE(m_site->admin({QStringLiteral("audit"), QStringLiteral("show")}, {}, &output), 0);
        const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
        const passwd* user = getpwuid(geteuid());
        const QString who = QStringLiteral("linha de comando (%1)").arg(QString::fromLocal8Bit(user->pw_name));
        QStringList actions;
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields[1], who);
            QVERIFY2(fields[0].endsWith(QLatin1Char('Z')), qPrintable(fields[0]));
            actions << fields[2];
        }
        // Newest first; reading the data is recorded too.
        QCOMPARE(actions.first(), QStringLiteral("publish"));
        for (const char* action : {"member add", "ledger add", "member export", "member erase"})
            QVERIFY2(actions.contains(QLatin1String(action)), qPrintable(output));
        QVERIFY(!output.contains(QLatin1String("argon2")));
        QVERIFY(!output.contains(QLatin1String("Ana Souza")));
        QCOMPARE(m_site
                     ->runAdmin({QStringLiteral("audit"), QStringLiteral("show")},
                                {QStringLiteral("--limit"), QStringLiteral("0")})
                     .exitCode,
                 2);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeErasure)
#include "test_backoffice_erasure.moc"
