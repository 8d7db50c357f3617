// The same back office on both stores: SQLite, and PostgreSQL started by the test.
#include "backoffice_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/postgres_server.h"
#include "exchange/access_count_line.h"
#include "exchange/invoice_data_line.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QTest>
#include <QThread>

#include <csignal>

#include <memory>

namespace {

// Answers carry a document as fourteen digits, so the eleven of CpfA come back behind three zeros,
// as 00011144477735, while CnpjB fills the field by itself. The expected prefixes below are
// spelled out by hand and must change with these values.
const QString CpfA = QStringLiteral("11144477735");
const QString CnpjB = QStringLiteral("11222333000181");
// A PNG signature followed by plain text: the photo is compared byte for byte and never decoded
// here. The literal must stay free of zero bytes, since a QByteArray built from a plain string
// ends at the first one.
const QByteArray Png("\x89PNG\r\n\x1a\nstore-photo");

} // namespace

// Runs the back office as a real process against SQLite, PostgreSQL, and PostgreSQL reached by its
// TCP URL. A test takes a new site for its data row, fills it with members and partners, starts
// one or two processes on the same root and database URL, puts requests and waits for the answers
// under the same base names. What was stored is then read through the admin commands. The
// PostgreSQL server is started once and shared, with a database of its own for each site. The
// process output is counted after the process has stopped.
class TestBackOfficeStores : public QObject
{
    Q_OBJECT

private:
    // A site on the store of the current data row; nullptr (after QSKIP) without PostgreSQL.
    std::unique_ptr<BackOfficeSite> site(const QString& store)
    {
        if (store == QLatin1String("sqlite"))
            return std::make_unique<BackOfficeSite>();
        // The tests skip their PostgreSQL rows before they call this, so a nullptr from here ends
        // in a failed QVERIFY(s), not in a skip.
        if (!m_postgres)
            return nullptr;
        // The counter rises before it is used and is never reset, so the names run zumlet1,
        // zumlet2 and so on. Rows share one server, and a reused name would show a row the members
        // of an earlier one.
        const QString database = QStringLiteral("zumlet%1").arg(++m_databases);
        QString error;
        if (!m_postgres->createDatabase(database, &error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        // Both PostgreSQL rows use the same server and differ in the URL alone. The string
        // compared here has to match the row value given in addStoreRows.
        return std::make_unique<BackOfficeSite>(
            store == QLatin1String("postgresql over TCP") ? m_postgres->tcpUrl(database) : m_postgres->url(database));
    }

    // The column name is what QFETCH looks up in the tests, and the values are what site()
    // compares. A new value that site() does not know would be taken for plain PostgreSQL.
    static void addStoreRows()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
        QTest::newRow("postgresql over TCP") << QStringLiteral("postgresql over TCP");
    }

    // Runs a statement on the site's store, SQLite or PostgreSQL; false when it fails.
    static bool exec(const BackOfficeSite& s, const QString& sql, const QVariantList& values)
    {
        if (s.databaseUrl().startsWith(QLatin1String("sqlite:")))
            return s.sqliteExec(sql, values);
        const QUrl url(s.databaseUrl());
        bool ok = false;
        {
            // The connection and its statement live in this inner block so that both are destroyed
            // before removeDatabase below. Qt warns about a connection removed while still in use,
            // and its queries stop working.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("stores-check"));
            const QUrlQuery query(url);
            // A URL without a host part carries the host in its query, as for a server reached
            // through a socket directory. QUrl::port() is -1 when no port is given, so the port
            // falls back to the query in the same way.
            db.setHostName(url.host().isEmpty() ? query.queryItemValue(QStringLiteral("host")) : url.host());
            db.setPort(url.port() > 0 ? url.port() : query.queryItemValue(QStringLiteral("port")).toInt());
            db.setUserName(url.userName());
            // The path starts with a slash: "/zumlet3" becomes the database name "zumlet3".
            db.setDatabaseName(url.path().mid(1));
            if (db.open()) {
                QSqlQuery statement(db);
                // The values are bound in the order of the question marks. A failed prepare leaves
                // ok false, which keeps exec() from running, and lastError() below then tells of
                // the prepare.
                ok = statement.prepare(sql);
                for (const QVariant& v : values)
                    statement.addBindValue(v);
                ok = ok && statement.exec();
                if (!ok)
                    qWarning("%s", qPrintable(statement.lastError().text()));
            }
        }
        // The connection name is the same at each call, so it is given up here before the next
        // call adds it again.
        QSqlDatabase::removeDatabase(QStringLiteral("stores-check"));
        return ok;
    }

    // Null when the server binaries are absent, which is what the tests check before skipping. It
    // belongs to the test object, so the server lasts across all rows.
    std::unique_ptr<PostgresServer> m_postgres;
    // The reason shown by QSKIP, set in the one case where m_postgres stays null.
    QString m_postgresProblem;
    int m_databases = 0;

private slots:
    // Qt Test calls this once before the tests. Absent binaries are no failure, so the SQLite rows
    // still run, but a server that is present and does not start fails here, and Qt Test then runs
    // none of the tests.
    void initTestCase()
    {
        if (!PostgresServer::binariesPresent()) {
            m_postgresProblem = QStringLiteral("PostgreSQL 15 server binaries are not installed");
            return;
        }
        m_postgres = std::make_unique<PostgresServer>();
        QString error;
        QVERIFY2(m_postgres->start(&error), qPrintable(error));
    }

    // Qt Test finds this function by its name, the test's with _data behind it, and runs the test
    // once for each row added.
    void answersOnEachStore_data() { addStoreRows(); }

    void answersOnEachStore()
    {
        QFETCH(QString, store);
        // The skip has to come before site(), which answers nullptr for a missing server and would
        // turn the skip into a failure.
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("José Conceição")));
        QVERIFY(s->setPhoto(CpfA, Png));
        // The two amounts are given with a point and as few digits as needed. They come back in
        // the partner line of the answer with a comma and four decimals: 7.5 as 7,5000 and 1500 as
        // 1500,0000.
        QVERIFY(s->addPartner(CnpjB, QStringLiteral("Ótica Visão"), QStringLiteral("7.5"), QStringLiteral("1500")));
        BackOfficeProcess backOffice(s->root(), s->databaseUrl());
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        const QString base = BackOfficeRequests::newBaseName();
        // This login passes true, and its answer is checked in full, photo included. The later
        // logins pass false and are judged by the start of the answer.
        QVERIFY(BackOfficeRequests::put(s->root(), base,
                                        BackOfficeRequests::login(CpfA, QStringLiteral("segredo1"), true)));
        const QList<QByteArray> lines = BackOfficeSite::lines(BackOfficeRequests::waitForAnswer(s->root(), base));
        QCOMPARE(lines.size(), 4);
        // Two digits of status, 00, then the fourteen of the document, 00011144477735, then
        // 010400. Most checks below compare the first sixteen characters, which leaves out that
        // tail.
        QCOMPARE(lines[0], QByteArray("0000011144477735010400"));
        // Answers are Latin-1, one byte for an accented letter, though the names were given as
        // Unicode. A hex escape in C++ swallows all hex digits after it, so a letter from a to f
        // right behind one would need the literal split.
        QCOMPARE(lines[1],
                 QByteArray("1;00011144477735;Jos\xe9 Concei\xe7\xe3o;Masculino;socio@example.com;19800215;01310100;SP;"
                            "S\xe3o Paulo;3550308;Bela Vista;55;11;987654321;1578;1"));
        // The shape alone is checked: eight digits and four digits, with no values fixed.
        QVERIFY(
            QRegularExpression(QStringLiteral("^0;\\d{8};\\d{4}$")).match(QString::fromLatin1(lines[2])).hasMatch());
        QCOMPARE(lines[3],
                 QByteArray("@;11222333000181;\xd3tica Vis\xe3o;7,5000;1500,0000;Rua Augusta 10;"
                            "Consola\xe7\xe3o;S\xe3o Paulo;SP"));
        // The photo comes as a second file under the same base name, told apart by its suffix.
        QCOMPARE(BackOfficeRequests::waitForAnswer(s->root(), base, 1000, QStringLiteral(".png")), Png);

