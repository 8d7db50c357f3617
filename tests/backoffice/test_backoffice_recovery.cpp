// Crashes, restarts and repeated requests: a request is answered once it was claimed, whatever
// happens to the process, and its effects are never applied twice.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Starts real back office processes on a temporary site, stops them at a chosen point or sends
// them the same request again, and checks what they leave behind. The evidence is threefold: the
// answer file in the outbox, the claims under the spool, and rows in the SQLite store. A process
// that takes over another's work is given the same site root, database and spool, because claims
// live in the spool. The crash tests wait for the STALLED line before they kill, so the process is
// known to hold the request by then.
const QString Cpf = QStringLiteral("11144477735");
const QString Password = QStringLiteral("segredo1");

// The fields are the extra arguments, the spool and a command wrapper, left empty here. The
// process prints "STALLED <base name>" when it reaches the point, "claim" or "commit" in these
// tests, and holds there until killed.
BackOfficeProcess::Options stalled(const QString& spool, const char* point)
{
    return {{QStringLiteral("--test-stall"), QString::fromLatin1(point)}, spool, {}};
}

// The spool must be the one the stalled process used; with another one its claims would not be
// found.
BackOfficeProcess::Options plain(const QString& spool)
{
    return {{}, spool, {}};
}

} // namespace

class TestBackOfficeRecovery : public QObject
{
    Q_OBJECT

private:
    // Rows of a table of the site's SQLite store, read beside the running back office.
    static int count(const TestSite& site, const QString& sql, const QString& value)
    {
        // An invalid result becomes -1, which COUNT(*) cannot give, so a missing value does not
        // pass for "no rows".
        const QVariant result = site.sqliteValue(sql, {value});
        return result.isValid() ? result.toInt() : -1;
    }
    static int failures(const TestSite& site)
    {
        // The table keeps documents as 14 digits, so the 11 digits of 11144477735 are padded to
        // 00011144477735; unpadded, the query would match nothing and count 0.
        return count(site, QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE cpfcnpj = ?"),
                     Cpf.rightJustified(14, QLatin1Char('0')));
    }
    static int claimedFiles(const QString& spool)
    {
        // Claims lie one level down, in sub-folders of claimed/, so entries directly in claimed/
        // are not counted. A spool that does not exist yet gives 0.
        int n = 0;
        const QDir claims(spool + QStringLiteral("/claimed"));
        for (const QString& folder : claims.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            n += QDir(claims.filePath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
        return n;
    }
    static bool inboxEmpty(const TestSite& site)
    {
        return QDir(BackOfficeRequests::inbox(site.root()))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
            .isEmpty();
    }

private slots:
    void answeredAfterCrash_data()
    {
        QTest::addColumn<QByteArray>("stallPoint");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("status");
        // This column tells the two stall points apart: a refused login ends with one failure row
        // in both cases, but only after a commit is that row there before the restart.
        QTest::addColumn<int>("failuresAfterCrash");
        // Killed after claiming: nothing was applied; the restarted back office applies it once.
        QTest::newRow("killed after the claim, accepted") << QByteArray("claim") << Password << QByteArray("00") << 0;
        QTest::newRow("killed after the claim, refused")
            << QByteArray("claim") << QStringLiteral("errada") << QByteArray("01") << 0;
        // Killed after the commit: the effects and the answer are stored; the restart only delivers.
        QTest::newRow("killed after the commit, refused")
            << QByteArray("commit") << QStringLiteral("errada") << QByteArray("01") << 1;
    }

    // The first process is killed with the request in hand, the state it left is checked, and a
    // second one on the same spool has to finish the work.
    void answeredAfterCrash()
    {
        QFETCH(QByteArray, stallPoint);
        QFETCH(QString, password);
        QFETCH(QByteArray, status);
        QFETCH(int, failuresAfterCrash);

        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        const QString base = BackOfficeRequests::newBaseName();
        {
            BackOfficeProcess first(site.root(), site.databaseUrl(), stalled(spool, stallPoint.constData()));
            QVERIFY2(first.start(), qPrintable(first.output()));
            QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, password, false)));
            // Killing before this line appears could leave the request unclaimed in the inbox, and
            // the checks below would fail.
            QVERIFY2(first.waitForOutput(QStringLiteral("STALLED ") + base), qPrintable(first.output()));
            first.kill();
        }
        // The request is now out of the inbox, in one claim and without an answer, so the second
        // process can learn of it only from the spool.
        QVERIFY(inboxEmpty(site));
        QCOMPARE(claimedFiles(spool), 1);
        QVERIFY(
            !QFile::exists(BackOfficeRequests::outbox(site.root()) + QLatin1Char('/') + base + QStringLiteral(".rsp")));
        QCOMPARE(failures(site), failuresAfterCrash);

