/*
 * Runs the admin commands and the service as root against a temporary system user, and compares
 * the owner, group and mode of what they leave on disk. initTestCase makes the user and notes its
 * ids, which the later tests compare with. The tests share one site and run in the order of their
 * declaration: the refusals come first because they expect a root without an inbox, and each later
 * test prepares the account itself.
 */
#include "tests/support/test_site.h"
#include "exchange/text_file.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/system_account.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a test expects of a file or folder, compared as a whole so that one failed comparison shows
// all three values.
struct Owner
{
    uid_t uid;
    gid_t gid;
    unsigned mode;
    friend bool operator==(const Owner&, const Owner&) = default;
};

// QCOMPARE finds this overload through the argument's type and frees the text it returns. The mode
// is written in octal with at least four digits, so 0750 reads as "0750" and not as 488.
char* toString(const Owner& o)
{
    return QTest::toString(QStringLiteral("%1:%2 %3").arg(o.uid).arg(o.gid).arg(o.mode, 4, 8, QLatin1Char('0')));
}

Owner ownerOf(const QString& path)
{
    struct stat info
    {};
    // lstat does not follow a symbolic link, so a link standing in for a folder shows its own
    // data. A path that cannot be read gives ids of -1 and mode 0, which match none of the
    // expected values.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {uid_t(-1), gid_t(-1), 0};
    // The mask drops the file type and keeps the permission, set-id and sticky bits: a folder's
    // 042770 becomes 02770.
    return {info.st_uid, info.st_gid, unsigned(info.st_mode & 07777)};
}

} // namespace

// An FTP account root prepared for a system user and group, and the service that refuses an
// inbox that the FTP user does not own.
class TestBackOfficeAccount : public QObject
{
    Q_OBJECT

    TestSite m_site;
    // One account serves the whole class. Its name is also passed as the group, so the account
    // needs a group of the same name.
    SystemAccount m_ftpUser;
    // Both ids are known only once the account exists; initTestCase fills them in.
    uid_t m_uid = 0;
    gid_t m_gid = 0;

    // Returns the whole result instead of checking it, since some callers expect a refusal and
    // others a success.
    BackOfficeProcess::Result prepare(const QString& user, const QString& group) const
    {
        return BackOfficeProcess::runAdmin({QStringLiteral("account"), QStringLiteral("prepare"),
                                            QStringLiteral("--root"), m_site.root(), QStringLiteral("--ftp-user"), user,
                                            QStringLiteral("--group"), group});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so none of them runs with ids that
        // were never filled in.
        if (::geteuid() != 0)
            QSKIP("account prepare gives folders to another user: needs root");
        QString error;
        QVERIFY(QDir().mkpath(m_site.filePath(QStringLiteral("home"))));
        QVERIFY2(m_ftpUser.create(m_site.filePath(QStringLiteral("home")), QStringLiteral("Zm#9tVq2!"), &error),
                 qPrintable(error));
        // The entry lies in storage that a later lookup may overwrite, so the two ids are copied
        // at once. m_gid is the user's primary group.
        const passwd* entry = ::getpwnam(m_ftpUser.name().toLocal8Bit().constData());
        QVERIFY(entry != nullptr);
        m_uid = entry->pw_uid;
        m_gid = entry->pw_gid;
    }

