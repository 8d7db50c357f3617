// The FTP client against the real test servers (pyftpdlib and vsftpd, explicit TLS) and the
// fault proxy. The whole class runs once per server.

#include "exchange/ftp_client.h"
#include "tests/support/each_ftp_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/test_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The server folder most cases work in. startServer makes it, so a case can change into it right
// after that call, and cleanup removes it with the rest of the root.
const QString kInbox = QStringLiteral("/prod2/zmftp/zminp");

// A file that cannot be opened reads as empty, so comparing the result with non-empty bytes also
// catches a missing file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check in here returns from this helper, not from the test that called it: the failure
// is recorded and the test runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The FtpError that `call` throws; nothing when it throws none.
template<typename Call>
std::optional<FtpError> failureOf(Call call)
{
    // Other exception types pass through, so they cannot be taken for the failure a test expects.
    try {
        call();
    } catch (const FtpError& e) {
        return e;
    }
    return std::nullopt;
}

// The message of the FtpError that `call` throws; nothing when it throws none.
template<typename Call>
std::optional<QString> errorOf(Call call)
{
    const std::optional<FtpError> error = failureOf(call);
    return error ? std::optional<QString>(error->message()) : std::nullopt;
}

// Bytes of a text file with CR LF line ends, `size` bytes long.
QByteArray textOfSize(qsizetype size)
{
    // Each line carries the length of the text before it, so the lines differ. The loop
    // overshoots, then the text is cut to make room for a last CR LF: for 8192 bytes it keeps 8190
    // and adds 2. The size must be at least 2.
    QByteArray text;
    while (text.size() < size)
        text += "0000080211144477735 linha de resposta " + QByteArray::number(text.size()) + "\r\n";
    return text.left(size - 2) + "\r\n";
}

// The commands the FTP client sends while it lives, from its command log.
class SentCommands
{
public:
    // Qt's message handler is a plain function with no object to point to, so the collected lines
    // are static. Two objects alive at once would share and clear the same list; keep one at a
    // time.
    SentCommands()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zumlet.exchange.ftp.commands.debug=true"));
        s_lines.clear();
        m_previous = qInstallMessageHandler(&SentCommands::collect);
    }
    ~SentCommands()
    {
        // Both changes are global to the process. Without this the later tests would still feed
        // the list, and the command log would stay switched on.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // The commands sent since the last call.
    QStringList take() { return std::exchange(s_lines, {}); }

private:
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // Messages of other categories are dropped, not passed on to the previous handler, while
        // the object lives.
        if (QLatin1String(context.category) == QLatin1String("zumlet.exchange.ftp.commands"))
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Gives a copy of the entry, so callers may pass a temporary list and keep the result.
std::optional<FtpEntry> entryNamed(const std::vector<FtpEntry>& entries, const QString& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const FtpEntry& e) { return e.name == name; });
    return it == entries.end() ? std::nullopt : std::optional<FtpEntry>(*it);
}

} // namespace

// Lets failureKinds_data use the enum as a column type.
Q_DECLARE_METATYPE(FtpError::Kind)

class TestFtpClient : public QObject
{
    Q_OBJECT

public:
    explicit TestFtpClient(FtpServerKind kind) : m_kind(kind) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void login_data();
    void login();
    void plainFtpOnlyWhenTlsIsOff();
    void roundTrip_data();
    void roundTrip();
    void failedOperationsKeepFilesAndSession();
    void operationsNeedAConnection();
    void droppedControlConnection_data();
    void droppedControlConnection();
    void resetThroughProxy_data();
    void resetThroughProxy();
    void unansweringServerTimesOut_data();
    void unansweringServerTimesOut();
    void transfersOnOneConnection();
    void typeSentOnlyWhenItChanges();
    void transferLimits_data();
    void transferLimits();
    void failureKinds_data();
    void failureKinds();

private:
    // Must succeed before a test asks m_server for settings or paths; init does not start the
    // server.
    bool startServer(const FtpServerOptions& options = {});
    bool startProxy();
    FtpSettings proxiedSettings(int timeoutMs = 10000) const;

    const FtpServerKind m_kind;
    QTemporaryDir m_serverDir; // the server's certificate, config and root
    // Stays null when the server kind is unavailable, which cleanup allows for.
    std::unique_ptr<FtpTestServer> m_server;
    FtpServerOptions m_serverOptions; // what m_server was started with
    // New for each data row, so a test that counts the files in it sees just its own.
    std::unique_ptr<TestFolder> m_folder;
    // Null unless the test called startProxy; proxiedSettings needs it.
    std::unique_ptr<FaultProxy> m_proxy;
};

