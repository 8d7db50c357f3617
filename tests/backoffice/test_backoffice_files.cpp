// What the back office leaves on disk: an owner-only store, spool and journal key whatever the
// umask; a journal that keeps no digest a password can be searched from; account folders made
// again when they are deleted; answers the FTP daemon can read through a shared group; and the
// pruning of the store and of junk in the inbox.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/text_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Password = QStringLiteral("segredo1");
// The escape \x89 ends at the P, which is no hex digit, so these are the eight bytes of the PNG
// signature followed by plain text. There is no picture behind it: the test needs a photo only so
// that a .png is written beside the answer.
const QByteArray Png("\x89PNG\r\n\x1a\ngroup-photo");

// Uses lstat, so a symbolic link is described itself and not its target. When the path is missing
// the mode is 0, which makes a comparison with an expected mode fail in the calling test, or lets
// a QTRY_ macro go on polling.
struct stat statOf(const QString& path)
{
    struct stat info
    {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

mode_t modeOf(const QString& path)
{
    // The mask drops the file type but keeps the set-user-id, set-group-id and sticky bits. A
    // folder of mode 02700 therefore does not pass for 0700.
    return statOf(path).st_mode & 07777;
}

// A group other than the process's own that this process may give files: any group for root,
// else one of its supplementary groups; -1 when there is none.
gid_t otherGroup()
{
    if (::geteuid() == 0)
        return 65534;
    gid_t groups[256];
    // On an error, or with more than 256 groups, getgroups returns -1: the loop then does not run
    // and the caller is told that there is no second group.
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i) {
        if (groups[i] != ::getegid())
            return groups[i];
    }
    return static_cast<gid_t>(-1);
}

// Dates a file or folder back by `seconds`.
bool age(const QString& path, qint64 seconds)
{
    // Sets the access and the modification time alike, in whole seconds. Call it after the last
    // change to the path: creating an entry in a folder sets that folder's modification time to
    // the present again.
    const time_t then = ::time(nullptr) - seconds;
    const utimbuf times{then, then};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

// The exact bytes of a login request. Tests that compute a digest need them as they are sent, so
// they are encoded here once and handed to answerTo() instead of being built again from lines.
QByteArray loginBytes(const QString& password)
{
    return TextFile::encode(BackOfficeRequests::login(Cpf, password, false));
}

} // namespace

// Each test builds its own TestSite, so stores, folders and processes are not shared and the tests
// do not depend on their order. The pattern is to prepare the site, start a back office, send a
// login, then look at modes, groups, rows and log output. A failed check returns from the test at
// once, so whatever must be undone has to come before the check.
class TestBackOfficeFiles : public QObject
{
    Q_OBJECT

private:
    // Uploads the bytes as base.ans and waits for the answer to that base name. A failed upload
    // gives an empty array, which no startsWith() check accepts. Passing a base name used before
    // sends the same request again.
    static QByteArray answerTo(const TestSite& site, const QString& base, const QByteArray& bytes)
    {
        if (!BackOfficeRequests::putRaw(site.root(), base + QStringLiteral(".ans"), bytes))
            return QByteArray();
        return BackOfficeRequests::waitForAnswer(site.root(), base);
    }

private slots:
    void privateFilesWhateverTheUmask()
    {
        TestSite site; // the store does not exist yet: the back office creates it
        // The child process inherits the umask, so it has to be 0 before start(). A file created
        // with mode 0666 would then really be 0666, and the private modes below can only come from
        // the back office itself. The old value is put back before the result is checked, because
        // a failing QVERIFY2 leaves the function and would keep umask 0 for the tests that follow.
        const mode_t previous = ::umask(0);
        BackOfficeProcess backOffice(site.root(), site.databaseUrl());
        const bool started = backOffice.start();
        ::umask(previous);
        QVERIFY2(started, qPrintable(backOffice.output()));
        // No member was added to this site, so the login is answered 01; the same credentials give
        // 00 in the tests that add Ana first.
        QVERIFY(answerTo(site, BackOfficeRequests::newBaseName(), loginBytes(Password)).startsWith("01"));

        // Drops the seven characters of "sqlite:" from the URL, which leaves the path of the
        // store.
        const QString store = site.databaseUrl().mid(7);
        // Looked at while the back office still runs: SQLite deletes the -wal and -shm files when
        // the last connection closes cleanly, so after stop() they could be gone.
        for (const QString& file : {store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm"),
                                    backOffice.spool() + QStringLiteral("/journal.key")}) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QCOMPARE(modeOf(file), mode_t(0600));
        }
        for (const QString& folder : {backOffice.spool(), backOffice.spool() + QStringLiteral("/claimed"),
                                      backOffice.spool() + QStringLiteral("/rejected"),
                                      backOffice.spool() + QStringLiteral("/tmp"), backOffice.claimFolder()})
            QCOMPARE(modeOf(folder), mode_t(0700));
        // The counterpart of the check after the chmod below: a store the back office has just
        // created itself must not set off the warning.
        QVERIFY(!backOffice.output().contains(QLatin1String("readable by other users")));
        QVERIFY(backOffice.stop());

