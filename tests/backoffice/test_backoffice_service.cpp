// The back office as a system service: its settings file, the readiness and stopping messages
// to the service manager, a graceful stop with requests in hand, and the status command.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Drives the back office program from outside, through its command line, settings file, notify
// socket and folders, and judges it by exit codes, output, answer files and database rows.
// Long-running processes are started and stopped through BackOfficeProcess, while commands that
// end by themselves go through runAdmin(), which returns exit code and output. The counting
// helpers compare outbox and spool, so that a request can be followed from claim to answer.
// NotifySocket changes the environment of the test process itself, so it has to exist before the
// back office starts and be gone before the next test.
const QString Cpf = QStringLiteral("11144477735");
const QString Password = QStringLiteral("segredo1");

// A datagram socket standing in for the service manager's $NOTIFY_SOCKET.
class NotifySocket
{
public:
    // `name`: a path, or "@name" for the abstract namespace.
    explicit NotifySocket(const QByteArray& name) : m_name(name)
    {
        // Datagrams keep message borders, so one recv() gives one whole notification. SOCK_CLOEXEC
        // keeps the descriptor out of the processes the test starts.
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // The kernel marks an abstract name by a leading zero byte, while the environment variable
        // keeps the "@" form.
        if (name.startsWith('@'))
            address.sun_path[0] = '\0';
        // A path counts its closing zero and an abstract name must not, since every byte within
        // the length belongs to such a name. "/tmp/n" gives the offset + 7, "@abc" the offset + 4.
        const socklen_t size =
            socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + (name.startsWith('@') ? 0 : 1));
        // A constructor cannot return a failure, so the outcome is kept for the test to check
        // through isBound().
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
        // Child processes inherit this when they start; one started earlier would not know the
        // socket.
        qputenv("NOTIFY_SOCKET", name);
    }
    // Back offices of later tests must not inherit the name of a closed socket. An abstract name
    // vanishes with its socket, but a path stays on disk until it is unlinked.
    ~NotifySocket()
    {
        qunsetenv("NOTIFY_SOCKET");
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.startsWith('@'))
            ::unlink(m_name.constData());
    }
    bool isBound() const { return m_bound; }

    // The next message; empty when none came in time.
    QByteArray receive(int timeoutMs = 15000) const
    {
        pollfd p{m_fd, POLLIN, 0};
        // A timeout gives 0 and an error -1; both come back as an empty message.
        if (::poll(&p, 1, timeoutMs) != 1)
            return {};
        char buffer[256];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_bound = false;
};

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // QVERIFY would only leave this helper and let the test go on without its file, so a failure
    // ends the whole program.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The destructor flushes and closes the file on return, so a process started afterwards reads
    // all of it.
    f.write(text);
}

int entriesIn(const QString& folder)
{
    // Hidden and system entries count too, so a leftover dot file or broken link does not go
    // unnoticed. A folder that does not exist gives 0.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
}

// Runs the back office in a mount namespace of its own (as a unit's ReadWritePaths= does) where
// `folder` is bind-mounted onto itself: a mount of its own on the same filesystem, with the
// same device number. Root may make the namespace directly, anyone else inside a user
// namespace. Empty when this machine gives neither.
QStringList onMountOfItsOwn(const QString& folder)
{
    // sh takes the folder as $0 and the command appended later as "$@". With the folder /x/spool
    // and the command "prog serve" it mounts /x/spool onto itself and then becomes "prog serve".
    // The exec matters: the back office keeps the process id the test started, so signals reach it
    // and not a shell in between.
    const QStringList bindMount{QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral("mount --bind \"$0\" \"$0\" && exec \"$@\""), folder};
    const QList<QStringList> namespaces{{QStringLiteral("unshare"), QStringLiteral("--mount")},
                                        {QStringLiteral("unshare"), QStringLiteral("--user"),
                                         QStringLiteral("--map-root-user"), QStringLiteral("--mount")}};
    for (const QStringList& unshare : namespaces) {
        const QStringList wrapper = unshare + bindMount;
        QProcess probe;
        // The trial runs the complete wrapper with "true" as its command, so the mount is tested
        // as well as the namespace. The folder must exist already or the mount fails. The trial's
        // mount disappears with its namespace.
        probe.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral("true")});
        // If unshare cannot be started, waitForFinished() returns false and the next way is tried.
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return wrapper;
    }
    return {};
}