void TestFtpClient::initTestCase()
{
    qInfo("FTP server: %s", qPrintable(FtpTestServer::kindName(m_kind)));
    const QString unavailable = FtpTestServer::unavailableReason(m_kind);
    // A skip in initTestCase skips the whole class for this server kind, so the tests need not
    // check for it.
    if (!unavailable.isEmpty())
        QSKIP(qPrintable(unavailable));
    QVERIFY(m_serverDir.isValid());
    m_server = FtpTestServer::create(m_kind);
}

void TestFtpClient::init()
{
    m_folder = std::make_unique<TestFolder>();
    QVERIFY(m_folder->isValid());
}

// The server stays for the next case (vsftpd's account is made once per run); its files go.
void TestFtpClient::cleanup()
{
    m_proxy.reset();
    m_folder.reset();
    const QString root = m_server ? m_server->rootDir() : QString();
    // An empty path makes QDir mean the current directory, and the loop below would then delete
    // the files of whatever folder the test was run from.
    if (root.isEmpty())
        return;
    // Empties the root but keeps the folder itself, since the server may still be running on it.
    // Hidden entries are listed too, so that none is left for the next case.
    for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

// Starts the server with these options unless it already runs with them.
bool TestFtpClient::startServer(const FtpServerOptions& options)
{
    // The options are stored before the start is known to have worked. The stop after a failure,
    // with the running() test here, keeps the next call from taking a failed server for one that
    // already runs with these options.
    if (!m_server->running() || !(options == m_serverOptions)) {
        m_serverOptions = options;
        if (!m_server->start(m_serverDir.path(), m_serverDir.filePath(QStringLiteral("root")), options)) {
            qWarning("%s", qPrintable(m_server->errorString()));
            m_server->stop();
            return false;
        }
    }
    // Done on each call, even when the server was already running, because cleanup has removed the
    // folder since the last case.
    return QDir().mkpath(m_server->localPath(kInbox));
}

// A proxy in front of the control port, and of the passive ports when the server was
// started with dataThroughProxy.
bool TestFtpClient::startProxy()
{
    m_proxy = std::make_unique<FaultProxy>();
    if (!m_proxy->start(m_server->host(), m_server->port(), m_server->passivePorts())) {
        qWarning("%s", qPrintable(m_proxy->errorString()));
        return false;
    }
    return true;
}

// Keeps what the server's own settings hold, such as the login and the CA file, and changes just
// the address. Call startProxy first.
FtpSettings TestFtpClient::proxiedSettings(int timeoutMs) const
{
    FtpSettings settings = m_server->settings(timeoutMs);
    settings.host = m_proxy->host();
    settings.port = m_proxy->port();
    return settings;
}

void TestFtpClient::login_data()
{
    QTest::addColumn<QString>("ca"); // "own", "other" or "system"
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<QString>("errorPart"); // empty: the login succeeds

    QTest::newRow("verified certificate") << "own" << true << QString();
    QTest::newRow("certificate of another CA") << "other" << true << "certificate";
    QTest::newRow("self-signed, system store") << "system" << true << "certificate";
    QTest::newRow("wrong password") << "own" << false << "530";
}

void TestFtpClient::login()
{
    QFETCH(QString, ca);
    QFETCH(bool, rightPassword);
    QFETCH(QString, errorPart);
    QVERIFY(startServer());

    FtpSettings settings = m_server->settings();
    // The new certificate is well formed but did not sign the server's, so the login has to fail
    // at verification and not at reading the file. The "own" rows keep the caFile that the
    // server's settings give.
    if (ca == QLatin1String("other")) {
        settings.caFile = m_folder->filePath(QStringLiteral("other-cert.pem"));
        QVERIFY(makeSelfSignedCertificate(settings.caFile, m_folder->filePath(QStringLiteral("other-key.pem"))));
    } else if (ca == QLatin1String("system")) {
        settings.caFile.clear();
    }
    if (!rightPassword)
        settings.password = QStringLiteral("Errada#4417");

    FtpClient client(settings);
    const std::optional<QString> error = errorOf([&] { client.connect(); });
    if (errorPart.isEmpty()) {
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QVERIFY(client.connected());
        // connected() alone could be a stale flag; a command that gets its answer shows the
        // session works.
        client.noop();
        QVERIFY(client.connected());
        client.disconnect();
        QVERIFY(!client.connected());
        return;
    }
    QVERIFY(error);
    QVERIFY2(error->contains(errorPart, Qt::CaseInsensitive), qPrintable(*error));
    // This checks the password that was tried, which is the wrong one in the last row.
    QVERIFY2(!error->contains(settings.password), qPrintable(*error));
    // 10054 is what the later tests look for when a connection is reset. A refused certificate or
    // password must not read like a lost connection.
    QVERIFY2(!error->contains(QLatin1String("10054")), qPrintable(*error));
    QVERIFY(!client.connected());
}

// A server without TLS is used only when the setting turns TLS off; a client that requires
// TLS never falls back to plain text.
void TestFtpClient::plainFtpOnlyWhenTlsIsOff()
{
    FtpServerOptions options;
    options.tls = false;
    // These options differ from the default ones the other tests use, so startServer starts the
    // server anew without TLS.
    QVERIFY(startServer(options));

    FtpSettings settings = m_server->settings();
    // Set by hand, so the test does not lean on the default of this setting.
    settings.tlsRequired = true;
    FtpClient strict(settings);
    const std::optional<QString> error = errorOf([&] { strict.connect(); });
    QVERIFY(error);
    QVERIFY(!strict.connected());

    settings.tlsRequired = false;
    FtpClient plain(settings);
    // In binary both servers store the bytes as sent, so one expected value serves for both; in
    // ASCII pyftpdlib would store LF alone.
    plain.setTransferType(FtpClient::TransferType::Binary);
    plain.connect();
    writeAll(m_folder->filePath(QStringLiteral("a.txt")), "plain\r\n");
    plain.changeDir(kInbox);
    plain.upload(m_folder->filePath(QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    QCOMPARE(readAll(m_server->localPath(kInbox + QStringLiteral("/a.txt"))), QByteArray("plain\r\n"));
}

void TestFtpClient::roundTrip_data()
{
    QTest::addColumn<FtpClient::TransferType>("type");
    QTest::addColumn<QByteArray>("storedOnServer");

    // Windows-1252 text with CR LF line ends, as the request and answer files are.
    // In ASCII pyftpdlib keeps its own line ends (LF here), while vsftpd stores the bytes as
    // sent unless ascii_upload_enable is on (off by default); binary keeps every byte.
    const QByteArray crLf("0000080200000000000  20261221082100\r\nBel\xe9m\r\n");
    // pyftpdlib drops one byte from each of the two line ends, so its file is two bytes shorter
    // than the one sent. roundTrip expects the listing to give that shorter size.
    QTest::newRow("ascii") << FtpClient::TransferType::Ascii
                           << (m_kind == FtpServerKind::Vsftpd
                                   ? crLf
                                   : QByteArray("0000080200000000000  20261221082100\nBel\xe9m\n"));
    QTest::newRow("binary") << FtpClient::TransferType::Binary << crLf;
}

void TestFtpClient::roundTrip()
{
    QFETCH(FtpClient::TransferType, type);
    QFETCH(QByteArray, storedOnServer);
    QVERIFY(startServer());
    // Must stay the same bytes as crLf in roundTrip_data, which the binary row expects to find on
    // the server.
    const QByteArray original("0000080200000000000  20261221082100\r\nBel\xe9m\r\n");
    const QString local = m_folder->filePath(QStringLiteral("req.tmp"));
    writeAll(local, original);

    FtpClient client(m_server->settings());
    client.setTransferType(type);
    // Starts at -1 so that a progress callback that is not called cannot pass for one that
    // reported 0 bytes.
    qint64 lastDone = -1;
    client.setProgress([&](qint64 done, qint64) { lastDone = done; });
    client.connect();
    client.changeDir(kInbox);
    QCOMPARE(client.currentDir(), kInbox);

    // A second upload under the same name replaces the file; it does not append.
    client.upload(local, QStringLiteral("req.tmp"));
    client.upload(local, QStringLiteral("req.tmp"));
    // The progress counts the bytes of one transfer, not the sum of the two uploads, and counts
    // what was read locally even where the server stores fewer.
    QCOMPARE(lastDone, original.size());
    client.rename(QStringLiteral("req.tmp"), QStringLiteral("req.ans"));
    const QString onServer = m_server->localPath(kInbox + QStringLiteral("/req.ans"));
    QCOMPARE(readAll(onServer), storedOnServer);

    const std::vector<FtpEntry> entries = client.list();
    const std::optional<FtpEntry> entry = entryNamed(entries, QStringLiteral("req.ans"));
    QVERIFY(entry);
    QCOMPARE(entry->size, storedOnServer.size());
    QVERIFY(!entry->directory);
    // The old name must be gone: a rename moves the file and leaves no copy.
    QVERIFY(!entryNamed(entries, QStringLiteral("req.tmp")));

    // Download over an existing local file: the bytes come back exactly as they were sent.
    const QString answer = m_folder->filePath(QStringLiteral("req.rsp"));
    writeAll(answer, "an older, longer local copy of the file\r\n");
    client.download(QStringLiteral("req.ans"), answer);
    // Holds in ASCII on pyftpdlib too: the stored LF goes over the wire as CR LF, so the two
    // conversions cancel out.
    QCOMPARE(readAll(answer), original);

    client.remove(QStringLiteral("req.ans"));
    // Looks at the disk as well as the listing, so neither a stale listing nor a remove without
    // effect can pass.
    QVERIFY(!QFile::exists(onServer));
    QVERIFY(!entryNamed(client.list(), QStringLiteral("req.ans")));
    QVERIFY(client.connected());
}

// Refused commands end neither the local file nor the session.
void TestFtpClient::failedOperationsKeepFilesAndSession()
{
    QVERIFY(startServer());
    // startServer makes only the inbox, so this second folder has to be made here.
    QVERIFY(QDir().mkpath(m_server->localPath(QStringLiteral("/prod2/zmftp/zmout"))));
    writeAll(m_server->localPath(QStringLiteral("/prod2/zmftp/zmout/late.rsp")), "00\r\n");
    const QString local = m_folder->filePath(QStringLiteral("keep.txt"));
    const QByteArray kept("local copy\r\n");
    writeAll(local, kept);

    FtpClient client(m_server->settings());
    client.connect();
    client.changeDir(QStringLiteral("/prod2/zmftp/zmout"));

    std::optional<QString> error = errorOf([&] { client.download(QStringLiteral("gone.rsp"), local); });
    QVERIFY(error);
    // 550 is the server's reply for a file it cannot act on; finding it shows that the refusal
    // came from the server and reached the message.
    QVERIFY2(error->contains(QLatin1String("550")), qPrintable(*error));
    QCOMPARE(readAll(local), kept);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("keep.txt")}); // no temporary file left behind
    QVERIFY(client.connected());

    error = errorOf([&] { client.changeDir(QStringLiteral("/prod2/nowhere")); });
    QVERIFY(error);
    // The client reports the last folder the server accepted, not the one asked for.
    QCOMPARE(client.currentDir(), QStringLiteral("/prod2/zmftp/zmout"));
    error = errorOf([&] { client.remove(QStringLiteral("gone.rsp")); });
    QVERIFY2(error && error->contains(QLatin1String("550")), qPrintable(error.value_or("none")));
    error = errorOf([&] { client.rename(QStringLiteral("gone.rsp"), QStringLiteral("x.rsp")); });
    QVERIFY2(error && error->contains(QLatin1String("550")), qPrintable(error.value_or("none")));
    // Here the local file is missing, so no server reply code is expected in the message.
    error = errorOf([&] { client.upload(m_folder->filePath(QStringLiteral("absent.txt")), QStringLiteral("x.rsp")); });
    QVERIFY(error);
    // A name with a line end would smuggle a second command into the session.
    error = errorOf([&] { client.remove(QStringLiteral("late.rsp\r\nRMD /prod2")); });
    QVERIFY(error);
    QVERIFY(client.connected());

    // The session still works after all of these.
    client.download(QStringLiteral("late.rsp"), local);
    // Getting the file also shows that the refused remove with the line end in its name did not
    // delete it.
    QCOMPARE(readAll(local), QByteArray("00\r\n"));
    client.remove(QStringLiteral("late.rsp"));
    QVERIFY(!QFile::exists(m_server->localPath(QStringLiteral("/prod2/zmftp/zmout/late.rsp"))));
}

void TestFtpClient::operationsNeedAConnection()
{
    QVERIFY(startServer());
    FtpClient client(m_server->settings());
    // Constructing a client opens nothing; connect does.
    QVERIFY(!client.connected());
    QVERIFY(errorOf([&] { client.changeDir(kInbox); }));

    client.connect();
    client.changeDir(kInbox);
    client.disconnect();
    // A second disconnect finds nothing to close and must not throw, as an exception would fail
    // the test.
    client.disconnect();
    QVERIFY(!client.connected());
    QVERIFY(errorOf([&] { client.changeDir(kInbox); }));
    QVERIFY(errorOf([&] { client.noop(); }));
    QVERIFY(errorOf([&] { client.list(); }));

    client.connect();
    // The folder does not outlive the session: a new login starts at the root, so callers must
    // change folder again after each connect.
    QCOMPARE(client.currentDir(), QStringLiteral("/"));
    client.changeDir(kInbox);
    // An empty folder gives an empty list, not an error.
    QVERIFY(client.list().empty());
}

void TestFtpClient::droppedControlConnection_data()
{
    QTest::addColumn<bool>("stopServer"); // else the server's idle timeout closes it

    QTest::newRow("server stopped") << true;
    QTest::newRow("idle timeout (421)") << false;
}

void TestFtpClient::droppedControlConnection()
{
    QFETCH(bool, stopServer);
    FtpServerOptions options;
    // One second makes the server close the idle session soon; 300 keeps that from happening in
    // the row where stopping the server has to be the cause.
    options.idleTimeoutSeconds = stopServer ? 300 : 1;
    QVERIFY(startServer(options));

    FtpClient client(m_server->settings());
    client.connect();
    client.changeDir(kInbox);
    QVERIFY(client.connected());
    if (stopServer)
        m_server->stop();
    // The client must notice the closed connection by itself, as no command is sent here. The
    // check is repeated for up to 10 seconds, which leaves time for the idle timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!client.connected(), 10000);

    const std::optional<QString> error = errorOf([&] { client.noop(); });
    QVERIFY(error);
    QVERIFY2(error->contains(QLatin1String("10054")), qPrintable(*error));
    QVERIFY(!client.connected());

    if (stopServer) {
        QVERIFY(errorOf([&] { client.connect(); })); // nobody listens now
        // The client keeps the settings it was built with, so the server has to come back at the
        // same address and port for the connect below to work.
        QVERIFY2(m_server->restart(), qPrintable(m_server->errorString()));
    }
    client.connect();
    client.changeDir(kInbox);
    QVERIFY(client.connected());
}

void TestFtpClient::resetThroughProxy_data()
{
    QTest::addColumn<FaultProxy::Mode>("mode");
    QTest::addColumn<QString>("operation");

    QTest::newRow("reset while logging in") << FaultProxy::Mode::ResetAfterClientBytes << "connect";
    QTest::newRow("reset at the upload") << FaultProxy::Mode::ResetAfterClientBytes << "upload";
    QTest::newRow("reset at the download") << FaultProxy::Mode::ResetAfterServerBytes << "download";
    QTest::newRow("reset at the listing") << FaultProxy::Mode::ResetAfterServerBytes << "list";
}

// A good exchange, a reset, then a good exchange again, through one proxy.
void TestFtpClient::resetThroughProxy()
{
    QFETCH(FaultProxy::Mode, mode);
    QFETCH(QString, operation);
    QVERIFY(startServer());
    // The server runs without dataThroughProxy, so just the control connection passes the proxy
    // and the resets hit that one.
    QVERIFY(startProxy());
    FtpSettings settings = m_server->settings();
    settings.port = m_proxy->port();
    const QString local = m_folder->filePath(QStringLiteral("x.tmp"));
    const QString copy = m_folder->filePath(QStringLiteral("x.rsp"));
    writeAll(local, "0000\r\n");
    // Differs from the uploaded bytes, so the checks can tell an untouched copy from a downloaded
    // one.
    writeAll(copy, "kept\r\n");

    FtpClient client(settings);
    const auto exchange = [&] {
        if (operation == QLatin1String("connect"))
            client.connect();
        else if (operation == QLatin1String("upload"))
            client.upload(local, QStringLiteral("x.tmp"));
        else if (operation == QLatin1String("download"))
            client.download(QStringLiteral("x.tmp"), copy);
        else
            client.list();
    };
    client.connect();
    client.changeDir(kInbox);
    client.upload(local, QStringLiteral("x.tmp"));
    if (operation == QLatin1String("connect"))
        client.disconnect(); // else its QUIT would meet the reset

    // Set after the first good exchange, so that login and upload pass and the fault meets the
    // operation under test.
    QVERIFY(m_proxy->setMode(mode, 0));
    const std::optional<QString> error = errorOf(exchange);
    QVERIFY(error);
    QVERIFY2(error->contains(QLatin1String("10054")), qPrintable(*error));
    QVERIFY(!client.connected());
    // Exactly one reset: the error came from the proxy's fault and not from some other trouble.
    QCOMPARE(m_proxy->resetCount(), 1);
    // Matters most in the download row: the failed transfer must leave the older local file as it
    // was.
    QCOMPARE(readAll(copy), QByteArray("kept\r\n"));

    // The reset was one-shot: the next session works through the same proxy.
    client.connect();
    client.changeDir(kInbox);
    // In the connect row the session has just been opened again, which was the operation itself.
    if (operation != QLatin1String("connect"))
        exchange();
    client.download(QStringLiteral("x.tmp"), copy);
    QCOMPARE(readAll(copy), QByteArray("0000\r\n"));
    QVERIFY(client.connected());
}

void TestFtpClient::unansweringServerTimesOut_data()
{
    QTest::addColumn<bool>("afterLogin");

    QTest::newRow("no greeting") << false;
    QTest::newRow("frozen after login") << true;
}

void TestFtpClient::unansweringServerTimesOut()
{
    QFETCH(bool, afterLogin);
    QVERIFY(startServer());
    QVERIFY(startProxy());
    // A timeout of one second keeps the wait for a silent server short.
    FtpSettings settings = m_server->settings(1000);
    settings.port = m_proxy->port();

    FtpClient client(settings);
    if (afterLogin)
        client.connect();
    // Without a login before it, the silence starts before the greeting; with one, it falls on the
    // next command, so the noop below meets it.
    QVERIFY(m_proxy->setMode(FaultProxy::Mode::Blackhole));
    const std::optional<QString> error = errorOf([&] {
        if (afterLogin)
            client.noop();
        else
            client.connect();
    });
    QVERIFY(error);
    // 28 is curl's code for an operation that timed out. The next check keeps this apart from a
    // reset, which is reported with 10054.
    QVERIFY2(error->contains(QLatin1String("(curl 28)")), qPrintable(*error));
    QVERIFY2(!error->contains(QLatin1String("10054")), qPrintable(*error));
    // The other side has closed nothing, but after a timeout the client gives the session up, so
    // it has to connect again.
    QVERIFY(!client.connected());
}

// Every data connection must resume the control connection's TLS session on vsftpd
// (require_ssl_reuse): upload and download pairs on one connection, as logins make them.
void TestFtpClient::transfersOnOneConnection()
{
    QVERIFY(startServer());
    FtpClient client(m_server->settings());
    client.connect();
    client.changeDir(kInbox);
    constexpr int kPairs = 10;
    int failed = 0;
    QString first;
    // Failures are counted and the loop goes on, so a fault that comes and goes shows up as a
    // rate, with the first message as its sample.
    for (int i = 0; i < kPairs; ++i) {
        const QString name = QStringLiteral("r%1.tmp").arg(i);
        const QString local = m_folder->filePath(name);
        // The pair's number is in the bytes, so receiving another pair's file counts as a failure.
        const QByteArray bytes = "0000080211144477735  " + QByteArray::number(i) + "\r\n";
        writeAll(local, bytes);
        const std::optional<QString> error = errorOf([&] {
            if (!client.connected())
                client.connect(); // a refused transfer may end the session
            // Repeated for each pair because a session opened again just above starts at the root.
            client.changeDir(kInbox);
            client.upload(local, name);
            client.download(name, local + QStringLiteral(".rsp"));
        });
        if (error || readAll(local + QStringLiteral(".rsp")) != bytes) {
            ++failed;
            if (first.isEmpty())
                first = error.value_or(QStringLiteral("the downloaded bytes differ"));
        }
    }
    QVERIFY2(failed == 0,
             qPrintable(QStringLiteral("%1 of %2 pairs failed; first: %3").arg(failed).arg(kPairs).arg(first)));
    QVERIFY(client.connected());
}

// curl's own TYPE is the only one: a fresh connection's first ASCII upload sends one TYPE A,
// and later transfers send TYPE only when the type changes; ASCII bytes stay the file's own.
void TestFtpClient::typeSentOnlyWhenItChanges()
{
    QVERIFY(startServer());
    const QByteArray text("0000080211144477735  20261221082100\r\nBel\xe9m\r\n");
    const QString local = m_folder->filePath(QStringLiteral("r.tmp"));
    writeAll(local, text);
    // The length is given because the bytes hold a NUL, where a plain C string would end after 8
    // of the 11. The lone LF and the CR LF pairs would show any line end conversion.
    const QByteArray photo("\x89PNG\r\n\x1a\n\0\r\n", 11);
    writeAll(m_server->localPath(kInbox + QStringLiteral("/f.png")), photo);
    const auto types = [](const QStringList& commands) { return commands.filter(QRegularExpression("^TYPE ")); };

    // Made before the client connects, so that the login commands are collected too. Each take
    // empties the list, so every check sees the commands since the one before.
    SentCommands sent;
    FtpClient client(m_server->settings());
    client.connect();
    const QStringList login = sent.take();
    QVERIFY2(types(login).isEmpty(), qPrintable(login.join(QStringLiteral(", "))));
    // The log shows that a password was sent but masks it; the next check makes sure it does not
    // appear in any other command.
    QVERIFY(login.contains(QStringLiteral("PASS ****")));
    QVERIFY(!login.join(QLatin1Char(' ')).contains(m_server->password()));

    client.enterDir(kInbox);
    client.upload(local, QStringLiteral("r.tmp"));
    // No transfer type was set on this client, so this also pins ASCII as the default.
    QCOMPARE(types(sent.take()), QStringList{QStringLiteral("TYPE A")});
    client.rename(QStringLiteral("r.tmp"), QStringLiteral("r.rsp"));
    client.download(QStringLiteral("r.rsp"), local + QStringLiteral(".rsp"));
    // The rename and the download in the same type need no TYPE of their own.
    QCOMPARE(types(sent.take()), QStringList());
    QCOMPARE(readAll(local + QStringLiteral(".rsp")), text);

    client.setTransferType(FtpClient::TransferType::Binary);
    client.download(QStringLiteral("f.png"), m_folder->filePath(QStringLiteral("f.png")));
    client.download(QStringLiteral("f.png"), m_folder->filePath(QStringLiteral("f.png")));
    // Two downloads, one TYPE I: the change of type is sent once and holds for the second file.
    QCOMPARE(types(sent.take()), QStringList{QStringLiteral("TYPE I")});
    QCOMPARE(readAll(m_folder->filePath(QStringLiteral("f.png"))), photo);

    client.setTransferType(FtpClient::TransferType::Ascii);
    QVERIFY(entryNamed(client.list(), QStringLiteral("r.rsp")));
    client.upload(local, QStringLiteral("s.tmp"));
    // The listing and the upload share a single TYPE A after the switch back from binary.
    QCOMPARE(types(sent.take()), QStringList{QStringLiteral("TYPE A")});
}

void TestFtpClient::transferLimits_data()
{
    QTest::addColumn<qsizetype>("fileSize");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("dripRate"); // bytes/s of the data connection; 0: no drip
    QTest::addColumn<bool>("passes");

    // The limit is inclusive: 8192 bytes pass a limit of 8192, and one byte more fails.
    QTest::newRow("at the size limit") << qsizetype(8192) << qint64(8192) << 0 << true;
    QTest::newRow("above the size limit") << qsizetype(8193) << qint64(8192) << 0 << false;
    QTest::newRow("ten times the size limit") << qsizetype(81920) << qint64(8192) << 0 << false;
    // A maxBytes of 0 sets no size limit, so time is the only limit left: 40000 bytes at 2 bytes/s
    // would take 20000 seconds against a deadline of 2.
    QTest::newRow("dripping at 2 bytes/s") << qsizetype(40000) << qint64(0) << 2 << false;
}

// A transfer beyond its size limit or its deadline fails and leaves the local file as it was.
void TestFtpClient::transferLimits()
{
    QFETCH(qsizetype, fileSize);
    QFETCH(qint64, maxBytes);
    QFETCH(int, dripRate);
    QFETCH(bool, passes);
    FtpServerOptions options;
    // The drip slows the data connection, so that has to run through the proxy. All rows use the
    // same options, which spares a server restart between them.
    options.dataThroughProxy = true;
    QVERIFY(startServer(options));
    QVERIFY(startProxy());
    const QByteArray answer = textOfSize(fileSize);
    writeAll(m_server->localPath(kInbox + QStringLiteral("/big.rsp")), answer);
    const QString local = m_folder->filePath(QStringLiteral("big.rsp"));
    writeAll(local, "previous\r\n");

    FtpClient client(proxiedSettings());
    client.connect();
    client.changeDir(kInbox);
    if (dripRate > 0)
        QVERIFY(m_proxy->setMode(FaultProxy::Mode::DripData, dripRate));
    constexpr int kDeadlineMs = 2000;
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<FtpError> error = failureOf([&] {
        client.download(QStringLiteral("big.rsp"), local, TransferLimits{maxBytes, kDeadlineMs});
    });
    const qint64 tookMs = elapsed.elapsed();
    if (passes) {
        QVERIFY2(!error, error ? error->what() : "");
        QCOMPARE(readAll(local), answer);
        return;
    }
    QVERIFY(error);
    // The two limits must be told apart by kind: the dripping row runs out of time, the others
    // exceed the size.
    const FtpError::Kind expected = dripRate > 0 ? FtpError::Kind::TempoEsgotado : FtpError::Kind::Limite;
    QVERIFY2(error->kind() == expected, error->what());
    QVERIFY2(!error->message().contains(QLatin1String("10054")), error->what());
    QVERIFY2(tookMs < 15000, qPrintable(QString::number(tookMs))); // about the deadline
    QCOMPARE(readAll(local), QByteArray("previous\r\n"));
    // No partial or temporary file may stay beside the old one.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.rsp")});
    // The next session works.
    QVERIFY(m_proxy->setMode(FaultProxy::Mode::Pass));
    client.connect();
    client.changeDir(kInbox);
    client.download(QStringLiteral("big.rsp"), local);
    // Without a limits argument, the same file that was refused as too large or too slow arrives
    // whole.
    QCOMPARE(readAll(local), answer);
}

void TestFtpClient::failureKinds_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<FtpError::Kind>("kind");
    QTest::addColumn<QString>("textPart");
    QTest::addColumn<bool>("sessionUsable");

    // The server's refusal is the one failure here that leaves the session usable; the other three
    // end without a connection.
    QTest::newRow("RETR of a missing file") << "missing" << FtpError::Kind::Recusa << "550" << true;
    QTest::newRow("nobody listening") << "down" << FtpError::Kind::SemConexao << "(curl 7)" << false;
    QTest::newRow("certificate of another CA") << "untrusted" << FtpError::Kind::Tls << "certificate" << false;
    QTest::newRow("reset in the data transfer") << "reset" << FtpError::Kind::ConexaoReiniciada << "10054" << false;
}