        // An existing store that others can read: the admin is told, by path.
        QCOMPARE(::chmod(QFile::encodeName(store).constData(), 0644), 0);
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& again = site.backOffice();
        QVERIFY2(again.output().contains(store + QStringLiteral(" is readable by other users")),
                 qPrintable(again.output()));
        QVERIFY(again.stop());
    }

    // Goes through the life of a journal digest: a bare SHA-256 planted in the store is gone once
    // a back office has started, a new request is stored under an HMAC made with the key file, and
    // a second process with the same key recognises that request.
    void journalKeepsOnlyKeyedDigests()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        // A digest of the request bytes as an earlier version kept it.
        const QByteArray oldBytes = loginBytes(QStringLiteral("abcd"));
        const QString oldBase = BackOfficeRequests::newBaseName();
        // A bare hash of a login can be searched: whoever reads it can hash the request again with
        // one password after another until the digests match. That is why the planted value must
        // not survive the start.
        const QString oldDigest =
            QString::fromLatin1(QCryptographicHash::hash(oldBytes, QCryptographicHash::Sha256).toHex());
        // The journal's processed_at is in milliseconds, while the login tables filled by the
        // pruning test take seconds.
        QVERIFY(site.sqliteExec(QStringLiteral("INSERT INTO processed_requests (base_name, request_digest, answer,"
                                               " processed_at) VALUES (?, ?, ?, ?)"),
                                {oldBase, oldDigest, QByteArray("01"), QDateTime::currentMSecsSinceEpoch()}));