// Files the rename check left anywhere under `folder`.
QStringList probeFilesUnder(const QString& folder)
{
    QStringList found;
    // The probe names begin with a dot, so without QDir::Hidden the search would find nothing and
    // the check would pass for the wrong reason.
    QDirIterator it(folder, {QStringLiteral(".rename-probe-*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Adds up the entries of each sub-folder of claimed/, so claims are counted whichever instance
// holds them.
int claimedFiles(const QString& spool)
{
    int n = 0;
    const QDir claims(spool + QStringLiteral("/claimed"));
    for (const QString& folder : claims.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        n += entriesIn(claims.filePath(folder));
    return n;
}

// Each existing .rsp file adds 1. Only the given names are looked up, so other files in the outbox
// do not disturb the count.
int answered(const TestSite& site, const QStringList& bases)
{
    int n = 0;
    for (const QString& base : bases)
        n += QFile::exists(BackOfficeRequests::outbox(site.root()) + QLatin1Char('/') + base + QStringLiteral(".rsp"));
    return n;
}

} // namespace

class TestBackOfficeService : public QObject
{
    Q_OBJECT

private slots:
    // The settings file gives every option; the command line wins over it.
    void settingsFile()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const QString config = site.filePath(QStringLiteral("backoffice.conf"));
        // The three-argument arg() fills all places at once, so a "%" within a path is not taken
        // for another placeholder.
        writeFile(config,
                  QStringLiteral("; the association's service\n[serve]\nroot=%1\ndatabase=%2\nversion=010599\n"
                                 "workers=1\nmax-age=5\njournal-key=%3\n")
                      .arg(site.root(), site.databaseUrl(), site.filePath(QStringLiteral("chave")))
                      .toUtf8());
        {
            // Root and database are not given to the constructor, so the login below can be
            // answered only if both were read from the file.
            BackOfficeProcess fromFile(QString(), QString(), {{QStringLiteral("--config"), config}, QString(), {}});
            QVERIFY2(fromFile.start(), qPrintable(fromFile.output()));
            // The test never creates this file itself; its presence shows that journal-key was
            // obeyed.
            QVERIFY(QFile::exists(site.filePath(QStringLiteral("chave"))));
            const QString base = BackOfficeRequests::newBaseName();
            QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
            const QByteArray answer = BackOfficeRequests::waitForAnswer(site.root(), base);
            QVERIFY2(answer.startsWith("000001114447773501059"), answer.constData());
            // The version follows 2 digits of status and 14 of document, hence position 16. The
            // prefix checked above ends with its first five digits, 01059.
            QCOMPARE(answer.mid(16, 6), QByteArray("010599"));
            QVERIFY(fromFile.stop());
        }
        // The file still says 010599, so finding 020000 at the same place in the answer shows
        // which of the two won.
        BackOfficeProcess overridden(
            QString(), QString(),
            {{QStringLiteral("--config"), config, QStringLiteral("--version"), QStringLiteral("020000")},
             QString(),
             {}});
        QVERIFY2(overridden.start(), qPrintable(overridden.output()));
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
        QCOMPARE(BackOfficeRequests::waitForAnswer(site.root(), base).mid(16, 6), QByteArray("020000"));
        QVERIFY(overridden.stop());
    }

    void badSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("text"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << "cannot read";
        QTest::newRow("misspelt key") << QByteArray("[serve]\nworker=2\n") << "unknown key \"worker\"";
        QTest::newRow("other section") << QByteArray("[server]\nworkers=2\n") << "unknown section [server]";
        QTest::newRow("key outside the section") << QByteArray("workers=2\n") << "outside the section";
        // This is the one row whose text names a database, which makes badSettingsFile() leave
        // both --root and --database off the command line.
        QTest::newRow("no root") << QByteArray("[serve]\ndatabase=sqlite:/tmp/x\n") << "--root is required";
        QTest::newRow("bad value") << QByteArray("[serve]\nworkers=many\n") << "--workers must be";
    }

    void badSettingsFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        TestSite site;
        // For the row with empty text this path is passed on but never created.
        const QString config = site.filePath(QStringLiteral("backoffice.conf"));
        if (!text.isEmpty())
            writeFile(config, text);
        // Root and database on the command line where the row does not take them away.
        QStringList arguments{QStringLiteral("serve"), QStringLiteral("--config"), config};
        // With both given, the other rows cannot fail for want of a root or database, only for the
        // fault they describe.
        if (!text.contains("database"))
            arguments += {QStringLiteral("--root"), site.root(), QStringLiteral("--database"), site.databaseUrl()};
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(arguments);
        // Exit code 2 stands for wrong settings; the status command below gives 1 when a folder is
        // missing.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
    }

    // READY=1 once the inbox is watched (a request put right after it is answered), STOPPING=1
    // on SIGTERM; to a socket file or an abstract one.
    void notifiesServiceManager_data()
    {
        QTest::addColumn<bool>("abstract");
        QTest::newRow("socket file") << false;
        QTest::newRow("abstract socket") << true;
    }

    void notifiesServiceManager()
    {
        QFETCH(bool, abstract);
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        // Abstract names are shared by the whole machine and not tied to the site's folder, so the
        // process id keeps test runs side by side apart.
        const QByteArray name = abstract ? QByteArray("@zumlet-notify-") + QByteArray::number(::getpid())
                                         : QFile::encodeName(site.filePath(QStringLiteral("notify")));
        // Made before the start so that the process inherits the variable, and declared after the
        // site so that it is destroyed first, while the site still exists.
        NotifySocket manager(name);
        QVERIFY(manager.isBound());
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        QCOMPARE(manager.receive(), QByteArray("READY=1"));
        // The request is put only after READY=1 has been received, which is the moment from which
        // requests are promised to be noticed.
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY(!BackOfficeRequests::waitForAnswer(site.root(), base).isEmpty());
        QVERIFY(backOffice.stop());
        // The message was sent while stop() was waiting; it stays queued in the socket until it is
        // read here.
        QCOMPARE(manager.receive(), QByteArray("STOPPING=1"));
        // The process has ended, so a short wait is enough to show that nothing followed
        // STOPPING=1.
        QCOMPARE(manager.receive(200), QByteArray());
    }

    // SIGTERM under a backlog: the requests in hand are finished (answered and journalled), the
    // rest stay claimed, nothing is lost or set aside, and the next start answers them, each once.
    void gracefulStopLeavesTheRestForTheNextStart()
    {
        TestSite site;
        const QString spool = site.filePath(QStringLiteral("spool"));
        // A single worker takes the requests one after another, which leaves a backlog to
        // interrupt.
        const BackOfficeProcess::Options oneWorker{{QStringLiteral("--workers"), QStringLiteral("1")}, spool, {}};
        // Wrong passwords of strangers: each costs a password check.
        constexpr int Count = 100;
        QStringList bases;
        {
            BackOfficeProcess first(site.root(), site.databaseUrl(), oneWorker);
            QVERIFY2(first.start(), qPrintable(first.output()));
            for (int i = 0; i < Count; ++i) {
                bases << BackOfficeRequests::newBaseName();
                // Each request has its own 14-digit document, a 9 and the index in 13 digits: i =
                // 7 gives 90000000000007. Failures therefore do not pile up on one document.
                QVERIFY(BackOfficeRequests::put(
                    site.root(), bases.last(),
                    BackOfficeRequests::login(QStringLiteral("9%1").arg(i, 13, 10, QLatin1Char('0')),
                                              QStringLiteral("x"), false)));
            }
            // Stopping earlier could leave requests in the inbox, neither answered nor claimed,
            // and the sum checked below would fall short of 100. The next wait makes sure that
            // work has begun.
            QTRY_VERIFY(QDir(BackOfficeRequests::inbox(site.root())).entryList({QStringLiteral("*.ans")}).isEmpty());
            QTRY_VERIFY(answered(site, bases) > 0);
            QVERIFY2(first.stop(), qPrintable(first.output()));
        }
        const int before = answered(site, bases);
        QVERIFY2(before < Count, "every request was answered before the stop: nothing was left in hand");
        // Answers and claims must add up to all requests: 12 answered leave 88 claimed. The
        // process has ended, so neither number still moves.
        QCOMPARE(before + claimedFiles(spool), Count);
        // A higher number would mean a request that was applied but whose answer was not
        // delivered.
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM processed_requests")).toInt(), before);
        QCOMPARE(entriesIn(spool + QStringLiteral("/rejected")), 0);

        BackOfficeProcess second(site.root(), site.databaseUrl(), oneWorker);
        QVERIFY2(second.start(), qPrintable(second.output()));
        // Up to 99 password checks may remain for the one worker, hence the longer limit.
        QTRY_COMPARE_WITH_TIMEOUT(answered(site, bases), Count, 60000);
        QTRY_COMPARE(claimedFiles(spool), 0);
        // One row for each request: those answered before the stop were not recorded a second
        // time.
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM processed_requests")).toInt(), Count);
        QVERIFY(second.stop());
    }

    // Claiming and answering are renames between the spool and the FTP folders. Two mounts of
    // one filesystem share their device number, yet a rename between them fails (EXDEV): the
    // start-up fails then, naming the folders; under one mount it serves and leaves no trace.
    void startsOnlyWhereRenamesWork_data()
    {
        QTest::addColumn<QString>("mounted"); // relative to the site's folder
        QTest::addColumn<bool>("serves");
        QTest::newRow("root and spool under one mount") << QString() << true;
        QTest::newRow("spool on a mount of its own") << QStringLiteral("spool") << false;
        // This must be the folder that BackOfficeRequests::inbox() returns. Otherwise it would not
        // exist, the mount would fail and the row would be skipped instead of tested.
        QTest::newRow("inbox on a mount of its own") << QStringLiteral("ftp/prod2/zmftp/zminp") << false;
    }

    void startsOnlyWhereRenamesWork()
    {
        QFETCH(QString, mounted);
        QFETCH(bool, serves);
        TestSite site;
        // cleanPath() drops the trailing "/.", leaving the plain folder path for the mount and the
        // search.
        const QString siteFolder = QDir::cleanPath(site.filePath(QStringLiteral(".")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        const QString folder = mounted.isEmpty() ? siteFolder : site.filePath(mounted);
        // Both folders must exist before the wrapper is tried, since a bind mount needs an
        // existing target.
        QVERIFY(QDir().mkpath(spool) && QDir().mkpath(BackOfficeRequests::inbox(site.root())));
        const QStringList wrapper = onMountOfItsOwn(folder);
        if (wrapper.isEmpty())
            QSKIP("this machine gives no mount namespace (unshare), so no bind mount can be made");
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        // The third option is the wrapper, the command under which the back office is run.
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(), {{}, spool, wrapper});
        if (!serves) {
            QVERIFY2(!backOffice.start(), qPrintable(backOffice.output()));
            const QString output = backOffice.output();
            QVERIFY2(output.contains(QLatin1String("EXDEV")) && output.contains(folder), qPrintable(output));
            // The folder is mounted onto itself, so files written inside the namespace are visible
            // here too. A failed start must also have removed its probe files.
            QCOMPARE(probeFilesUnder(siteFolder), QStringList());
            return;
        }
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, false)));
        QVERIFY2(BackOfficeRequests::waitForAnswer(site.root(), base).startsWith("0000011144477735"),
                 qPrintable(backOffice.output()));
        QVERIFY(backOffice.stop());
        QCOMPARE(probeFilesUnder(siteFolder), QStringList());
    }

    // Depth and age of the inbox, and the instances that hold claims, running or ended.
    void status()
    {
        TestSite site;
        const QString spool = site.filePath(QStringLiteral("spool"));
        BackOfficeProcess stalled(site.root(), site.databaseUrl(),
                                  {{QStringLiteral("--test-stall"), QStringLiteral("claim"),
                                    QStringLiteral("--workers"), QStringLiteral("1")},
                                   spool,
                                   {}});
        QVERIFY2(stalled.start(), qPrintable(stalled.output()));
        QVERIFY(BackOfficeRequests::put(site.root(), BackOfficeRequests::newBaseName(),
                                        BackOfficeRequests::login(Cpf, Password, false)));
        // The request has to be claimed before the kill, or it would be counted as waiting in the
        // inbox and not as held by the ended instance.
        QVERIFY(stalled.waitForOutput(QStringLiteral("STALLED")));
        // Kept so that the dead instance can be found by its id in the status output.
        const QString running = stalled.instanceId();
        stalled.kill();
        // Requests put while no instance runs wait in the inbox, the oldest 90 s.
        for (const qint64 age : {qint64(90), qint64(30)})
            QVERIFY(BackOfficeRequests::putRaw(site.root(), BackOfficeRequests::newBaseName() + QStringLiteral(".ans"),
                                               "x", age));

        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(
            {QStringLiteral("status"), QStringLiteral("--root"), site.root(), QStringLiteral("--spool"), spool});
        QCOMPARE(result.exitCode, 0);
        // Accepts 90 to 199 s, which leaves room for a slow machine yet excludes the younger
        // request of 30 s being reported as the oldest.
        QVERIFY2(QRegularExpression(QStringLiteral("2 request\\(s\\) waiting, the oldest for (9[0-9]|1[0-9][0-9]) s"))
                     .match(result.output)
                     .hasMatch(),
                 qPrintable(result.output));
        QVERIFY2(result.output.contains(QStringLiteral("%1 ended: 1 request(s) claimed").arg(running)),
                 qPrintable(result.output));

        BackOfficeProcess serving(site.root(), site.databaseUrl(), {{}, spool, {}});
        QVERIFY2(serving.start(), qPrintable(serving.output()));
        // The status is asked for only once the inbox has been emptied; sooner, it could still
        // report waiting requests.
        QTRY_VERIFY(QDir(BackOfficeRequests::inbox(site.root())).entryList({QStringLiteral("*.ans")}).isEmpty());
        const BackOfficeProcess::Result now = BackOfficeProcess::runAdmin(
            {QStringLiteral("status"), QStringLiteral("--root"), site.root(), QStringLiteral("--spool"), spool});
        // The line break is part of the check: with nothing waiting, no age may follow the number.
        QVERIFY2(now.output.contains(QStringLiteral("0 request(s) waiting\n")), qPrintable(now.output));
        QVERIFY2(now.output.contains(QStringLiteral("%1 running").arg(serving.instanceId())), qPrintable(now.output));
        // The settings file of serve gives the root and the spool; without the spool the
        // default one is not there.
        const QString config = site.filePath(QStringLiteral("backoffice.conf"));
        // The file is one written for serve, and status has to accept it with the database line in
        // it.
        writeFile(config,
                  QStringLiteral("[serve]\nroot=%1\nspool=%2\ndatabase=%3\n")
                      .arg(site.root(), spool, site.databaseUrl())
                      .toUtf8());
        const BackOfficeProcess::Result fromConfig =
            BackOfficeProcess::runAdmin({QStringLiteral("status"), QStringLiteral("--config"), config});
        QVERIFY2(fromConfig.exitCode == 0
                     && fromConfig.output.contains(QStringLiteral("%1 running").arg(serving.instanceId())),
                 qPrintable(fromConfig.output));
        QVERIFY(serving.stop());
        const BackOfficeProcess::Result noSpool =
            BackOfficeProcess::runAdmin({QStringLiteral("status"), QStringLiteral("--root"), site.root()});
        QCOMPARE(noSpool.exitCode, 1);
        // Without --spool the command looks at the root's path with ".backoffice" appended. Every
        // process of this test was given its own spool, so nothing has created that folder.
        QVERIFY2(noSpool.output.contains(QStringLiteral("no spool at %1.backoffice").arg(site.root())),
                 qPrintable(noSpool.output));

        const BackOfficeProcess::Result noInbox = BackOfficeProcess::runAdmin(
            {QStringLiteral("status"), QStringLiteral("--root"), site.filePath(QStringLiteral("nada"))});
        QCOMPARE(noInbox.exitCode, 1);
        QVERIFY2(noInbox.output.contains(QStringLiteral("no inbox")), qPrintable(noInbox.output));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackOfficeService)
#include "test_backoffice_service.moc"