// What kind each common failure is, and whether the session survives it.
void TestFtpClient::failureKinds()
{
    QFETCH(QString, failure);
    QFETCH(FtpError::Kind, kind);
    QFETCH(QString, textPart);
    QFETCH(bool, sessionUsable);
    const bool proxied = failure == QLatin1String("reset");
    FtpServerOptions options;
    // Just the reset row needs the data connection to pass the proxy; the changed option makes
    // startServer start the server anew for it.
    options.dataThroughProxy = proxied;
    QVERIFY(startServer(options));
    if (proxied)
        QVERIFY(startProxy());
    FtpSettings settings = proxied ? proxiedSettings() : m_server->settings();
    if (failure == QLatin1String("untrusted")) {
        settings.caFile = m_folder->filePath(QStringLiteral("other-cert.pem"));
        QVERIFY(makeSelfSignedCertificate(settings.caFile, m_folder->filePath(QStringLiteral("other-key.pem"))));
    } else if (failure == QLatin1String("down")) {
        // A port nobody listens on, so the connect is refused although the real server is running.
        settings.port = freePort(settings.host);
    }
    // 1048576 bytes, so a reset after 100000 server bytes falls well inside the transfer and not
    // at its end.
    const QByteArray answer = textOfSize(1 << 20);
    writeAll(m_server->localPath(kInbox + QStringLiteral("/a.rsp")), answer);
    const QString local = m_folder->filePath(QStringLiteral("a.rsp"));

    FtpClient client(settings);
    // The steps share one call because the failures come at different points: "down" and
    // "untrusted" at connect, "missing" and "reset" at the download.
    const std::optional<FtpError> error = failureOf([&] {
        client.connect();
        client.changeDir(kInbox);
        // Set after the login, so that the login passes untouched. QFAIL leaves only the lambda;
        // with no error thrown, the QVERIFY(error) below then ends the test.
        if (proxied && !m_proxy->setMode(FaultProxy::Mode::ResetAfterServerBytes, 100000))
            QFAIL("the proxy did not take the mode");
        client.download(failure == QLatin1String("missing") ? QStringLiteral("gone.rsp") : QStringLiteral("a.rsp"),
                        local, TransferLimits{0, 5000});
    });
    QVERIFY(error);
    QVERIFY2(error->kind() == kind,
             qPrintable(QStringLiteral("kind %1: %2").arg(int(error->kind())).arg(error->message())));
    QVERIFY2(error->message().contains(textPart), error->what());
    // There was no local file before, so a failed download must not create one, not even with the
    // part received before a reset.
    QVERIFY(!QFile::exists(local));
    QCOMPARE(client.connected(), sessionUsable);
    if (sessionUsable) {
        // A true connected() is put to the proof: the same session must still deliver a whole
        // file.
        client.download(QStringLiteral("a.rsp"), local);
        QCOMPARE(readAll(local), answer);
    }
}

// The class has no default constructor, which the usual QtTest main macros need; this one supplies
// the server kind.
FTP_SERVERS_TEST_MAIN(TestFtpClient)
#include "test_ftp_client.moc"
