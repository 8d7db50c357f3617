// The back office's FTP account served by vsftpd with the shipped configuration: the program
// logs in through it, and a member holding the account cannot list the exchange folders.

#include "exchange/backoffice_link.h"
#include "exchange/exchange_names.h"
#include "exchange/ftp_client.h"
#include "exchange/login_transaction.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/test_folder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kCpf = QStringLiteral("11144477735");
const QString kSenha = QStringLiteral("segredo1");

} // namespace

class TestShippedFtpAccount : public QObject
{
    Q_OBJECT

    QTemporaryDir m_serverDir;
    QString m_root;
    // Members are destroyed in reverse order, so the back office goes first, then the FTP server,
    // and the temporary folder both work in is removed last. Keep the declarations in this order.
    std::unique_ptr<FtpTestServer> m_ftp = FtpTestServer::create(FtpServerKind::Vsftpd);
    std::unique_ptr<BackOfficeProcess> m_backOffice;

    // QVERIFY2 returns from this helper alone: a failed command is recorded with its output, but
    // the caller still runs its next statement.
    static void admin(const QStringList& arguments)
    {
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    }

    // The error of `work` on the account; "none" when it succeeded.
    template<typename Work>
    QString refusal(Work work)
    {
        // A new client for each call gives each attempt its own session. Connecting happens inside
        // the try block, so a refused login comes back as a kind name too; exceptions other than
        // FtpError pass through to the caller.
        FtpClient client(m_ftp->settings());
        try {
            client.connect();
            work(client);
        } catch (const FtpError& e) {
            return QString::fromLatin1(FtpError::kindName(e.kind()));
        }
        return QStringLiteral("none");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions as well, so a machine without a usable
        // vsftpd reports no failures.
        if (const QString unavailable = FtpTestServer::unavailableReason(FtpServerKind::Vsftpd); !unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        QVERIFY(m_serverDir.isValid());
        m_root = m_serverDir.filePath(QStringLiteral("ftp"));
        FtpServerOptions options;
        options.shippedConfig = true;
        QVERIFY2(m_ftp->start(m_serverDir.path(), m_root, options), qPrintable(m_ftp->errorString()));
        // As the README has the administrator do it: the account prepared for its FTP user,
        // the service told that user.
        admin({QStringLiteral("account"), QStringLiteral("prepare"), QStringLiteral("--root"), m_root,
               QStringLiteral("--ftp-user"), m_ftp->user(), QStringLiteral("--group"), m_ftp->user()});
        // The database lies beside the FTP root, not beneath it. The same string goes to the
        // member command and to the service, so both work on the same members.
        const QString database = QStringLiteral("sqlite:") + m_serverDir.filePath(QStringLiteral("bo.sqlite"));
        // The member must exist with this document and password before programLogsIn, which sends
        // the same two constants.
        admin({"member", "add",      "--database",   database,  "--cpfcnpj",     kCpf,           "--password",
               kSenha,   "--name",   "Maria Pacote", "--email", "m@example.org", "--nascimento", "19800215",
               "--cep",  "01310100", "--ddd",        "11",      "--fone",        "987654321"});
        m_backOffice = std::make_unique<BackOfficeProcess>(
            m_root, database, BackOfficeProcess::Options{{QStringLiteral("--ftp-user"), m_ftp->user()}, QString(), {}});
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
    }

    void programLogsIn()
    {
        TestFolder work;
        BackOfficeLink link(m_ftp->settings(), QStringLiteral("12345678901"));
        const ResultadoLogin result = ConsultaAmigo(link, PedidoLogin{kCpf, kSenha, false});
        // A failure prints both the message the program got and the back office's output, as the
        // cause can be on either side.
        QVERIFY2(result.troca.estado == ResultadoTroca::Estado::Aceita,
                 qPrintable(result.troca.mensagem + QLatin1Char('\n') + m_backOffice->output()));
    }

    void listingIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("inbox") << ExchangeNames::Inbox;
        QTest::newRow("outbox") << ExchangeNames::Outbox;
    }

    void listingIsRefused()
    {
        QFETCH(QString, folder);
        // An FtpError from either call ends the lambda, so the refusal may come on entering the
        // folder or on listing it. Success would give "none" and fail the comparison.
        QCOMPARE(refusal([&](FtpClient& client) {
                     client.changeDir(folder);
                     client.list();
                 }),
                 QStringLiteral("Recusa"));
    }

    // A client that offers no more than TLS 1.1 is refused during the handshake.
    void olderTlsIsRefused()
    {
        // The security level is lowered because OpenSSL may otherwise decline TLS 1.1 on curl's
        // own side, and the test would say nothing of the server. --ssl-reqd keeps curl from going
        // on in clear text, and the 20 second limit ends curl before the 30 second wait below runs
        // out.
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("--silent"), QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"),
                    m_ftp->caFile(), QStringLiteral("--tls-max"), QStringLiteral("1.1"), QStringLiteral("--ciphers"),
                    QStringLiteral("DEFAULT@SECLEVEL=0"), QStringLiteral("--max-time"), QStringLiteral("20"),
                    QStringLiteral("--user"), m_ftp->user() + QLatin1Char(':') + m_ftp->password(),
                    QStringLiteral("ftp://%1:%2/").arg(m_ftp->host()).arg(m_ftp->port())});
        // This is also false when curl could not be started, so a machine without curl fails here
        // and not on the exit code.
        QVERIFY(curl.waitForFinished(30000));
        QCOMPARE(curl.exitCode(), 35); // CURLE_SSL_CONNECT_ERROR
    }

    // The back office's own files in the account (dot names) are out of a member's reach.
    void dotFilesAreDenied()
    {
        // The file is put straight on disk, not sent by FTP. Outbox is appended to m_root with no
        // separator, so it has to begin with a slash.
        QFile staged(m_root + ExchangeNames::Outbox + QStringLiteral("/.staged-abc.part"));
        QVERIFY(staged.open(QIODevice::WriteOnly));
        staged.write("x");
        staged.close();
        // Everyone may read the file, so its mode cannot be what stops the download.
        QVERIFY(staged.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        TestFolder work;
        QCOMPARE(refusal([&](FtpClient& client) {
                     client.enterDir(ExchangeNames::Outbox);
                     client.download(QStringLiteral(".staged-abc.part"), work.filePath(QStringLiteral("got")));
                 }),
                 QStringLiteral("Recusa"));
        // Deleting is tried separately because on a POSIX file system it depends on the folder's
        // write permission, not on the file's mode.
        QCOMPARE(refusal([&](FtpClient& client) {
                     client.enterDir(ExchangeNames::Outbox);
                     client.remove(QStringLiteral(".staged-abc.part"));
                 }),
                 QStringLiteral("Recusa"));
        // Looks at the disk itself, so a server that answered with a refusal but still deleted the
        // file would be caught.
        QVERIFY(staged.exists());
    }
};

QTEST_GUILESS_MAIN(TestShippedFtpAccount)
#include "test_shipped_ftp_account.moc"