        BackOfficeProcess second(site.root(), site.databaseUrl(), plain(spool));
        QVERIFY2(second.start(), qPrintable(second.output()));
        const QByteArray answer = BackOfficeRequests::waitForAnswer(site.root(), base);
        // An answer begins with a two-digit status and the document in 14 digits, for example 01
        // followed by 00011144477735.
        QVERIFY2(answer.startsWith(status + "00011144477735"), qPrintable(second.output()));
        // The answer may become visible before its claim is gone, so this waits instead of
        // checking once.
        QTRY_COMPARE(claimedFiles(spool), 0);
        // In the row killed after the commit the count was 1 already; a 2 here would mean the
        // restart applied the request again.
        QCOMPARE(failures(site), status == "01" ? 1 : 0);
        QCOMPARE(count(site, QStringLiteral("SELECT COUNT(*) FROM processed_requests WHERE base_name = ?"), base), 1);
        QVERIFY(second.stop());
    }

    // Two processes share one spool at the same time, and the survivor must take over the claim
    // without being restarted.
    void runningInstanceAdoptsClaimsOfDeadOne()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        const QString base = BackOfficeRequests::newBaseName();
        BackOfficeProcess dying(site.root(), site.databaseUrl(), stalled(spool, "claim"));
        QVERIFY2(dying.start(), qPrintable(dying.output()));
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY(dying.waitForOutput(QStringLiteral("STALLED ") + base));
        BackOfficeProcess survivor(site.root(), site.databaseUrl(), plain(spool));
        QVERIFY2(survivor.start(), qPrintable(survivor.output()));
        // Held by a live instance: not taken.
        QTest::qWait(2 * 2000 + 500);
        // After 4.5 s (2 * 2000 + 500 ms) beside the survivor the claim is still there, so the
        // answer below can be put down to the kill.
        QCOMPARE(claimedFiles(spool), 1);
        dying.kill();
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), base).startsWith("0000011144477735"));
        QVERIFY(survivor.waitForOutput(QStringLiteral("adopted 1 request")));
        QVERIFY(survivor.stop());
    }

    void requestSeenAgainGetsTheStoredAnswer()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        const QString base = BackOfficeRequests::newBaseName();
        const QStringList wrong = BackOfficeRequests::login(Cpf, QStringLiteral("errada"), false);
        const QString answerPath =
            BackOfficeRequests::outbox(site.root()) + QLatin1Char('/') + base + QStringLiteral(".rsp");
        QByteArray first;
        // Six times the same wrong-password request: applied once, so no lock follows.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(BackOfficeRequests::put(site.root(), base, wrong));
            const QByteArray answer = BackOfficeRequests::waitForAnswer(site.root(), base);
            QVERIFY(answer.startsWith("0100011144477735"));
            // Round 0 sets the reference, and the later rounds must return exactly the same bytes.
            if (i == 0)
                first = answer;
            QCOMPARE(answer, first);
            // Without this the next round's wait would find the old file and prove nothing.
            QVERIFY(QFile::remove(answerPath));
        }
        QCOMPARE(failures(site), 1);

        // Another request under an answered name is not answered with someone else's answer.
        const int rejected = QDir(backOffice.spool() + QStringLiteral("/rejected")).count();
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
        // QDir::count() includes "." and "..", so only the difference from the earlier count means
        // anything. Waiting for it also makes sure the request was handled before the missing
        // answer is checked.
        QTRY_COMPARE(static_cast<int>(QDir(backOffice.spool() + QStringLiteral("/rejected")).count()), rejected + 1);
        QVERIFY(!QFile::exists(answerPath));

        // The same login under a new name is accepted, so the rejection came from the reused name,
        // and the six repeats did not lock the member.
        const QString fresh = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), fresh, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), fresh).startsWith("0000011144477735"));
        QVERIFY(backOffice.stop());
    }

    void staleFilesAreRemoved()
    {
        TestSite site;
        const QString inbox = BackOfficeRequests::inbox(site.root());
        const QString outbox = BackOfficeRequests::outbox(site.root());
        QVERIFY(QDir().mkpath(inbox) && QDir().mkpath(outbox));
        const QStringList oldFiles{outbox + QStringLiteral("/old.rsp"), outbox + QStringLiteral("/old.png"),
                                   inbox + QStringLiteral("/old.tmp")};
        // The first two have a removable extension but a current time; old.txt is made as old as
        // the others but has an extension that is left alone.
        const QStringList freshFiles{outbox + QStringLiteral("/fresh.rsp"), inbox + QStringLiteral("/fresh.tmp"),
                                     outbox + QStringLiteral("/old.txt")};
        for (const QString& path : oldFiles + freshFiles) {
            // Each file is closed at the end of its round, before the times are set back below.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const utimbuf elevenMinutesAgo{time(nullptr) - 11 * 60, time(nullptr) - 11 * 60};
        for (const QString& path : oldFiles + QStringList{outbox + QStringLiteral("/old.txt")})
            QCOMPARE(::utime(QFile::encodeName(path).constData(), &elevenMinutesAgo), 0);

        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        // Waiting for the old files first means a clean-up has run by the time the others are
        // checked; in the opposite order that check could pass before anything was removed.
        for (const QString& path : oldFiles)
            QTRY_VERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString& path : freshFiles)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(backOffice.stop());
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeRecovery)
#include "test_backoffice_recovery.moc"
