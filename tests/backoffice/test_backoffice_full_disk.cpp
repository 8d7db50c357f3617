// A short full disk: the back office's FTP folders and spool on a small file system of their
// own (tmpfs, mounted by the test: root only), filled to the last page while an invoice is
// answered; the store is elsewhere (as a PostgreSQL server would be), so it still commits. Nothing is applied while the answer cannot be written, and once space returns within
// the seconds its program polls, the invoice is answered and credited once.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/invoice_data_line.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Cnpj = QStringLiteral("11222333000181");

// A tmpfs of `size` on `folder` while it lives.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const char* size) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

    // Writes `path` until the file system is full.
    static bool fill(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chunk(4096, 'x');
        while (file.write(chunk) == chunk.size() && file.flush()) {}
        return true;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class TestBackOfficeFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void aShortFullDiskIsWaitedOut()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QTemporaryDir storeFolder;
        TestSite site([&](TestSiteOptions& o) {
            o.databaseUrl = QStringLiteral("sqlite:") + storeFolder.filePath(QStringLiteral("members.sqlite"));
        });
        SmallDisk disk(site.filePath(QString()), "4m");
        if (!disk.mounted())
            QSKIP("this machine does not allow mounting a tmpfs");
        QVERIFY(QDir().mkpath(site.root()));
        QVERIFY(site.addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(site.addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        BackOfficeProcess backOffice(site.root(), site.databaseUrl(), {{}, site.filePath(QStringLiteral("spool")), {}});
        QVERIFY2(backOffice.start(), qPrintable(backOffice.output()));

        // One page kept free for the request's upload; then the disk is full.
        const QString spare = site.filePath(QStringLiteral("spare"));
        {
            QFile file(spare);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
        }
        const QString filler = site.filePath(QStringLiteral("filler"));
        QVERIFY(SmallDisk::fill(filler));
        QVERIFY(QFile::remove(spare));
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(site.root(), base,
                                        {BackOfficeRequests::header(QStringLiteral("0811")),
                                         InvoiceDataLine{Cpf, Cnpj, QStringLiteral("001"), QStringLiteral("000000001"),
                                                         QDateTime::currentDateTime().addDays(-1), 0, 1000}
                                             .write()}));

        QTRY_VERIFY_WITH_TIMEOUT(backOffice.output().count(base + QStringLiteral(".ans retry")) >= 3, 6000);
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM ledger_entries")).toInt(), 0);
        QVERIFY(QFile::remove(filler));
        QCOMPARE(BackOfficeRequests::waitForAnswer(site.root(), base), QByteArray("0000011144477735010400\r\n"));
        QCOMPARE(site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM ledger_entries")).toInt(), 1);
        QVERIFY2(backOffice.stop(), qPrintable(backOffice.output()));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeFullDisk)
#include "test_backoffice_full_disk.moc"
