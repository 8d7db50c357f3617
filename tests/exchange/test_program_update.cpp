// The version check and the signed program download against the real FTP server (explicit TLS),
// through to the replacement of the program file in the working folder.

#include "exchange/download_account.h"
#include "exchange/exchange_channel.h"
#include "exchange/ftp_client.h"
#include "exchange/program_download.h"
#include "exchange/version_check.h"
#include "platform/program_swap.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"
#include "tests/support/test_publisher.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Exercises VerificaVersao and downloadProgram against a test FTP server, then TrocaExecutavel on
// the file a good download leaves. A test places files straight into the server's folder, builds
// an FtpClient from the account's settings, makes the call and compares the outcome with the files
// in the working folder. The server and the publisher key are shared by the test functions, so
// those using the shared server call clearServer first, while the hostile ones start a server of
// their own. Locally, a download waits under the program's name with "_" in front, and the swap
// keeps the replaced program under "__".
const QString kDownloadDir = QStringLiteral("/zumlet/linux");
// Used both as the name on the server and as the local program file. Upper and lower case count: a
// server file named zumlettv gives NoProgram.
const QString kProgram = QStringLiteral("ZumletTV");
// Published versions are compared with this as text. When no usable version file is found, the
// check reports it back as ZumletTVv1.4.
const QString kCurrentVersion = QStringLiteral("1.4");
const QByteArray kOldProgram = "the running program, version 1.4\n";

// Fills whole 32-bit words, so size should be a multiple of 4. With 10, two words are written and
// the last two bytes stay zero. The callers pass multiples of 1024.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

} // namespace

class TestProgramUpdate : public QObject
{
    Q_OBJECT

private:
    // The download account; LIST gives the oldest file first.
    TestSite m_site{[](TestSiteOptions& o) {
        // putVersionFiles depends on this order: it controls the listing through the files'
        // modification times.
        o.ftpOptions.listByTime = true;
        o.backOffice = false;
    }};
    // One key pair for the whole run: sign() and publicKeyHex() must come from the same object to
    // match. The "other key" row uses a second TestPublisher for this reason.
    TestPublisher m_publisher;

    // The key is a parameter so that a test can leave it out. The version checks pass an empty
    // one, since they only need the directory from the account.
    DownloadAccount account(const QString& publisherKey) const
    {
        DownloadAccount a;
        a.ftp = m_site.ftp().settings();
        a.directory = kDownloadDir;
        a.publisherKey = publisherKey;
        return a;
    }

    // Gives the path on the local disk that the server serves, so files can be placed without an
    // upload. The name may contain a subdirectory, as in "versoes/ZumletTVv1.5".
    QString onServer(const QString& name) const
    {
        return m_site.ftp().localPath(kDownloadDir + QLatin1Char('/') + name);
    }

    // Empties the download directory and its version directory.
    void clearServer()
    {
        QDir(m_site.ftp().localPath(kDownloadDir)).removeRecursively();
        // Creates the download directory along with versoes below it. Both must exist before the
        // tests write files there.
        QVERIFY(QDir().mkpath(m_site.ftp().localPath(kDownloadDir + QStringLiteral("/versoes"))));
    }