        // Named by option and kept outside the spool, so that two processes can be given the same
        // key. Without the option the first test finds the key as journal.key in the spool.
        const QString key = site.filePath(QStringLiteral("journal.key"));
        const QStringList keyOption{QStringLiteral("--journal-key"), key};
        BackOfficeProcess first(site.root(), site.databaseUrl(), {keyOption, QString(), {}});
        QVERIFY2(first.start(), qPrintable(first.output()));
        // A null value reads as an empty string, and QCOMPARE holds null and empty strings equal,
        // so either form of a cleared digest passes.
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT request_digest FROM processed_requests WHERE base_name = ?"),
                                  {oldBase})
                     .toString(),
                 QString());

        const QString base = BackOfficeRequests::newBaseName();
        // A wrong password on purpose: it leaves one row in login_failures, which the last check
        // uses to see whether the repeated request was counted again.
        const QByteArray bytes = loginBytes(QStringLiteral("errada"));
        QVERIFY(answerTo(site, base, bytes).startsWith("01"));
        QCOMPARE(modeOf(key), mode_t(0600));
        QFile keyFile(key);
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QByteArray secret = keyFile.readAll();
        // 32 bytes is the length of a SHA-256 output, so the key is no shorter than the digest it
        // protects.
        QVERIFY(secret.size() >= 32);
        const QString stored =
            site.sqliteValue(QStringLiteral("SELECT request_digest FROM processed_requests WHERE base_name = ?"),
                             {base})
                .toString();
        const QString plain = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // Searched for inside the stored value rather than compared with it, so the bare digest is
        // also found when other text stands around it. The keyed digest is looked for in the same
        // way.
        QVERIFY2(!stored.contains(plain), qPrintable(stored));
        const QString keyed =
            QString::fromLatin1(QMessageAuthenticationCode::hash(bytes, secret, QCryptographicHash::Sha256).toHex());
        QVERIFY2(stored.contains(keyed), qPrintable(stored));
        QVERIFY(first.stop());

        // Another instance on the same store with the same key file knows the request again ...
        QFile::remove(BackOfficeRequests::outbox(site.root()) + QLatin1Char('/') + base + QStringLiteral(".rsp"));
        BackOfficeProcess second(site.root(), site.databaseUrl(), {keyOption, QString(), {}});
        QVERIFY2(second.start(), qPrintable(second.output()));
        // Same base name and same bytes as before. The earlier .rsp was removed above, so the
        // answer read here has to be a new one and cannot be the first run's file.
        QVERIFY(answerTo(site, base, bytes).startsWith("01"));
        // The log line follows the answer's delivery.
        QVERIFY2(second.waitForOutput(QStringLiteral("answered before; sent again")), qPrintable(second.output()));
        QCOMPARE(modeOf(key), mode_t(0600));
        QVERIFY(second.stop());
        // Two answers but one failure: the repeat was served from the journal without the password
        // being counted as wrong a second time.
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), 1);
    }

    void accountFoldersMadeAgain()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        // The account's folder: an unusual mode and, where this process may, another group.
        const QString parent = site.root() + QStringLiteral("/prod2/zmftp");
        QVERIFY(QDir().mkpath(parent));
        // Set with chmod because the mode of a folder made by mkpath is cut by the umask. 0771 is
        // unlikely to arise by default, so finding it on a folder made later shows that it was
        // copied from the parent.
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), 0771), 0);
        const gid_t group = otherGroup();
        // The owner argument -1 leaves the owner as it is, and only the group changes.
        if (group != static_cast<gid_t>(-1))
            QCOMPARE(::chown(QFile::encodeName(parent).constData(), static_cast<uid_t>(-1), group), 0);
        // Read back from the folder instead of taken from otherGroup(), so the comparison below
        // also holds when there was no second group to give.
        const gid_t expectedGroup = statOf(parent).st_gid;

        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        const QString inbox = BackOfficeRequests::inbox(site.root());
        const QString outbox = BackOfficeRequests::outbox(site.root());
        const QString publication = parent + QStringLiteral("/azumlet");
        const QStringList accountFolders{inbox, outbox, publication};
        QVERIFY(answerTo(site, BackOfficeRequests::newBaseName(), loginBytes(Password)).startsWith("00"));

        // A member removes the folders through the shared account; the spool loses its own as well.
        QVERIFY(QDir(outbox).removeRecursively());
        QVERIFY(QDir(inbox).removeRecursively());
        QVERIFY(QDir(publication).removeRecursively());
        QVERIFY(QDir(backOffice.spool() + QStringLiteral("/tmp")).removeRecursively());
        QVERIFY(QDir(backOffice.claimFolder()).removeRecursively());
        for (const QString& folder : accountFolders) {
            // Mode and group are polled separately, since the folder can be seen for a moment
            // before they are set; a single check could hit that gap.
            QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(folder).isDir(), qPrintable(folder), 10000);
            // The folder is made, then given its parent's mode and group.
            QTRY_COMPARE(modeOf(folder), mode_t(0771));
            QTRY_COMPARE(statOf(folder).st_gid, expectedGroup);
        }
        // The removed spool folders are not waited for: this login must succeed although they were
        // deleted. The claim folder must then be back as 0700, not with the 0771 that the
        // account's folders take from their parent.
        const QByteArray answer = answerTo(site, BackOfficeRequests::newBaseName(), loginBytes(Password));
        QVERIFY2(answer.startsWith("00"), qPrintable(backOffice.output()));
        QVERIFY(QFileInfo(backOffice.claimFolder()).isDir());
        QCOMPARE(modeOf(backOffice.claimFolder()), mode_t(0700));
        QVERIFY(backOffice.output().contains(QStringLiteral("made again: ") + outbox));
        QVERIFY(backOffice.stop());
    }

    void answersTakeTheOutboxGroup()
    {
        const gid_t group = otherGroup();
        if (group == static_cast<gid_t>(-1))
            QSKIP("this user has no second group to give the outbox");
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        QVERIFY(site.setPhoto(Cpf, Png));
        // The shared-group set-up: a set-group-id outbox of the FTP account's group.
        const QString outbox = BackOfficeRequests::outbox(site.root());
        QVERIFY(QDir().mkpath(outbox));
        QCOMPARE(::chown(QFile::encodeName(outbox).constData(), static_cast<uid_t>(-1), group), 0);
        // 02000 is the set-group-id bit: on Linux, files created in such a folder take the
        // folder's group instead of their creator's. Using chmod keeps the umask from trimming the
        // group's rights.
        QCOMPARE(::chmod(QFile::encodeName(outbox).constData(), 02770), 0);

        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        const QString base = BackOfficeRequests::newBaseName();
        // The last argument is true here, unlike in loginBytes(): this request is the one whose
        // photo file is checked beside the answer.
        QVERIFY(BackOfficeRequests::put(site.root(), base, BackOfficeRequests::login(Cpf, Password, true)));
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), base).startsWith("00"));
        for (const QString& suffix : {QStringLiteral(".rsp"), QStringLiteral(".png")}) {
            const struct stat info = statOf(outbox + QLatin1Char('/') + base + suffix);
            QCOMPARE(info.st_gid, group);
            // The mask leaves out the file type. 0640 lets the group read and gives others
            // nothing; the 0600 used for the store would shut out a daemon that shares only the
            // group.
            QCOMPARE(info.st_mode & 0777, mode_t(0640));
        }
        QVERIFY(backOffice.stop());
    }

    void prunesFailuresAndInboxJunk()
    {
        TestSite site;
        QVERIFY(site.addMember(Cpf, Password, QStringLiteral("Ana")));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString insert = QStringLiteral("INSERT INTO login_failures (cpfcnpj, failed_at) VALUES (?, ?)");
        // Documents are stored with 14 digits, so an 11-digit CPF gets three zeros in front. The
        // failures are 48 hours, 25 hours and 10 minutes old, and only the last may remain.
        QVERIFY(site.sqliteExec(insert, {QStringLiteral("00012345678909"), now - 2 * 24 * 3600}));
        QVERIFY(site.sqliteExec(insert, {QStringLiteral("00098765432100"), now - 25 * 3600}));
        QVERIFY(site.sqliteExec(insert, {QStringLiteral("00011144477735"), now - 600}));
        const QString lock = QStringLiteral("INSERT INTO login_locks (cpfcnpj, locked_until) VALUES (?, ?)");
        // A lock is judged by its end: this one ran out an hour ago and must go, the next has ten
        // minutes left and must stay.
        QVERIFY(site.sqliteExec(lock, {QStringLiteral("00012345678909"), now - 3600}));
        QVERIFY(site.sqliteExec(lock, {QStringLiteral("00011144477735"), now + 600}));

        const QString inbox = BackOfficeRequests::inbox(site.root());
        QVERIFY(QDir().mkpath(inbox + QStringLiteral("/dir.tmp")));
        QStringList junk{inbox + QStringLiteral("/junk.txt"), inbox + QStringLiteral("/.hidden")};
        QStringList fresh{inbox + QStringLiteral("/fresh.txt"), inbox + QStringLiteral("/.fresh-upload")};
        // The file inside dir.tmp is created before the folder is dated back, as creating it
        // afterwards would make the folder look new. It keeps its own fresh time, so the folder
        // goes by its own age and not by that of its content.
        for (const QString& path : junk + fresh + QStringList{inbox + QStringLiteral("/dir.tmp/inside")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Added only after the loop, which opens each path as a file for writing and would fail on
        // a folder.
        junk << inbox + QStringLiteral("/dir.tmp");
        for (const QString& path : junk)
            QVERIFY(age(path, 61 * 60));

        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        for (const QString& path : junk) {
            QTRY_VERIFY2(!QFileInfo::exists(path), qPrintable(path));
            QVERIFY2(backOffice.waitForOutput(QFileInfo(path).fileName()), qPrintable(backOffice.output()));
        }
        // QDir::Hidden is needed to count an entry whose name still begins with a dot. The equal
        // count also shows that none of the fresh files was moved here.
        QCOMPARE(QDir(backOffice.spool() + QStringLiteral("/rejected"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
                 junk.size());
        for (const QString& path : fresh)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // Read once, without polling: the test relies on the store having been pruned by the time
        // the inbox junk is gone and logged.
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), 1);
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT cpfcnpj FROM login_failures")).toString(),
                 QStringLiteral("00011144477735"));
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM login_locks")).toInt(), 1);
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT cpfcnpj FROM login_locks")).toString(),
                 QStringLiteral("00011144477735"));
        QVERIFY(backOffice.stop());
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeFiles)
#include "test_backoffice_files.moc"
