// The order and the fate of claimed requests: one worker per claimed file, the oldest first
// unless there is a backlog and then the freshest first, old requests set aside, and a log line for every entry that cannot be taken.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Password = QStringLiteral("segredo1");

QString answerPath(const TestSite& site, const QString& base)
{
    return BackOfficeRequests::outbox(site.root()) + QLatin1Char('/') + base + QStringLiteral(".rsp");
}

int entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
}

// A distinct 14-digit document that is nobody's, for request number `i`.
QString strangerDocument(int i)
{
    return QStringLiteral("9%1").arg(i, 13, 10, QLatin1Char('0'));
}

} // namespace

class TestBackOfficeQueue : public QObject
{
    Q_OBJECT

private slots:
    void resubmittedNamesReachOneWorker()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(),
                                     {{QStringLiteral("--workers"), QStringLiteral("8")}, QString(), {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        // The same names with the same bytes, put again and again whatever their state: each
        // is answered once and then from the journal, and a name is claimed again while its
        // previous claim is being finished.
        QHash<QString, QByteArray> requests;
        for (int i = 0; i < 100; ++i)
            requests.insert(BackOfficeRequests::newBaseName(),
                            TextFile::encode(BackOfficeRequests::login(Cpf, Password, false)));
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 6000) {
            for (auto it = requests.cbegin(); it != requests.cend(); ++it)
                QVERIFY(BackOfficeRequests::putRaw(site.root(), it.key() + QStringLiteral(".ans"), it.value()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            QDir(BackOfficeRequests::inbox(site.root())).entryList({QStringLiteral("*.ans")}).isEmpty(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(entriesIn(backOffice.claimFolder()), 0, 30000);
        for (auto it = requests.cbegin(); it != requests.cend(); ++it)
            QVERIFY2(!BackOfficeRequests::waitForAnswer(site.root(), it.key()).isEmpty(), qPrintable(it.key()));
        QVERIFY(backOffice.stop());
        const QStringList rejected = backOffice.output().split(QLatin1Char('\n')).filter(QLatin1String(" rejected "));
        QVERIFY2(rejected.isEmpty(), qPrintable(rejected.join(QLatin1Char('\n'))));
        QCOMPARE(entriesIn(backOffice.spool() + QStringLiteral("/rejected")), 0);
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM processed_requests")).toInt(), 100);
    }

    void answerOrder_data()
    {
        QTest::addColumn<qint64>("ageSeconds"); // of the first request put; each next one is a second younger
        QTest::addColumn<bool>("freshestFirst");
        QTest::newRow("arriving now: the oldest first") << qint64(0) << false;
        QTest::newRow("waiting for long: the freshest first") << qint64(30) << true;
    }

    void answerOrder()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, freshestFirst);
        TestSite site;
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(),
                                     {{QStringLiteral("--workers"), QStringLiteral("1")}, QString(), {}});

        // Wrong passwords of strangers, a password check each, all waiting in the inbox when the
        // back office starts: one worker takes them one by one, in the order under test. (Put
        // while it runs, a loaded machine could let it answer one before the next arrived.)
        constexpr int Requests = 8;
        QVERIFY(QDir().mkpath(BackOfficeRequests::inbox(site.root())));
        QStringList bases;
        for (int i = 0; i < Requests; ++i) {
            bases << BackOfficeRequests::newBaseName();
            const QStringList lines = BackOfficeRequests::login(strangerDocument(i), QStringLiteral("x"), false);
            QVERIFY(BackOfficeRequests::putRaw(site.root(), bases.last() + QStringLiteral(".ans"),
                                               TextFile::encode(lines), ageSeconds > 0 ? ageSeconds - i : 0));
            QThread::msleep(2);
        }
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
        QList<std::pair<QDateTime, int>> answered;
        for (int i = 0; i < Requests; ++i) {
            QVERIFY2(BackOfficeRequests::waitForAnswer(site.root(), bases[i]).startsWith("01"), qPrintable(bases[i]));
            answered.append({QFileInfo(answerPath(site, bases[i])).lastModified(), i});
        }
        std::sort(answered.begin(), answered.end());
        QList<int> order;
        for (const auto& entry : answered)
            order << entry.second;
        // Whichever came first was alone; the ones that waited follow in the expected order.
        QList<int> waited = order.mid(1);
        QList<int> expected = waited;
        std::sort(expected.begin(), expected.end());
        if (freshestFirst)
            std::reverse(expected.begin(), expected.end());
        QVERIFY2(waited == expected, qPrintable(QStringLiteral("answered in the order %1").arg([&] {
                     QStringList texts;
                     for (int i : order)
                         texts << QString::number(i);
                     return texts.join(QLatin1Char(' '));
                 }())));
        QVERIFY(backOffice.stop());
    }

    void freshRequestFirstUnderBacklog()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        const BackOfficeProcess::Options oneWorker{{QStringLiteral("--workers"), QStringLiteral("1")}, spool, {}};
        auto backOffice = std::make_unique<BackOfficeProcess>(site.root(), site.databaseUrl(), oneWorker);
        QVERIFY2(backOffice->start(), qPrintable(backOffice->output()));

        // Wrong passwords of distinct strangers: each costs a password check, about 16 s in all.
        constexpr int Junk = 400;
        QStringList junk;
        for (int i = 0; i < Junk; ++i) {
            junk << BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(
                site.root(), junk.last(), BackOfficeRequests::login(strangerDocument(i), QStringLiteral("x"), false)));
        }
        QTRY_VERIFY(QDir(BackOfficeRequests::inbox(site.root())).entryList({QStringLiteral("*.ans")}).isEmpty());
        QTest::qWait(1000);