    // Puts files into the version directory, each a second older than the next, so that the
    // server (which lists oldest first) lists them in the given order.
    void putVersionFiles(const QStringList& files)
    {
        // File i gets the time now - 100 s + i s, so the first is the oldest and, with fewer than
        // 100 files, none lies in the future.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-100);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString name = files[i].section(QLatin1Char(':'), 0, 0);
            const QString path = onServer(QStringLiteral("versoes/") + name);
            // mkpath also succeeds on a directory that already exists, so the same list can be put
            // twice, as versionCheck does. A directory gets no time of its own here.
            if (files[i].endsWith(QLatin1String(":dir"))) {
                QVERIFY(QDir().mkpath(path));
                continue;
            }
            // "ZumletTVv1.5:4" becomes a file of four bytes, and ":0" an empty one. The content is
            // filler: a file for 1.3 holds the same 5555, so the version can only come from the
            // name.
            QVERIFY(FileBytes::write(path, QByteArray(files[i].section(QLatin1Char(':'), 1).toInt(), '5')));
            QFile file(path);
            // ReadWrite opens the file without emptying it, whereas WriteOnly alone would truncate
            // the bytes just written. setFileTime needs the file to be open.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(start.addSecs(i), QFileDevice::FileModificationTime));
        }
    }

    // A null signature leaves the .sig file off the server. An empty but non-null one would still
    // be written, as a file of zero bytes.
    void putProgram(const QByteArray& program, const QByteArray& signature)
    {
        QVERIFY(FileBytes::write(onServer(kProgram), program));
        if (!signature.isNull())
            QVERIFY(FileBytes::write(onServer(kProgram + QStringLiteral(".sig")), signature));
    }

    // Reads a real executable, because the update test goes on to start it after the swap and
    // waits for the marcador.txt it writes.
    static QByteArray markerProgram()
    {
        return FileBytes::read(QStringLiteral(ZUMLET_BIN_DIR "/zumlet_marker_program"));
    }

    // Nothing was installed: the running program file is untouched and no download is left.
    static void verifyNothingInstalled()
    {
        QCOMPARE(FileBytes::read(CaminhoLocal(kProgram)), kOldProgram);
        QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("_") + kProgram)));
        // "__" appears only once a swap has moved the old program aside. The "stale" row, which
        // plants such a file, ends in Ready and doesn't come through here.
        QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("__") + kProgram)));
        QVERIFY(QDir::current().entryList({QStringLiteral("*.sig")}, QDir::Files | QDir::Hidden).isEmpty());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_site.start(), qPrintable(m_site.errorString())); }

    void versionCheck_data()
    {
        QTest::addColumn<QStringList>("listing"); // "name:size" or "name:dir", in listing order
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("versaoNova");

        QTest::newRow("1.5 is newer") << QStringList{"ZumletTVv1.5:4"} << true << "ZumletTVv1.5";
        // The texts first differ after "1.", where '1' sorts before '4', so 1.10 counts as older.
        // versaoNova still names the file that was found, although nothing is offered.
        QTest::newRow("1.10 sorts before 1.4 as text") << QStringList{"ZumletTVv1.10:5"} << false << "ZumletTVv1.10";
        QTest::newRow("the running version") << QStringList{"ZumletTVv1.4:4"} << false << "ZumletTVv1.4";
        QTest::newRow("0-byte version file ignored")
            << QStringList{"ZumletTVv1.4:4", "ZumletTVv1.5:0"} << false << "ZumletTVv1.4";
        // The last usable entry of the listing wins, not the highest version: 1.6 comes first and
        // is passed over for 1.5.
        QTest::newRow("listing order decides: 1.6 then 1.5")
            << QStringList{"ZumletTVv1.6:4", "ZumletTVv1.5:4"} << true << "ZumletTVv1.5";
        // The same rule can hide a newer version: 1.3 is listed last, so 1.5 is not offered.
        QTest::newRow("listing order decides: 1.5 then 1.3")
            << QStringList{"ZumletTVv1.5:4", "ZumletTVv1.3:4"} << false << "ZumletTVv1.3";
        // None of these names matches exactly, so the result falls back to the name built from the
        // running version.
        QTest::newRow("case counts") << QStringList{"zumlettvv1.5:4", "ZUMLETTVV1.5:4", "ZumletTvv1.5:4"} << false
                                     << "ZumletTVv1.4";
        QTest::newRow("a directory is no version file") << QStringList{"ZumletTVv2:dir"} << false << "ZumletTVv1.4";
        QTest::newRow("other files ignored")
            << QStringList{"ZumletTV:4", "LEIAME:9", "ZumletTVv1.5:3"} << true << "ZumletTVv1.5";
        QTest::newRow("empty directory") << QStringList{} << false << "ZumletTVv1.4";
    }

    void versionCheck()
    {
        QFETCH(QStringList, listing);
        QFETCH(bool, offered);
        QFETCH(QString, versaoNova);
        clearServer();
        putVersionFiles(listing);

        FtpClient IdFTPapk(m_site.ftp().settings());
        const VersionCheck check = VerificaVersao(IdFTPapk, account({}).versionDirectory(), kCurrentVersion);
        QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
        QCOMPARE(check.outcome, offered ? VersionCheck::Outcome::Newer : VersionCheck::Outcome::Current);
        QCOMPARE(check.versaoNova, versaoNova);
        QVERIFY(IdFTPapk.connected()); // the check's client stays connected

        // A second check on the same connection sees a version published meanwhile.
        putVersionFiles(listing + QStringList{"ZumletTVv1.9:4"});
        // The files were written again with new times and 1.9 at the end, so it is listed last and
        // wins in every row. As text "1.9" sorts after "1.4", which makes it Newer even where the
        // first check offered nothing.
        const VersionCheck again = VerificaVersao(IdFTPapk, account({}).versionDirectory(), kCurrentVersion);
        QCOMPARE(again.outcome, VersionCheck::Outcome::Newer);
        QCOMPARE(again.versaoNova, QStringLiteral("ZumletTVv1.9"));
    }

    void versionCheckFailures()
    {
        clearServer();
        putVersionFiles({"ZumletTVv1.5:4"});
        // Unreachable account: nothing offered, no message.
        FtpSettings unreachable = m_site.ftp().settings(2000);
        // Set before the client is built, so that its connection attempt fails.
        unreachable.port = 1;
        FtpClient offline(unreachable);
        const VersionCheck none = VerificaVersao(offline, account({}).versionDirectory(), kCurrentVersion);
        // A failed connection is treated like having the current version, with the fallback name
        // and no error. A failed listing on a working connection, checked below, gives Failed and
        // a message instead.
        QCOMPARE(none.outcome, VersionCheck::Outcome::Current);
        QCOMPARE(none.versaoNova, QStringLiteral("ZumletTVv1.4"));
        QVERIFY(none.error.isEmpty());

        // A version directory that is not there: the listing error is for the member to see.
        FtpClient IdFTPapk(m_site.ftp().settings());
        const VersionCheck failed = VerificaVersao(IdFTPapk, QStringLiteral("/nao/existe/versoes"), kCurrentVersion);
        QCOMPARE(failed.outcome, VersionCheck::Outcome::Failed);
        QVERIFY2(failed.error.contains(QLatin1String("/nao/existe/versoes")), qPrintable(failed.error));
        // The message is shown to the member, so the account's password must not appear in it.
        QVERIFY(!failed.error.contains(m_site.ftp().password()));
    }

    void update_data()
    {
        // A keyword that tells update() how to prepare the server, the account or the leftovers.
        // An empty one means an untouched, correctly signed program.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<ProgramDownload::Outcome>("outcome");
        // Compared with contains(), which is true for an empty text, so rows with "" here put no
        // condition on the reason.
        QTest::addColumn<QString>("reasonPart");

        using O = ProgramDownload::Outcome;
        QTest::newRow("publisher's signature") << "" << O::Ready << "";
        QTest::newRow("stale __ of an earlier update") << "stale" << O::Ready << "";
        QTest::newRow("signature of other bytes") << "bad signature" << O::Rejected << "não confere";
        QTest::newRow("signature by another key") << "other key" << O::Rejected << "não confere";
        QTest::newRow("no signature on the server") << "no signature" << O::Rejected << "não tem assinatura";
        QTest::newRow("no publisher key set") << "no key" << O::Rejected << "Nenhuma chave";
        QTest::newRow("program listed as zumlettv") << "lower case" << O::NoProgram << "";
        QTest::newRow("0-byte program file") << "empty" << O::NoProgram << "";
        QTest::newRow("account unreachable") << "unreachable" << O::NoConnection << "";
    }

    void update()
    {
        QFETCH(QString, situation);
        QFETCH(ProgramDownload::Outcome, outcome);
        QFETCH(QString, reasonPart);
        // Comes before the first CaminhoLocal write, so that the program file and the leftovers
        // land in this row's own folder.
        TestFolder work;
        clearServer();
        QVERIFY(FileBytes::write(CaminhoLocal(kProgram), kOldProgram));
        // A rejected download of an earlier try must never be what gets installed.
        QVERIFY(FileBytes::write(CaminhoLocal(QStringLiteral("_") + kProgram), "earlier download\n"));
        if (situation == QLatin1String("stale"))
            QVERIFY(FileBytes::write(CaminhoLocal(QStringLiteral("__") + kProgram), "left by an earlier update\n"));

        const QByteArray program = markerProgram();
        // Stops the row early if the marker program could not be read. An empty one would
        // otherwise surface later as NoProgram, since a 0-byte program file is not accepted.
        QVERIFY(program.size() > 1000);
        QByteArray signature = m_publisher.sign(program);
        // Nor may a signature left from an earlier try stand in for a missing one.
        QVERIFY(FileBytes::write(CaminhoLocal(QStringLiteral("_") + kProgram + QStringLiteral(".sig")), signature));
        // The first two cases keep a well-formed signature that doesn't fit: one is made over the
        // program plus one byte, the other over the right bytes with another key. The third
        // becomes null, which makes putProgram leave the .sig file out.
        if (situation == QLatin1String("bad signature"))
            signature = m_publisher.sign(program + "x");
        else if (situation == QLatin1String("other key"))
            signature = TestPublisher().sign(program);
        else if (situation == QLatin1String("no signature"))
            signature = QByteArray();
        // Program and signature are both complete and valid here, so the lower-case name is the
        // only thing that can lead to NoProgram.
        if (situation == QLatin1String("lower case")) {
            QVERIFY(FileBytes::write(onServer(QStringLiteral("zumlettv")), program));
            QVERIFY(FileBytes::write(onServer(QStringLiteral("zumlettv.sig")), signature));
        } else {
            putProgram(situation == QLatin1String("empty") ? QByteArray("") : program, signature);
        }
        // An empty key must lead to a rejection even though the signature on the server is good.
        // Accepting the program unchecked would pass this row's download as Ready.
        DownloadAccount a = account(situation == QLatin1String("no key") ? QString() : m_publisher.publicKeyHex());
        if (situation == QLatin1String("unreachable"))
            a.ftp.port = 1;

        FtpClient IdFTPapk(a.ftp);
        QList<qint64> reports;
        // The size handed to the callback is the listed one, which equals the program's length in
        // these rows. Rows that transfer no program never reach the comparison.
        const ProgramDownload download = downloadProgram(IdFTPapk, a, [&](qint64 done, qint64 size) {
            QCOMPARE(size, qint64(program.size()));
            reports << done;
        });
        QCOMPARE(download.outcome, outcome);
        QVERIFY2(download.reason.contains(reasonPart), qPrintable(download.reason));
        // downloadProgram closes the connection whatever the outcome, unlike VerificaVersao, which
        // leaves its client connected.
        QVERIFY(!IdFTPapk.connected());
        if (outcome != ProgramDownload::Outcome::Ready) {
            QVERIFY(download.localPath.isEmpty());
            // The "_" program and its .sig planted above must be gone as well. This holds even for
            // the unreachable account, so the leftovers have to be removed without any transfer
            // taking place.
            verifyNothingInstalled();
            return;
        }

        // The bar moved forward to the full size.
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.last(), qint64(program.size()));
        QVERIFY(std::is_sorted(reports.begin(), reports.end()));
        QCOMPARE(download.localPath, CaminhoLocal(QStringLiteral("_") + kProgram));
        QCOMPARE(FileBytes::read(download.localPath), program);

        // Moves two files: the running program goes to "__" and the download takes its place. The
        // checks below follow both, and in the "stale" row they also show that the older "__" file
        // has been replaced.
        const SwapResult swap = TrocaExecutavel(kProgram, download.localPath);
        QVERIFY2(swap.started, qPrintable(swap.reason));
        QCOMPARE(FileBytes::read(CaminhoLocal(kProgram)), program);
        QCOMPARE(FileBytes::read(CaminhoLocal(QStringLiteral("__") + kProgram)), kOldProgram);
        QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("_") + kProgram)));
        QVERIFY(QDir::current().entryList({QStringLiteral("*.sig")}, QDir::Files | QDir::Hidden).isEmpty());
        // The swapped-in program runs as a separate process, so its marker file appears some time
        // after the call returns. The check polls for up to 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(FileBytes::read(CaminhoLocal(QStringLiteral("marcador.txt"))),
                                  QByteArray("iniciado\n"), 15000);
    }

    // Armed while the program file is on its way, the proxy resets the control connection at the
    // server's next reply: the transfer never completes.
    void transferCutInstallsNothing()
    {
        TestFolder work;
        clearServer();
        QVERIFY(FileBytes::write(CaminhoLocal(kProgram), kOldProgram));
        // Large enough that a progress report arrives while bytes are still missing, which the
        // callback needs in order to arm the proxy.
        const QByteArray program = randomBytes(8 * 1024 * 1024);
        putProgram(program, m_publisher.sign(program));
        FaultProxy proxy;
        QVERIFY2(proxy.start(m_site.ftp().host(), m_site.ftp().port()), qPrintable(proxy.errorString()));
        DownloadAccount a = account(m_publisher.publicKeyHex());
        a.ftp.port = proxy.port();

        FtpClient IdFTPapk(a.ftp);
        bool armed = false;
        const ProgramDownload download = downloadProgram(IdFTPapk, a, [&](qint64 done, qint64 size) {
            // Arms once, and only before the last byte, since later reports would otherwise set
            // the mode again.
            if (!armed && done < size) {
                armed = true;
                QVERIFY(proxy.setMode(FaultProxy::Mode::ResetAfterServerBytes, 0));
            }
        });
        // Without this and the reset count, a download that failed for another reason could pass
        // for the cut transfer.
        QVERIFY(armed);
        QCOMPARE(proxy.resetCount(), 1);
        QCOMPARE(download.outcome, ProgramDownload::Outcome::Failed);
        QVERIFY2(download.reason.contains(QLatin1String("10054")), qPrintable(download.reason));
        verifyNothingInstalled();
    }

    // A stop requested while the program file is on its way ends the transfer at once and
    // installs nothing.
    void stopEndsTheTransfer()
    {
        TestFolder work;
        clearServer();
        QVERIFY(FileBytes::write(CaminhoLocal(kProgram), kOldProgram));
        const QByteArray program = randomBytes(32 * 1024 * 1024);
        putProgram(program, m_publisher.sign(program));
        DownloadAccount a = account(m_publisher.publicKeyHex());

        FtpClient IdFTPapk(a.ftp);
        std::stop_source parada;
        qint64 lastDone = 0;
        const ProgramDownload download = downloadProgram(
            IdFTPapk, a,
            [&](qint64 done, qint64) {
                lastDone = done;
                // Requested from the first report on. Repeating it has no further effect on a
                // stop_source, so lastDone simply ends at the last report before the transfer
                // stopped.
                parada.request_stop();
            },
            parada.get_token());
        QCOMPARE(download.outcome, ProgramDownload::Outcome::Cancelled);
        // A stop is not an error, so it has its own outcome and carries no message.
        QVERIFY(download.reason.isEmpty());
        // Shows that the stop fell in the middle of the transfer: some bytes had come, but not the
        // full 32 MiB.
        QVERIFY2(lastDone > 0 && lastDone < program.size(), qPrintable(QString::number(lastDone)));
        QVERIFY(!IdFTPapk.connected());
        verifyNothingInstalled();
    }

    // A server that lies in its listing cannot make the download take more than the cap: a
    // listed size above it is refused before any byte arrives, and a file larger than its
    // listing is cut at the cap.
    void hostileListedSize_data()
    {
        QTest::addColumn<QString>("listedSize"); // as LIST shows it
        QTest::addColumn<QString>("reasonPart");

        QTest::newRow("1 TB listed") << "1099511627776"
                                     << "1099511627776 bytes, mais que o limite de 2097152 bytes";
        QTest::newRow("9e18 listed") << "9000000000000000000"
                                     << "9000000000000000000 bytes, mais que o limite de 2097152 bytes";
        QTest::newRow("largest signed 64-bit size listed")
            << "9223372036854775807"
            << "9223372036854775807 bytes, mais que o limite de 2097152 bytes";
        // 1572864 bytes are 1.5 MiB, below the 2 MiB cap, so the listing is accepted. The file
        // holds 3 MiB, and the transfer is cut once it passes 2097152 bytes.
        QTest::newRow("listed within the cap, sends more") << "1572864"
                                                           << "passa do limite de 2097152 bytes";
    }

    void hostileListedSize()
    {
        QFETCH(QString, listedSize);
        QFETCH(QString, reasonPart);
        // The false size is a start option of the server, so each row starts its own and leaves
        // the shared one as it is.
        TestSite site([&](TestSiteOptions& o) {
            o.ftpOptions.listedSizes.insert(kProgram, listedSize);
            o.backOffice = false;
        });
        QVERIFY2(site.start(), qPrintable(site.errorString()));
        FtpTestServer& hostile = site.ftp();
        const QString onHostile = hostile.localPath(kDownloadDir + QLatin1Char('/') + kProgram);
        QVERIFY(QDir().mkpath(QFileInfo(onHostile).path()));
        const QByteArray junk = randomBytes(3 * 1024 * 1024);
        QVERIFY(FileBytes::write(onHostile, junk));
        // The signature is valid for the junk, so the size limit alone can cause the failure.
        QVERIFY(FileBytes::write(onHostile + QStringLiteral(".sig"), m_publisher.sign(junk)));

        TestFolder work;
        QVERIFY(FileBytes::write(CaminhoLocal(kProgram), kOldProgram));
        DownloadAccount a = account(m_publisher.publicKeyHex());
        a.ftp = hostile.settings();
        // Gives the 2097152 bytes that the expected messages name.
        a.maxProgramBytes = 2 * 1024 * 1024;
        FtpClient IdFTPapk(a.ftp);
        const ProgramDownload download = downloadProgram(IdFTPapk, a);
        QCOMPARE(download.outcome, ProgramDownload::Outcome::Failed);
        QVERIFY2(download.reason.contains(reasonPart), qPrintable(download.reason));
        verifyNothingInstalled();
        // Stricter than the check before it: the old program must be the only file left, so a
        // partial download under any other name would fail here too.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{kProgram});
    }

    // The version check's listing comes whole into memory: one larger than 1 MiB, or one that
    // drips past the listing's deadline, is a listing error for the member to see.
    void hostileListing_data()
    {
        QTest::addColumn<int>("extraLines");
        QTest::addColumn<int>("dripRate"); // bytes/s of the data connection; 0: no drip
        QTest::addColumn<QString>("errorPart");

        // The limit of 1048576 bytes is passed once the 20000 lines average more than 52 bytes.
        QTest::newRow("1.5 MB listing") << 20000 << 0 << "passa do limite de 1048576 bytes";
        // At 400 bytes/s the 2-second deadline lets about 800 bytes through, only two for each of
        // the 400 lines. The listing therefore ends by time, which curl reports as error 28, and
        // not by size.
        QTest::newRow("listing dripping at 400 bytes/s") << 400 << 400 << "(curl 28)";
    }

    void hostileListing()
    {
        QFETCH(int, extraLines);
        QFETCH(int, dripRate);
        QFETCH(QString, errorPart);
        TestSite site([&](TestSiteOptions& o) {
            o.ftpOptions.extraListLines = extraLines;
            o.ftpOptions.dataThroughProxy = dripRate > 0;
            o.backOffice = false;
        });
        QVERIFY2(site.start(), qPrintable(site.errorString()));
        FtpTestServer& hostile = site.ftp();
        const QString versions = hostile.localPath(kDownloadDir + QStringLiteral("/versoes"));
        QVERIFY(QDir().mkpath(versions));
        QVERIFY(FileBytes::write(versions + QStringLiteral("/ZumletTVv1.5"), "1.5\n"));
        FtpSettings settings = hostile.settings();
        FaultProxy proxy;
        if (dripRate > 0) {
            // FTP opens a separate connection for the listing, so the proxy has to cover the
            // passive ports too, or the drip would not touch the data.
            QVERIFY2(proxy.start(hostile.host(), hostile.port(), hostile.passivePorts()),
                     qPrintable(proxy.errorString()));
            settings.host = proxy.host();
            settings.port = proxy.port();
            QVERIFY(proxy.setMode(FaultProxy::Mode::DripData, dripRate));
            settings.listLimits.deadlineMs = 2000; // the 30 s of the program, shortened for the test
        }

        FtpClient IdFTPapk(settings);
        const VersionCheck check = VerificaVersao(IdFTPapk, kDownloadDir + QStringLiteral("/versoes"), kCurrentVersion);
        QCOMPARE(check.outcome, VersionCheck::Outcome::Failed);
        QVERIFY2(check.error.contains(QStringLiteral("Falha ao listar ") + kDownloadDir), qPrintable(check.error));
        QVERIFY2(check.error.contains(errorPart), qPrintable(check.error));
    }

    // A listing out of date: the server sends more bytes than it listed. Reports above the
    // listed size do not reach the progress display; the verified file is still usable.
    void progressAboveTheListedSizeIgnored()
    {
        TestFolder work;
        clearServer();
        const QByteArray program = randomBytes(512 * 1024);
        // A link is listed with its own small size and sends the whole file it points to.
        const QString target = QStringLiteral("ZumletTV-1.5.bin");
        QVERIFY(FileBytes::write(onServer(target), program));
        // The target is relative, so it resolves inside the download directory, next to the link.
        QVERIFY(QFile::link(target, onServer(kProgram)));
        QVERIFY(FileBytes::write(onServer(kProgram + QStringLiteral(".sig")), m_publisher.sign(program)));
        // A symbolic link's size is the length of its target path: "ZumletTV-1.5.bin" gives 16
        // bytes, against the 512 KiB that are sent.
        const qint64 listedSize = target.size();

        DownloadAccount a = account(m_publisher.publicKeyHex());
        FtpClient IdFTPapk(a.ftp);
        QList<qint64> reports;
        const ProgramDownload download = downloadProgram(IdFTPapk, a, [&](qint64 done, qint64 size) {
            QCOMPARE(size, listedSize);
            reports << done;
        });
        // The signature decides, not the listed size: a file longer than its listing is accepted
        // as long as it verifies and stays within the cap.
        QCOMPARE(download.outcome, ProgramDownload::Outcome::Ready);
        QCOMPARE(FileBytes::read(download.localPath), program);
        // The list may be empty, since a first report above 16 bytes is already dropped.
        for (qint64 done : reports)
            QVERIFY2(done <= listedSize, qPrintable(QString::number(done)));
    }
};

QTEST_GUILESS_MAIN(TestProgramUpdate)
#include "test_program_update.moc"