        // Five wrong passwords lock the document, on either store.
        for (int i = 0; i < 5; ++i) {
            const QString wrong = BackOfficeRequests::newBaseName();
            QVERIFY(
                BackOfficeRequests::put(s->root(), wrong, BackOfficeRequests::login(CpfA, QStringLiteral("x"), false)));
            QVERIFY(BackOfficeRequests::waitForAnswer(s->root(), wrong).startsWith("01"));
        }
        // The password is the right one this time. Status 02 instead of 00 shows that the lock
        // holds for the document whatever password comes with it.
        const QString locked = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(s->root(), locked,
                                        BackOfficeRequests::login(CpfA, QStringLiteral("segredo1"), false)));
        QVERIFY(BackOfficeRequests::waitForAnswer(s->root(), locked).startsWith("0200011144477735"));

        // Registration, profile change and password setting of another member, each seen
        // through the store.
        const auto status = [&s](const QStringList& request) {
            // A new base name for each request keeps an earlier answer from being read as this
            // one's. Sixteen characters are the status and the document, and a request that could
            // not be put gives an empty array, which no expected value equals.
            const QString name = BackOfficeRequests::newBaseName();
            return BackOfficeRequests::put(s->root(), name, request)
                ? BackOfficeRequests::waitForAnswer(s->root(), name).left(16)
                : QByteArray();
        };
        // Another document is needed here, because CpfA is locked by now.
        const QString cpf = QStringLiteral("52998224725");
        // One line serves all the steps below. They change its operation and the fields concerned
        // and send the rest again as it stands.
        MemberUpdateLine line{{"Ana Souza", "F", "ana@example.org", "19900312", "66015120", "PA", "Belém", "1501402",
                               "Nazaré", "55", "91", "988776655", "120"},
                              MemberUpdateLine::Operation::Create,
                              "1",
                              cpf,
                              "nova1234",
                              "PROMO10"};
        QCOMPARE(status(BackOfficeRequests::memberUpdate(line)), QByteArray("0000052998224725"));
        // The same registration sent again finds the document taken and gets 03 instead of 00.
        QCOMPARE(status(BackOfficeRequests::memberUpdate(line)), QByteArray("0300052998224725"));
        // The profile change is proved by the password in senha, still the registered nova1234. It
        // therefore has to come before the password setting, where the same field holds the new
        // password.
        line.operation = MemberUpdateLine::Operation::Change;
        line.nome = QStringLiteral("Ana Souza Lima");
        QCOMPARE(status(BackOfficeRequests::memberUpdate(line)), QByteArray("0000052998224725"));
        line.operation = MemberUpdateLine::Operation::SetPassword;
        line.senha = QStringLiteral("outra99");
        QCOMPARE(status(BackOfficeRequests::memberUpdate(line)), QByteArray("0000052998224725"));
        // Logging in with outra99 shows that the new password was stored and not merely
        // acknowledged.
        QCOMPARE(status(BackOfficeRequests::login(cpf, QStringLiteral("outra99"), false)),
                 QByteArray("0000052998224725"));
        QVERIFY2(backOffice.stop(), qPrintable(backOffice.output()));

        QString shown;
        QCOMPARE(
            s->admin({QStringLiteral("member"), QStringLiteral("show")}, {QStringLiteral("--cpfcnpj"), cpf}, &shown),
            0);
        // The name comes from the profile change, the ident from being the second member added,
        // after CpfA, and the code from the registration. The line end belongs to the match:
        // without it "ident: 2" would also accept 20.
        QVERIFY2(shown.contains(QStringLiteral("nome: Ana Souza Lima\n"))
                     && shown.contains(QStringLiteral("ident: 2\n"))
                     && shown.contains(QStringLiteral("cod_captacao: PROMO10\n")),
                 qPrintable(shown));
    }

    // This test has rows of its own because of the second column: three stores by two kinds of
    // request make six rows.
    void parallelWrongPasswordsLockAfterFive_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("profileChange");
        for (const char* store : {"sqlite", "postgresql", "postgresql over TCP"}) {
            QTest::addRow("%s, login", store) << QString::fromLatin1(store) << false;
            QTest::addRow("%s, profile change", store) << QString::fromLatin1(store) << true;
        }
    }

    void parallelWrongPasswordsLockAfterFive()
    {
        QFETCH(QString, store);
        QFETCH(bool, profileChange);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        // With 64 workers many passwords are checked at the same moment. If the failures were
        // counted apart from the decision to let an attempt through, more than five could pass
        // before the lock was seen.
        BackOfficeProcess backOffice(s->root(), s->databaseUrl(),
                                     {{QStringLiteral("--workers"), QStringLiteral("64")}, QString(), {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        // A burst of wrong passwords for one document, at a login or in a profile change, checked
        // side by side: exactly five get through before the lock.
        const auto request = [profileChange](const QString& password) {
            // Both kinds of request carry the same document and the password to be tried, so the
            // same count of failures is expected from either.
            if (!profileChange)
                return BackOfficeRequests::login(CpfA, password, false);
            return BackOfficeRequests::memberUpdate(
                {{"Ana Souza", "F", "socio@example.com", "19900312", "01310100", "SP", "São Paulo", "3550308",
                  "Bela Vista", "55", "11", "987654321", "1578"},
                 MemberUpdateLine::Operation::Change,
                 "1",
                 CpfA,
                 password,
                 ""});
        };
        QStringList bases;
        // The passwords run from x0 to x99 and none is the member's, so no answer can be a success
        // that disturbs the count.
        for (int i = 0; i < 100; ++i) {
            bases << BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(s->root(), bases.last(), request(QStringLiteral("x%1").arg(i))));
        }
        int wrong = 0;
        int locked = 0;
        for (const QString& base : bases) {
            // Answers are read in the order the requests were put, which need not be the order
            // they were decided in. Which five were let through is therefore left open and the
            // totals alone are compared. The wait is long because a hundred requests share the
            // workers.
            const QByteArray answer = BackOfficeRequests::waitForAnswer(s->root(), base, 60000);
            wrong += answer.startsWith("0100011144477735") ? 1 : 0;
            locked += answer.startsWith("0200011144477735") ? 1 : 0;
        }
        QVERIFY2(backOffice.stop(), qPrintable(backOffice.output()));
        // Five and 95 make up the hundred, so a missing answer or one with another status fails
        // here as well.
        QCOMPARE(wrong, 5);
        QCOMPARE(locked, 95);
        // Requests for one document must wait their turn without the process having to report a
        // retry.
        QVERIFY2(!backOffice.output().contains(QLatin1String("retry")), qPrintable(backOffice.output()));
    }

    void parallelLimitsOfContactsAndRegistrations_data() { addStoreRows(); }

    // Wrong e-mail and phone pairs in statements for one document, and registrations from one
    // machine, each a burst answered side by side: the limits let exactly their number through.
    void parallelLimitsOfContactsAndRegistrations()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        // The limit on registrations is set to three here, while the limit on contact proofs is
        // left as the process has it.
        BackOfficeProcess backOffice(s->root(), s->databaseUrl(),
                                     {{QStringLiteral("--workers"), QStringLiteral("32"),
                                       QStringLiteral("--registrations-per-machine"), QStringLiteral("3")},
                                      QString(),
                                      {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
        QStringList statements;
        QStringList registrations;
        // Thirty wrong phones (the member's is 987654321): three are counted, the rest locked.
        for (int i = 0; i < 30; ++i) {
            statements << BackOfficeRequests::newBaseName();
            // Two kinds of statement request alternate, 0809 for even numbers and 0805 for odd
            // ones. As three are let through in all, both kinds must draw on one count. The phones
            // run from 912345600 to 912345629, nine digits like the real one.
            QVERIFY(BackOfficeRequests::put(
                s->root(), statements.last(),
                BackOfficeRequests::statement(i % 2 ? "0805" : "0809", CpfA, "socio@example.com", "11",
                                              QStringLiteral("9123456%1").arg(i, 2, 10, QLatin1Char('0')))));
        }
        // Valid CPFs of the numbers 100000010 to 100000021, all from this process's machine.
        for (int i = 0; i < 12; ++i) {
            // Two check digits are appended to the nine, the second computed over ten digits with
            // the first included. For 100000010 the weights from 10 down give 10 + 3 = 13, and 130
            // % 11 is 9. The weights from 11 then give 11 + 4 + 18 = 33, and 330 % 11 is 0, so the
            // CPF is 10000001090.
            QString cpf = QStringLiteral("%1").arg(100000010 + i, 9, 10, QLatin1Char('0'));
            for (int weight : {10, 11}) {
                int sum = 0;
                for (int k = 0; k < cpf.size(); ++k)
                    sum += cpf.at(k).digitValue() * (weight - k);
                // The last % 10 turns a remainder of 10 into the digit 0. This happens for
                // 100000015: the sum is 23 and 230 % 11 is 10.
                cpf += QString::number(sum * 10 % 11 % 10);
            }
            registrations << BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(s->root(), registrations.last(), BackOfficeRequests::registration(cpf)));
        }
        const auto statuses = [&s](const QStringList& bases) {
            // Answers are counted by their two status digits, a new key starting from zero. An
            // unexpected status gets a key of its own and so makes the comparison of the maps
            // fail.
            QMap<QByteArray, int> counts;
            for (const QString& base : bases)
                ++counts[BackOfficeRequests::waitForAnswer(s->root(), base, 60000).left(2)];
            return counts;
        };
        // Both bursts were put before the first answer is awaited, so statements and registrations
        // compete for the same 32 workers.
        const QMap<QByteArray, int> contact = statuses(statements);
        const QMap<QByteArray, int> registered = statuses(registrations);
        QVERIFY2(backOffice.stop(), qPrintable(backOffice.output()));
        // The counts add up to the thirty statements and the twelve registrations, so none is left
        // without a status.
        QCOMPARE(contact, (QMap<QByteArray, int>{{"10", 3}, {"07", 27}}));
        QCOMPARE(registered, (QMap<QByteArray, int>{{"00", 3}, {"08", 9}}));
    }

    void twoProcessesShareOneInbox_data() { addStoreRows(); }

    void twoProcessesShareOneInbox()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(s->addMember(CnpjB, QStringLiteral("abc"), QStringLiteral("Padaria")));
        // Both processes get the same spool directory as well as the same root and database.
        const QString spool = s->filePath(QStringLiteral("spool"));
        BackOfficeProcess one(s->root(), s->databaseUrl(), {{}, spool, {}});
        BackOfficeProcess two(s->root(), s->databaseUrl(), {{}, spool, {}});
        QVERIFY2(one.start(), qPrintable(one.output()));
        QVERIFY2(two.start(), qPrintable(two.output()));

        QStringList bases;
        for (int i = 0; i < 40; ++i) {
            const QString base = BackOfficeRequests::newBaseName();
            // Even numbers log in as the CPF and odd ones as the CNPJ, each with its own right
            // password. The answer is thus 00 whichever process takes the request.
            const bool member = i % 2 == 0;
            QVERIFY(BackOfficeRequests::put(
                s->root(), base,
                BackOfficeRequests::login(member ? CpfA : CnpjB,
                                          member ? QStringLiteral("segredo1") : QStringLiteral("abc"), false)));
            bases << base;
        }
        for (const QString& base : bases)
            QVERIFY2(BackOfficeRequests::waitForAnswer(s->root(), base).startsWith("00"), qPrintable(base));
        // Both processes are stopped before their output is joined and counted.
        QVERIFY(one.stop());
        QVERIFY(two.stop());
        // Each request was answered by exactly one of them, once.
        const QString logs = one.output() + two.output();
        // The output names the answer file of a request. Two hits would mean that it was answered
        // twice, by one process or by both, and none that nobody reported it.
        for (const QString& base : bases)
            QCOMPARE(logs.count(base + QStringLiteral(".ans")), 1);
    }

    void concurrentPasswordSettingsStopAtThree_data() { addStoreRows(); }

    void concurrentPasswordSettingsStopAtThree()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        const QString spool = s->filePath(QStringLiteral("spool"));
        // Twelve workers match the twelve requests a process is given, so none of them has to wait
        // for a worker.
        const BackOfficeProcess::Options workers{{QStringLiteral("--workers"), QStringLiteral("12")}, spool, {}};
        BackOfficeProcess one(s->root(), s->databaseUrl(), workers);
        BackOfficeProcess two(s->root(), s->databaseUrl(), workers);
        QVERIFY2(one.start(), qPrintable(one.output()));
        QVERIFY2(two.start(), qPrintable(two.output()));

        // Twenty-four password settings of one member at once, half with the member's contact and
        // half without, twelve claimed by each process (the other one frozen meanwhile) and then
        // answered side by side: three are let through in all.
        const auto putTwelve = [&s](int first, QStringList* bases) {
            // The calls use 0 to 11 and 12 to 23, so the new passwords nova0 to nova23 all differ.
            // Odd numbers send the member's e-mail and even ones another address, which gives six
            // of each kind to each process.
            for (int i = first; i < first + 12; ++i) {
                const MemberUpdateLine line{{"", "Feminino", i % 2 ? "socio@example.com" : "outro@example.com",
                                             "19700000", "0", "PA", "Belém", "00000000", "", "55", "11", "987654321",
                                             ""},
                                            MemberUpdateLine::Operation::SetPassword,
                                            "1",
                                            CpfA,
                                            QStringLiteral("nova%1").arg(i),
                                            ""};
                *bases << BackOfficeRequests::newBaseName();
                if (!BackOfficeRequests::put(s->root(), bases->last(), BackOfficeRequests::memberUpdate(line)))
                    return false;
            }
            QDir inbox(BackOfficeRequests::inbox(s->root()));
            // A request counts as claimed once its file has left the inbox. The poll gives up
            // after fifteen seconds and returns false, which fails the caller's QVERIFY.
            QDeadlineTimer claimed(15000);
            while (!inbox.entryList({QStringLiteral("*.ans")}).isEmpty() && !claimed.hasExpired())
                QThread::msleep(1);
            return !claimed.hasExpired();
        };
        // SIGSTOP cannot be caught or ignored, so the process halts wherever it stands, with its
        // claimed requests in hand, until SIGCONT.
        const auto freeze = [](const BackOfficeProcess& p, bool frozen) {
            ::kill(static_cast<pid_t>(p.pid()), frozen ? SIGSTOP : SIGCONT);
        };
        QStringList bases;
        freeze(two, true);
        QVERIFY(putTwelve(0, &bases));
        // The first process is frozen before the second is let go. In the other order it could
        // still claim requests of the second dozen, and the split of twelve each would be lost.
        freeze(one, true);
        freeze(two, false);
        QVERIFY(putTwelve(12, &bases));
        freeze(one, false);
        int limited = 0;
        int decided = 0;
        for (const QString& base : bases) {
            // The or binds tighter than the conditional, so either status adds one. Of the answers
            // 00 and 05 are counted as decided, 06 and 07 as limited.
            const QByteArray answer = BackOfficeRequests::waitForAnswer(s->root(), base, 60000);
            // Three wrong pairs among them lock the document for every proof by e-mail and phone.
            limited += answer.startsWith("0600011144477735") || answer.startsWith("0700011144477735") ? 1 : 0;
            decided += answer.startsWith("0000011144477735") || answer.startsWith("0500011144477735") ? 1 : 0;
        }
        QVERIFY(one.stop());
        QVERIFY(two.stop());
        // Three and 21 make 24, so an answer with any other status fails one of the two totals.
        QCOMPARE(decided, 3);
        QCOMPARE(limited, 21);
        // Twelve requests in the output of each process confirm that the freezing did split them
        // evenly, and so that the limit held across processes and not within one.
        QCOMPARE(one.output().count(QLatin1String("0801 ")), 12);
        QCOMPARE(two.output().count(QLatin1String("0801 ")), 12);
    }

    void concurrentRequestsAreDecidedOneAtATime_data() { addStoreRows(); }

    void concurrentRequestsAreDecidedOneAtATime()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        const QString cpfB = QStringLiteral("52998224725");
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(s->addMember(cpfB, QStringLiteral("segredo1"), QStringLiteral("Bia")));
        QVERIFY(s->addPartner(CnpjB, QStringLiteral("Padaria"), QStringLiteral("5"), QStringLiteral("50")));
        BackOfficeProcess backOffice(s->root(), s->databaseUrl(),
                                     {{QStringLiteral("--workers"), QStringLiteral("4")}, {}, {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        // At once: two members submit the same invoice eight times, and one member counts from
        // eight machines.
        QStringList invoices;
        QStringList counts;
        for (int i = 0; i < 8; ++i) {
            // The sender alternates between the two members while partner, series and number stay
            // the same. It is the invoice that may be accepted once, not the invoice of one
            // member.
            const InvoiceDataLine invoice{i % 2 ? CpfA : cpfB,
                                          CnpjB,
                                          QStringLiteral("001"),
                                          QStringLiteral("000000123"),
                                          QDateTime::currentDateTime().addDays(-1),
                                          0,
                                          10000};
            // The last pair of the machine address runs from 00 to 07, so the eight counts name
            // eight different machines for one member.
            const AccessCountLine count{cpfB, QStringLiteral("0A-1B-2C-3D-4E-%1").arg(i, 2, 10, QLatin1Char('0'))};
            invoices << BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(s->root(), invoices.last(),
                                            {BackOfficeRequests::header(QStringLiteral("0811")), invoice.write()}));
            counts << BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(s->root(), counts.last(),
                                            {BackOfficeRequests::header(QStringLiteral("0812")), count.write()}));
        }
        // Gives the number of accepted requests, or -1 as soon as an answer is neither accepted
        // nor refused with the expected text. A refusal for another reason can therefore not pass
        // as the one awaited.
        const auto acceptedOf = [&s](const QStringList& bases, const QByteArray& otherwise) {
            int accepted = 0;
            for (const QString& base : bases) {
                const QByteArray answer = BackOfficeRequests::waitForAnswer(s->root(), base);
                if (!answer.startsWith("00") && !answer.contains(otherwise))
                    return -1;
                accepted += answer.startsWith("00") ? 1 : 0;
            }
            return accepted;
        };
        QCOMPARE(acceptedOf(invoices, "Esta nota j\xe1 foi informada."), 1);
        QCOMPARE(acceptedOf(counts, "em outro computador"), 1);
        QString ana;
        QString bia;
        QCOMPARE(s->admin({"ledger", "show"}, {"--cpfcnpj", CpfA}, &ana), 0);
        QCOMPARE(s->admin({"ledger", "show"}, {"--cpfcnpj", cpfB}, &bia), 0);
        // Which member wins is not settled, so both ledgers are searched as one text: one entry
        // and one credit of 5,00 between them.
        QCOMPARE((ana + bia).count(QStringLiteral("Nota Padaria")), 1);
        QCOMPARE((ana + bia).count(QStringLiteral("credits 5,00")), 1);
        QVERIFY(backOffice.stop());
    }

    void accessCountsAreFoldedIntoDays_data() { addStoreRows(); }

    void accessCountsAreFoldedIntoDays()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        // A day back, so that the counts belong to an earlier day than the one the process starts
        // on.
        const qint64 dayAgo = QDateTime::currentSecsSinceEpoch() - 86400;
        // Folded twice into one day: two instances, each at its start.
        for (int instance = 0; instance < 2; ++instance) {
            // The counts are written straight into the table, with the document in its
            // fourteen-digit form, two rows for each instance.
            for (int i = 0; i < 2; ++i)
                QVERIFY(exec(*s, QStringLiteral("INSERT INTO access_counts VALUES (?, 'AA', ?)"),
                             {QStringLiteral("000") + CpfA, dayAgo + i}));
            // The process is created inside the loop and stopped before the next rows go in. The
            // second start thus meets a day that already has a total and has to add to it: 2 + 2
            // is 4, where replacing it would leave 2.
            BackOfficeProcess backOffice(s->root(), s->databaseUrl());
            QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
            QVERIFY(backOffice.stop());
        }
        QString output;
        QCOMPARE(s->admin({"accesses", "show"}, {"--cpfcnpj", CpfA}, &output), 0);
        // The day is formed in local time, the default of fromSecsSinceEpoch, and must be the day
        // the process files the counts under.
        const QString day = QDateTime::fromSecsSinceEpoch(dayAgo).toString(QStringLiteral("yyyy-MM-dd"));
        // No single counts are left: folding moves them into the day's total, so they are not
        // counted again at the next start.
        QVERIFY2(output.contains(QStringLiteral("0 access count(s)")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("1 day(s) of earlier counts\n%1  4").arg(day)), qPrintable(output));
    }

    void anInvoiceIsCreditedOnceWhateverItsSpelling_data() { addStoreRows(); }

    void anInvoiceIsCreditedOnceWhateverItsSpelling()
    {
        QFETCH(QString, store);
        if (store != QLatin1String("sqlite") && !m_postgres)
            QSKIP(qPrintable(m_postgresProblem));
        const std::unique_ptr<BackOfficeSite> s = site(store);
        QVERIFY(s);
        QVERIFY(s->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(s->addPartner(CnpjB, QStringLiteral("Padaria"), QStringLiteral("5"), QStringLiteral("50")));
        BackOfficeProcess one(s->root(), s->databaseUrl());
        BackOfficeProcess two(s->root(), s->databaseUrl());
        QVERIFY2(one.start(), qPrintable(one.output()));
        QVERIFY2(two.start(), qPrintable(two.output()));
        // Sends one invoice and waits for its answer, so the submissions follow one another and
        // either of the two processes may take each.
        const auto submit = [&s](const QString& series, const QString& number) {
            const InvoiceDataLine invoice{CpfA, CnpjB, series, number, QDateTime::currentDateTime().addDays(-1),
                                          0,    10000};
            const QString base = BackOfficeRequests::newBaseName();
            return BackOfficeRequests::put(s->root(), base,
                                           {BackOfficeRequests::header(QStringLiteral("0811")), invoice.write()})
                ? BackOfficeRequests::waitForAnswer(s->root(), base)
                : QByteArray();
        };
        // The plain spelling is accepted first. A later one read loosely as the same number would
        // then meet a stored invoice, and one read as another number would add a second credit.
        QVERIFY(submit(QStringLiteral("001"), QStringLiteral("000004242")).startsWith("00"));
        // Other spellings of series 1 and number 4242: none is an invoice's series or number.
        const QList<QPair<QString, QString>> spellings{
            {"+01", "000004242"}, {"0O1", "000004242"}, {"1.0", "000004242"},
            {"001", "+00004242"}, {"001", "00000424Z"}, {"001", "4242.0000"},
        };
        // The whole answer is compared, line ends included. Status 91 refuses the request as
        // malformed, which differs from the refusal of an invoice already submitted.
        for (const auto& [series, number] : spellings)
            QCOMPARE(submit(series, number), QByteArray("9100011144477735010400\r\nRequisi\xe7\xe3o inv\xe1lida.\r\n"));
        QVERIFY(one.stop());
        QVERIFY(two.stop());
        QString ledger;
        QCOMPARE(s->admin({"ledger", "show"}, {"--cpfcnpj", CpfA}, &ledger), 0);
        // The member's ledger still has the one entry of the first submission, and the duplicates
        // command, which looks at the stored invoices, finds none kept twice.
        QCOMPARE(ledger.count(QStringLiteral("Nota Padaria")), 1);
        QString duplicates;
        QCOMPARE(s->admin({"ledger", "duplicates"}, {}, &duplicates), 0);
        QVERIFY2(duplicates.contains(QLatin1String("0 invoice(s) stored more than once")), qPrintable(duplicates));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestBackOfficeStores)
#include "test_backoffice_stores.moc"