        // A real login behind them is answered within the program's window of about 9 s.
        QElapsedTimer waited;
        waited.start();
        const QString fresh = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), fresh, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), fresh, 9000).startsWith("0000011144477735"));
        qInfo("fresh login answered after %lld ms behind %d older requests", waited.elapsed(), Junk);

        // A crash in the middle of the backlog: the restarted back office answers every older
        // request all the same, each applied once.
        backOffice->kill();
        backOffice = std::make_unique<BackOfficeProcess>(site.root(), site.databaseUrl(), oneWorker);
        QVERIFY2(backOffice->start(), qPrintable(backOffice->output()));
        for (const QString& base : junk)
            QVERIFY2(BackOfficeRequests::waitForAnswer(site.root(), base, 120000).startsWith("01"), qPrintable(base));
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM processed_requests")).toInt(), Junk + 1);
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), Junk);
        QVERIFY(backOffice->stop());
    }

    void sharedInboxIsClaimedOnlyAsWorkersFree()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        // The peer starts first, so that the stalling one knows from its start that it shares the inbox.
        BackOfficeProcess peer(site.root(), site.databaseUrl(),
                               {{QStringLiteral("--workers"), QStringLiteral("2")}, spool, {}});
        QVERIFY2(peer.start(), qPrintable(peer.output()));
        BackOfficeProcess stalling(site.root(), site.databaseUrl(),
                                   {{QStringLiteral("--workers"), QStringLiteral("1"), QStringLiteral("--test-stall"),
                                     QStringLiteral("claim")},
                                    spool,
                                    {}});
        QVERIFY2(stalling.start(), qPrintable(stalling.output()));

        // With the peer frozen, the stalling instance takes one request for its one worker and
        // leaves the others in the inbox, where the peer takes them once it runs again.
        ::kill(static_cast<pid_t>(peer.pid()), SIGSTOP);
        QStringList bases;
        for (int i = 0; i < 6; ++i) {
            bases << BackOfficeRequests::newBaseName();
            QVERIFY(
                BackOfficeRequests::put(site.root(), bases.last(), BackOfficeRequests::login(Cpf, Password, false)));
        }
        QVERIFY2(stalling.waitForOutput(QStringLiteral("STALLED")), qPrintable(stalling.output()));
        QTest::qWait(2 * 500 + 100); // two of its inbox polls
        const QString inbox = BackOfficeRequests::inbox(site.root());
        QCOMPARE(QDir(inbox).entryList({QStringLiteral("*.ans")}).size(), 5);
        QCOMPARE(entriesIn(stalling.claimFolder()), 1);
        ::kill(static_cast<pid_t>(peer.pid()), SIGCONT);
        int answered = 0;
        for (const QString& base : bases)
            answered +=
                BackOfficeRequests::waitForAnswer(site.root(), base, 3000).startsWith("0000011144477735") ? 1 : 0;
        QCOMPARE(answered, 5);

        // The stalled one's claim is answered by the peer once its instance has ended.
        const QString held = QDir(stalling.claimFolder()).entryList(QDir::Files).value(0);
        QVERIFY(held.endsWith(QLatin1String(".ans")));
        QVERIFY(stalling.stop());
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), held.chopped(4)).startsWith("0000011144477735"));
        QVERIFY(peer.stop());
        QCOMPARE(peer.output().count(QLatin1String("0802 ")), 6);
    }

    void oldRequestsSetAside_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("answered");
        QTest::newRow("9 minutes, default limit") << QStringList() << 9 * 60 << true;
        QTest::newRow("11 minutes, default limit") << QStringList() << 11 * 60 << false;
        QTest::newRow("3 minutes, limit of 2")
            << QStringList{QStringLiteral("--max-age"), QStringLiteral("2")} << 3 * 60 << false;
    }

    void oldRequestsSetAside()
    {
        QFETCH(QStringList, options);
        QFETCH(int, ageSeconds);
        QFETCH(bool, answered);
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(), {options, QString(), {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::putRaw(site.root(), base + QStringLiteral(".ans"),
                                           TextFile::encode(BackOfficeRequests::login(Cpf, Password, false)),
                                           ageSeconds));
        if (answered) {
            QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), base).startsWith("00"));
        } else {
            QTRY_COMPARE(entriesIn(backOffice.spool() + QStringLiteral("/rejected")), 1);
            QVERIFY2(backOffice.waitForOutput(base + QStringLiteral(".ans rejected")), qPrintable(backOffice.output()));
            QVERIFY(backOffice.output().contains(QLatin1String("minutes old")));
            QVERIFY(!QFile::exists(answerPath(site, base)));
        }
        QVERIFY(backOffice.stop());
    }

    void entriesThatCannotBeTakenAreLogged()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        // As root the folder modes below would not stop anything: run it without the capability
        // to override them.
        BackOfficeProcess::Options options;
        if (::geteuid() == 0)
            options.wrapper = {QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
                               QStringLiteral("-dac_override,-dac_read_search,-fowner"), QStringLiteral("--")};
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(), options);
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        // The own claim folder cannot be written: the request waits in the inbox, logged once.
        const QByteArray claims = QFile::encodeName(backOffice.claimFolder());
        QCOMPARE(::chmod(claims.constData(), 0500), 0);
        const QString waiting = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), waiting, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY2(backOffice.waitForOutput(waiting + QStringLiteral(".ans cannot be claimed")),
                 qPrintable(backOffice.output()));
        QTest::qWait(1500);
        QCOMPARE(backOffice.output().count(waiting + QStringLiteral(".ans cannot be claimed")), 1);
        QCOMPARE(::chmod(claims.constData(), 0700), 0);
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), waiting).startsWith("00"));

        // A directory that cannot be moved out of the inbox.
        const QString directory = BackOfficeRequests::newBaseName() + QStringLiteral(".ans");
        const QByteArray path =
            QFile::encodeName(BackOfficeRequests::inbox(site.root()) + QLatin1Char('/') + directory);
        QCOMPARE(::mkdir(path.constData(), 0555), 0);
        QVERIFY2(backOffice.waitForOutput(directory + QStringLiteral(" cannot be claimed")),
                 qPrintable(backOffice.output()));
        QCOMPARE(::rmdir(path.constData()), 0);
        QVERIFY(backOffice.stop());
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeQueue)
#include "test_backoffice_queue.moc"
