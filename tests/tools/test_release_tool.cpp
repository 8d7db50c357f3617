// The release tool, run as its own program: keys, signatures, and a publication that the
// version check and the program download of a running program then find.

#include "exchange/download_account.h"
#include "exchange/ftp_client.h"
#include "exchange/program_download.h"
#include "exchange/version_check.h"
#include "platform/program_signature.h"
#include "platform/settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDownloadDir = QStringLiteral("/programa/linux");

struct Run
{
    // Stays at -1 for a run that did not end by itself, a value no test accepts as success or as
    // one of the tool's own codes 0, 1 and 2.
    int exitCode = -1;
    QString output; // standard output and error together
};

// Runs the built tool to its end, for at most 60 seconds, and hands back what it printed so that a
// failing test can show it. A crash comes back as -1, since QProcess gives a meaningful exit code
// only after a normal exit.
Run release(const QStringList& arguments)
{
    QProcess process;
    // Has to be set before start(). With one stream, a test can look for a message without knowing
    // whether it went to standard output or to the error stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ZUMLET_BIN_DIR "/zumlet-release"), arguments);
    // Also false when the program could not be started at all, for instance because it was not
    // built into ZUMLET_BIN_DIR.
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("zumlet-release did not end")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

} // namespace

// The tests share one server, one key pair and one folder of local files. init() renews only the
// server's side, so a program or signature written by one test is still in m_dir when the next one
// starts.
class TestReleaseTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TestSite m_site{[](TestSiteOptions& o) { o.backOffice = false; }}; // the download account
    QString m_key;                                                     // the publisher's key file
    QString m_publicKey;                                               // its public key, as keygen printed it

    // Turns a path below the download directory into the local file behind it, so that results are
    // read from disk and not through the FTP code under test. The path starts with a slash:
    // "/versoes" becomes the local place of /programa/linux/versoes.
    QString onServer(const QString& path) const { return m_site.ftp().localPath(kDownloadDir + path); }

    // A settings file like the program's, with the [download] section of the test server.
    QString writeConfig(const QString& publicKey) const
    {
        const QString path = m_dir.filePath(QStringLiteral("zumlet.ini"));
        Settings s;
        s.download = m_site.settings().backoffice;
        s.downloadDirectory = kDownloadDir;
        // An empty key is allowed here and gives the settings of the "no publisher_key" row.
        s.publisherKey = publicKey;
        return TestSite::writeSettingsFile(path, s) ? path : QString();
    }

    // Writing the same name again replaces the program but leaves a .sig file beside it untouched.
    QString writeProgram(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        return FileBytes::write(path, bytes) ? path : QString();
    }

    // Nothing of a publication is on the server, under its own or a temporary name.
    void verifyNothingPublished()
    {
        // QDir::Files leaves out the versoes directory itself, and QDir::Hidden brings in names
        // that begin with a dot. A directory that does not exist also gives an empty list, so
        // callers check first that versoes is there.
        QVERIFY(QDir(m_site.ftp().localPath(kDownloadDir)).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(onServer(QStringLiteral("/versoes"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        m_key = m_dir.filePath(QStringLiteral("publicador.key"));
        const Run made = release({"keygen", "--key", m_key});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        // The pattern covers the whole output, so a warning on either stream fails here too. The
        // 64 hex digits are a key of 32 bytes, kept for the signature checks and the settings
        // files.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^publisher_key = ([0-9a-f]{64})\n$")).match(made.output);
        QVERIFY2(m.hasMatch(), qPrintable(made.output));
        m_publicKey = m.captured(1);
    }

    void init()
    {
        // Gives every test and every data row an empty download directory with an empty versoes in
        // it. This is why the "no versoes" row may delete the directory without harming the row
        // after it.
        QDir(m_site.ftp().localPath(QStringLiteral("/programa"))).removeRecursively();
        QVERIFY(QDir().mkpath(onServer(QStringLiteral("/versoes"))));
    }

    void keygenKeepsTheSecretToItsOwner()
    {
        // On Unix, Qt reports the current user's rights in the User flags next to the Owner flags,
        // so those two are masked out. Any right for group or others would remain and fail the
        // comparison.
        QCOMPARE(QFile::permissions(m_key) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{128}\n$"))
                    .match(QString::fromLatin1(FileBytes::read(m_key)))
                    .hasMatch());

        // An existing key file is never replaced.
        const QByteArray before = FileBytes::read(m_key);
        const Run again = release({"keygen", "--key", m_key});
        QCOMPARE(again.exitCode, 1);
        QCOMPARE(FileBytes::read(m_key), before);
    }

    void signatureVerifiesOnlyWithItsKey()
    {
        const QString program = writeProgram(QStringLiteral("ZumletTV"), QByteArray(3 * 1024 * 1024, 'z'));
        const Run signedRun = release({"sign", "--key", m_key, program});
        QVERIFY2(signedRun.exitCode == 0, qPrintable(signedRun.output));
        // The signature file holds the 64 raw bytes, without hex digits or a line end.
        QCOMPARE(QFileInfo(program + QStringLiteral(".sig")).size(), qint64(64));
        QVERIFY(checkProgramSignature(program, program + QStringLiteral(".sig"), m_publicKey).verified);

        const QString otherKey = m_dir.filePath(QStringLiteral("outro.key"));
        // keygen refuses a path that exists, so nothing may be left there.
        QFile::remove(otherKey);
        QCOMPARE(release({"keygen", "--key", otherKey}).exitCode, 0);
        // Signing again replaces the .sig file, unlike keygen with its key file. The program's
        // bytes stay the same, so the check that follows can fail only because of the key.
        QCOMPARE(release({"sign", "--key", otherKey, program}).exitCode, 0);
        QVERIFY(!checkProgramSignature(program, program + QStringLiteral(".sig"), m_publicKey).verified);

        const QString notAKey = writeProgram(QStringLiteral("nao.key"), "not a key\n");
        QCOMPARE(release({"sign", "--key", notAKey, program}).exitCode, 1);
        // The program is missing from the command line, which ends with 2; work that was
        // understood but failed, as with the bad key file above, ends with 1.
        QCOMPARE(release({"sign", "--key", m_key}).exitCode, 2);
    }

    // Published with the tool, found by the version check of a 1.4 program, downloaded and
    // verified by its program download.
    void publishedVersionIsFoundAndInstallable()
    {
        const QByteArray bytes = QByteArray(2 * 1024 * 1024, 'n') + "versão 1.5";
        const QString program = writeProgram(QStringLiteral("ZumletTV"), bytes);
        QCOMPARE(release({"sign", "--key", m_key, program}).exitCode, 0);
        const QString config = writeConfig(m_publicKey);
        // Only the program is named; the tool takes the signature from the .sig file beside it,
        // which the sign run before has to have written.
        const Run published = release({"publish", "--config", config, "--version", "1.5", program});
        QVERIFY2(published.exitCode == 0, qPrintable(published.output));
        QVERIFY(!published.output.contains(m_site.ftp().password()));

        QCOMPARE(FileBytes::read(onServer(QStringLiteral("/ZumletTV"))), bytes);
        QCOMPARE(FileBytes::read(onServer(QStringLiteral("/ZumletTV.sig"))),
                 FileBytes::read(program + QStringLiteral(".sig")));
        // The version is announced by a file named after the program, a "v" and the version, with
        // the version and CRLF as its content. For 1.5 that is ZumletTVv1.5 with five bytes, and
        // the version check below returns this very name.
        QCOMPARE(FileBytes::read(onServer(QStringLiteral("/versoes/ZumletTVv1.5"))), QByteArray("1.5\r\n"));
        QCOMPARE(QDir(m_site.ftp().localPath(kDownloadDir)).entryList(QDir::Files).size(),
                 2); // no temporary names left

        // The account is read from the settings file that publish used, so both sides have to
        // agree on the directories and the key.
        const DownloadAccount account = DownloadAccount::fromSettings(SettingsFile::read(config));
        FtpClient versionClient(account.ftp);
        const VersionCheck check = VerificaVersao(versionClient, account.versionDirectory(), QStringLiteral("1.4"));
        QCOMPARE(check.outcome, VersionCheck::Outcome::Newer);
        QCOMPARE(check.versaoNova, QStringLiteral("ZumletTVv1.5"));

        TestFolder work;
        FtpClient downloadClient(account.ftp);
        const ProgramDownload download = downloadProgram(downloadClient, account);
        QCOMPARE(download.outcome, ProgramDownload::Outcome::Ready);
        QCOMPARE(FileBytes::read(download.localPath), bytes);
    }

    // `situation` selects what publishRefuses() spoils before the run; when it is empty, the
    // program is properly signed and only the version is wrong.
    void publishRefuses_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("messagePart");

        QTest::newRow("unsigned program") << "unsigned"
                                          << "1.5"
                                          << "does not verify";
        QTest::newRow("signed by another key") << "other key"
                                               << "1.5"
                                               << "does not verify";
        QTest::newRow("no publisher_key") << "no key"
                                          << "1.5"
                                          << "publisher_key";
        // Put into the name of the version file, this would climb out of versoes:
        // versoes/ZumletTVv1.5/../../x is x in the download directory.
        QTest::newRow("version with a path") << ""
                                             << "1.5/../../x"
                                             << "not of the form";
        QTest::newRow("empty version") << ""
                                       << ""
                                       << "--version";
        QTest::newRow("no version directory") << "no versoes"
                                              << "1.5"
                                              << "versoes";
        QTest::newRow("server down") << "server down"
                                     << "1.5"
                                     << "conectar";
    }

    void publishRefuses()
    {
        QFETCH(QString, situation);
        QFETCH(QString, version);
        QFETCH(QString, messagePart);
        const QString program = writeProgram(QStringLiteral("ZumletTV"), QByteArray(4096, 'r'));
        // Each row writes the same 4096 bytes, so a signature left by another row would still
        // verify and the unsigned row would not be unsigned.
        QFile::remove(program + QStringLiteral(".sig"));
        if (situation != QLatin1String("unsigned"))
            QCOMPARE(release({"sign", "--key", m_key, program}).exitCode, 0);
        // The program is always signed with m_key; the "other key" row changes the key in the
        // settings instead. Its 64 letters "a" have the right form but do not belong to the
        // signature.
        QString publicKey = m_publicKey;
        if (situation == QLatin1String("no key"))
            publicKey.clear();
        else if (situation == QLatin1String("other key"))
            publicKey = QString(64, QLatin1Char('a'));
        if (situation == QLatin1String("no versoes"))
            QVERIFY(QDir(onServer(QStringLiteral("/versoes"))).removeRecursively());
        QString config = writeConfig(publicKey);
        // The inner block matters: QSettings writes its change to the file at the latest when it
        // is destroyed, which has to happen before the tool reads it.
        if (situation == QLatin1String("server down")) {
            QSettings ini(config, QSettings::IniFormat);
            ini.setValue(QStringLiteral("download/port"), 1);
        }

        const Run run = release({"publish", "--config", config, "--version", version, program});
        QVERIFY2(run.exitCode != 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(messagePart), qPrintable(run.output));
        QVERIFY(!run.output.contains(m_site.ftp().password()));
        // The "no versoes" row has removed the directory, so there only the download directory can
        // be checked.
        if (QDir(onServer(QStringLiteral("/versoes"))).exists())
            verifyNothingPublished();
        else
            QVERIFY(QDir(m_site.ftp().localPath(kDownloadDir)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReleaseTool)
#include "test_release_tool.moc"
