// Published-file downloads against the real FTP server, with texts put there by the back office.

#include "exchange/backoffice_link.h"
#include "exchange/exchange_channel.h"
#include "exchange/published_files.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Checks BaixaInformacoes and BaixaArquivo by publishing texts, downloading them through a
// BackOfficeLink and reading the local copies back. publish() hands the files to the back office's
// admin command, which puts them where the FTP server serves them. The server lives as long as the
// test class, so texts from one test can still be there in the next, and a test removes what must
// be missing. readAll gives empty bytes for a file it can't open, so a file's absence is checked
// separately with QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content, and reports success only if the full length was taken. The file is
// closed on return, so the next reader sees the new bytes.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestPublishedFiles : public QObject
{
    Q_OBJECT

private:
    // A fault proxy in front of the FTP server, for the one test that resets a download.
    TestSite m_site{[](TestSiteOptions& o) {
        o.faultProxy = true;
        o.backOffice = false;
    }};

    // Gives the place on disk where a published file ends up, so that a test can delete it behind
    // the back office's back.
    QString published(const QString& name) const
    {
        return m_site.root() + QStringLiteral("/prod2/zmftp/azumlet/") + name;
    }

    // Publishes files through the back office's own command.
    void publish(const QMap<QString, QByteArray>& files)
    {
        // Must live until the admin command has finished, because the command reads its source
        // files from here. The folder is deleted when publish() returns.
        QTemporaryDir source;
        QStringList args{"publish", "--root", m_site.root()};
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            // The map's key is the file's name here and becomes its published name.
            QVERIFY(writeAll(source.filePath(it.key()), it.value()));
            args << source.filePath(it.key());
        }
        const auto r = BackOfficeProcess::runAdmin(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Downloaded texts must come out owner-only whatever the umask.
        ::umask(0);
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    }

    void downloadsTheThreeTexts()
    {
        TestFolder work;
        // The literals are split because a hex escape takes in every hex digit that follows:
        // "\xf5es" would read the e as part of the number. The bytes are Latin-1 and must arrive
        // unchanged.
        publish({{"infotv.txt",
                  "Informa\xe7\xf5"
                  "es\r\n"},
                 {"infopriv.txt", "Privacidade\r\n"},
                 {"infoprom.txt",
                  "Promo\xe7\xf5"
                  "es\r\n"}});
        BackOfficeLink link(m_site.ftp().settings(), QStringLiteral("12345678901"));
        BaixaInformacoes(link);
        // The link must be free again after the call. The same is checked after failed downloads.
        QVERIFY(!link.ocupado());
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")),
                 QByteArray("Informa\xe7\xf5"
                            "es\r\n"));
        QCOMPARE(readAll(CaminhoLocal("infopriv.txt")), QByteArray("Privacidade\r\n"));
        QCOMPARE(readAll(CaminhoLocal("infoprom.txt")),
                 QByteArray("Promo\xe7\xf5"
                            "es\r\n"));
        // Qt reports the current user's rights in the User bits besides the owner's, so those are
        // masked out. What remains must be exactly owner read and write: a single group or other
        // bit fails the check.
        for (const char* name : {"infotv.txt", "infopriv.txt", "infoprom.txt"})
            QCOMPARE(QFile::permissions(CaminhoLocal(name)) & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QDir().entryList({"*.part", "*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void oneMissingTextDoesNotCostTheOther()
    {
        TestFolder work;
        // The old texts differ from the published ones, so each file shows whether it was replaced
        // or kept.
        QVERIFY(writeAll(CaminhoLocal("infotv.txt"), "antigo tv"));
        QVERIFY(writeAll(CaminhoLocal("infopriv.txt"), "antigo priv"));
        QVERIFY(writeAll(CaminhoLocal("infoprom.txt"), "antigo prom"));
        publish({{"infotv.txt", "novo tv"}, {"infoprom.txt", "nova prom"}});
        // Removed explicitly, as an earlier test may have published it. It is the middle one of
        // the three texts, so the result shows that the others still arrive.
        QFile::remove(published("infopriv.txt"));

        BackOfficeLink link(m_site.ftp().settings(), QStringLiteral("12345678901"));
        BaixaInformacoes(link);
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")), QByteArray("novo tv"));
        QCOMPARE(readAll(CaminhoLocal("infopriv.txt")), QByteArray("antigo priv"));
        QCOMPARE(readAll(CaminhoLocal("infoprom.txt")), QByteArray("nova prom"));
        // A missing file is an ordinary refusal by the server and must not cost the connection,
        // unlike the reset tested further down.
        QVERIFY(link.ftp().connected());
    }

    void unreachableServerKeepsLocalCopies()
    {
        TestFolder work;
        QVERIFY(writeAll(CaminhoLocal("infotv.txt"), "antigo tv"));
        FtpSettings settings = m_site.ftp().settings(2000);
        settings.port = 1;
        BackOfficeLink link(settings, QStringLiteral("12345678901"));
        BaixaInformacoes(link);
        QVERIFY(!link.ocupado());
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")), QByteArray("antigo tv"));
        // A failed download must not leave an empty file where there was no copy before.
        QVERIFY(!QFile::exists(CaminhoLocal("infopriv.txt")));
        QVERIFY(!BaixaArquivo(link, QStringLiteral("11222333000181.txt")));
    }

    void resetDuringADownloadDisconnects()
    {
        TestFolder work;
        publish({{"infotv.txt", "tv 1"}, {"infopriv.txt", "priv 1"}, {"11222333000181.txt", "Padaria"}});
        FaultProxy& proxy = m_site.proxy();
        FtpSettings settings = m_site.ftp().settings();
        settings.port = proxy.port();
        BackOfficeLink link(settings, QStringLiteral("12345678901"));
        // Opens the connection through the proxy, so that the reset below hits a link already in
        // use.
        BaixaInformacoes(link);
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")), QByteArray("tv 1"));

        // The next command on the open connection meets a reset: the client is disconnected.
        publish({{"infotv.txt", "tv 2"}, {"infopriv.txt", "priv 2"}});
        QVERIFY(proxy.setMode(FaultProxy::Mode::ResetAfterClientBytes, 0));
        BaixaInformacoes(link);
        QCOMPARE(proxy.resetCount(), 1);
        QVERIFY(!link.ftp().connected());
        // The old copy survives although a newer text was waiting on the server.
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")), QByteArray("tv 1"));

        // The next download connects again.
        BaixaInformacoes(link);
        QVERIFY(link.ftp().connected());
        QCOMPARE(readAll(CaminhoLocal("infotv.txt")), QByteArray("tv 2"));
        // The fault fires once, as the download before this shows by getting through, so it is set
        // again. BaixaArquivo then returns false without reconnecting on its own, and the
        // following call connects anew and succeeds.
        QVERIFY(proxy.setMode(FaultProxy::Mode::ResetAfterClientBytes, 0));
        QVERIFY(!BaixaArquivo(link, QStringLiteral("11222333000181.txt")));
        QVERIFY(!link.ftp().connected());
        QVERIFY(BaixaArquivo(link, QStringLiteral("11222333000181.txt")));
        QVERIFY(!link.ocupado());
    }

    void partnerText()
    {
        TestFolder work;
        publish({{"11222333000181.txt", "Padaria\r\n"}, {"22333444000181.txt", ""}});
        BackOfficeLink link(m_site.ftp().settings(), QStringLiteral("12345678901"));
        QVERIFY(BaixaArquivo(link, QStringLiteral("11222333000181.txt")));
        // "Padaria" has 7 bytes and the line end 2.
        QCOMPARE(TamanhoDoArquivo(CaminhoLocal("11222333000181.txt")), 9);
        // An empty text on the server counts as nothing to show.
        QVERIFY(!BaixaArquivo(link, QStringLiteral("22333444000181.txt")));
        QVERIFY(!BaixaArquivo(link, QStringLiteral("99999999000191.txt")));
        QVERIFY(!QFile::exists(CaminhoLocal("99999999000191.txt")));
        QVERIFY(!link.ocupado());
        // A missing file counts as size 0, the same as an empty one.
        QCOMPARE(TamanhoDoArquivo(CaminhoLocal("nenhum.txt")), 0);

        // Into a local name of its own: the file of the published name stays as it was.
        QVERIFY(writeAll(CaminhoLocal("11222333000181.txt"), "cartao"));
        QVERIFY(BaixaArquivo(link, QStringLiteral("11222333000181.txt"), CaminhoLocal("parceiro_11222333000181.txt")));
        QCOMPARE(readAll(CaminhoLocal("parceiro_11222333000181.txt")), QByteArray("Padaria\r\n"));
        QCOMPARE(readAll(CaminhoLocal("11222333000181.txt")), QByteArray("cartao"));
        QVERIFY(!link.ocupado());
    }
};

QTEST_GUILESS_MAIN(TestPublishedFiles)
#include "test_published_files.moc"