    // An empty user or group stands for the test account's own name, which does not exist yet in a
    // form that a static table could hold. Each row thus has one wrong value.
    void refusesWhatCannotWork_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown user") << "zmnobody"
                                      << ""
                                      << "there is no user \"zmnobody\"";
        QTest::newRow("unknown group") << ""
                                       << "zmnogroup"
                                       << "there is no group \"zmnogroup\"";
        QTest::newRow("not a member") << ""
                                      << "nogroup"
                                      << "is not a member of the group nogroup";
    }

    void refusesWhatCannotWork()
    {
        QFETCH(QString, user);
        QFETCH(QString, group);
        QFETCH(QString, message);
        const BackOfficeProcess::Result result =
            prepare(user.isEmpty() ? m_ftpUser.name() : user, group.isEmpty() ? m_ftpUser.name() : group);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
        // A refusal must come before any folder is made. This can be seen only while no earlier
        // test has prepared the shared root.
        QVERIFY(!QFileInfo::exists(BackOfficeRequests::inbox(m_site.root())));
    }

    // The folders above the exchange folders are root's and not writable by the FTP user; the
    // exchange folders are the FTP user's, group-writable and set-group-id. A second run
    // repairs what was changed.
    void preparesOwnersAndModes()
    {
        // One folder exists beforehand, owned by root and open to all, so the first run already
        // has something to correct. chmod sets the exact mode, which mkpath would leave to the
        // umask.
        QDir(m_site.root()).mkpath(QStringLiteral("prod2/zmftp/zmout"));
        ::chmod(QFile::encodeName(m_site.root() + QStringLiteral("/prod2/zmftp/zmout")).constData(), 0777);
        for (int run = 0; run < 2; ++run) {
            const BackOfficeProcess::Result result = prepare(m_ftpUser.name(), m_ftpUser.name());
            QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        }
        // The empty name is the root folder itself. With 0750 the FTP user, through its group, can
        // enter these folders but cannot rename or replace what lies in them.
        for (const QString& folder : {QString(), QStringLiteral("/prod2"), QStringLiteral("/prod2/zmftp")})
            QCOMPARE(ownerOf(m_site.root() + folder), (Owner{0, m_gid, 0750}));
        // The set-group-id bit gives new files the folder's group, whichever user creates them.
        for (const QString& folder :
             {BackOfficeRequests::inbox(m_site.root()), BackOfficeRequests::outbox(m_site.root()),
              m_site.root() + QStringLiteral("/prod2/zmftp/azumlet")})
            QCOMPARE(ownerOf(folder), (Owner{m_uid, m_gid, 02770}));
    }

    // Run as root, the admin commands make files that the users of their folders can use: a
    // published text, a new store.
    void rootMadeFilesTakeTheFolderOwner()
    {
        QVERIFY2(prepare(m_ftpUser.name(), m_ftpUser.name()).exitCode == 0, "account prepare");
        const QString text = m_site.filePath(QStringLiteral("aviso.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Assembleia no sábado\r\n");
        file.close();
        const BackOfficeProcess::Result published =
            BackOfficeProcess::runAdmin({QStringLiteral("publish"), QStringLiteral("--root"), m_site.root(), text});
        QVERIFY2(published.exitCode == 0, qPrintable(published.output));
        // The command ran as root, yet the file must belong to the owner of the folder it was
        // published in.
        QCOMPARE(ownerOf(m_site.root() + QStringLiteral("/prod2/zmftp/azumlet/aviso.txt")),
                 (Owner{m_uid, m_gid, 0640}));

        // The folder is new and holds no store, so the ledger command has to create one; the
        // folder's owner is set first because the new file must take it over.
        const QString state = m_site.filePath(QStringLiteral("state"));
        QVERIFY(QDir().mkpath(state));
        QVERIFY(::chown(QFile::encodeName(state).constData(), m_uid, m_gid) == 0);
        const BackOfficeProcess::Result added = BackOfficeProcess::runAdmin(
            {QStringLiteral("ledger"), QStringLiteral("duplicates"), QStringLiteral("--database"),
             QStringLiteral("sqlite:") + state + QStringLiteral("/members.sqlite")});
        QVERIFY2(added.exitCode == 0, qPrintable(added.output));
        QCOMPARE(ownerOf(state + QStringLiteral("/members.sqlite")), (Owner{m_uid, m_gid, 0600}));
    }

    // The service (here root) serves a prepared account only when told its FTP user, on the
    // command line or in the settings file, and answers that user's uploads.
    void serveNeedsTheInboxOwner()
    {
        QVERIFY2(prepare(m_ftpUser.name(), m_ftpUser.name()).exitCode == 0, "account prepare");
        // Told no FTP user, the service takes the one it runs as, here root, and must refuse an
        // inbox of somebody else. Its message has to carry the command that would change the
        // owner.
        BackOfficeProcess refused(m_site.root(), m_site.databaseUrl());
        QVERIFY(!refused.start());
        QVERIFY2(
            refused.output().contains(QStringLiteral("belongs to %1, not to the FTP user root").arg(m_ftpUser.name()))
                && refused.output().contains(
                    QStringLiteral("zumlet-backoffice account prepare --root %1 --ftp-user root").arg(m_site.root())),
            qPrintable(refused.output()));

        const QString config = m_site.filePath(QStringLiteral("backoffice.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[serve]\nftp-user=%1\n").arg(m_ftpUser.name()).toUtf8());
        file.close();
        // The login sent below is answered from the store, so the member has to be in it.
        QVERIFY(m_site.addMember(QStringLiteral("11144477735"), QStringLiteral("segredo1"), QStringLiteral("Ana")));
        BackOfficeProcess serving(m_site.root(), m_site.databaseUrl(),
                                  {{QStringLiteral("--config"), config}, QString(), {}});
        QVERIFY2(serving.start(), qPrintable(serving.output()));
        // The upload as the FTP server stores it: the FTP user's, renamed into the inbox.
        const QString base = BackOfficeRequests::newBaseName();
        const QString upload = m_site.filePath(base);
        QFile request(upload);
        QVERIFY(request.open(QIODevice::WriteOnly));
        request.write(TextFile::encode(
            BackOfficeRequests::login(QStringLiteral("11144477735"), QStringLiteral("segredo1"), false)));
        request.close();
        // The owner is set before the rename, so the service cannot meet the file in the inbox
        // while it is still root's or half written.
        QVERIFY(::chown(QFile::encodeName(upload).constData(), m_uid, m_gid) == 0);
        QVERIFY(QFile::rename(
            upload, BackOfficeRequests::inbox(m_site.root()) + QLatin1Char('/') + base + QStringLiteral(".ans")));
        // The answer begins with the document, filled up with zeros to 16 digits.
        QVERIFY2(BackOfficeRequests::waitForAnswer(m_site.root(), base).startsWith("0000011144477735"),
                 qPrintable(serving.output()));
        QVERIFY(serving.stop());
    }
};

// The tests need no display, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestBackOfficeAccount)
#include "test_backoffice_account.moc"
