// The staff console as its staff meet it: the real console process over HTTPS on loopback, on
// the store of a real back office and FTP server, driven in headless Chromium; then the
// member's next login through the program's own exchange code sees what the operator changed.

#include "exchange/backoffice_link.h"
#include "exchange/card_line.h"
#include "exchange/exchange_channel.h"
#include "exchange/login_transaction.h"
#include "exchange/published_files.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/free_ports.h"
#include "tests/support/result_text.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The same member number in two forms: eleven digits as addMember and the logins take it, and
// fourteen characters with three leading zeros as the cpfcnpj column holds it, which the SQL below
// has to use.
const QString kCpf = QStringLiteral("11144477735");
const QString kCpfPadded = QStringLiteral("00011144477735");
const QString kSenha = QStringLiteral("segredo1");
// A member whose name is markup; the browser script receives this name, and a page that wrote it
// unescaped would run it as a script.
const QString kHostileCpf = QStringLiteral("52998224725");
const QString kHostileName = QStringLiteral("<script>alert(1)</script>");
const QString kLockedCpf = QStringLiteral("39053344705");
// The line break and the accented letters matter: the last check of the browser walk expects them
// as CRLF and single Latin-1 bytes in the member's infotv.txt.
const QString kText = QStringLiteral("Bem-vindo à nova temporada!\nSegunda linha, com ação.");
constexpr int kShortIdleSeconds = 3;

struct Account
{
    QString login;
    QString role;
    QString password;
};

const Account kOperator{QStringLiteral("operadora"), QStringLiteral("operator"), QStringLiteral("senha-da-operadora")};
const Account kViewer{QStringLiteral("leitor"), QStringLiteral("viewer"), QStringLiteral("senha-do-leitor-1")};
const Account kLocked{QStringLiteral("esquecido"), QStringLiteral("operator"), QStringLiteral("senha-certa-mesmo")};

// "zumlet-backoffice staff add" with the password on its standard input.
BackOfficeProcess::Result staffAdd(const QString& databaseUrl, const QString& login, const QString& role,
                                   const QByteArray& passwordLine)
{
    // Login and role go as arguments, the password as standard input. The caller supplies the
    // line's newline; an empty array stands for no password at all.
    return BackOfficeProcess::runAdmin({QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--database"),
                                        databaseUrl, QStringLiteral("--login"), login, QStringLiteral("--role"), role},
                                       passwordLine);
}

// A 900×900 JPEG photo, as a camera would give one.
QByteArray jpegPhoto()
{
    QImage image(900, 900, QImage::Format_RGB32);
    image.fill(QColor(20, 80, 160));
    QPainter painter(&image);
    painter.fillRect(200, 200, 500, 500, QColor(240, 200, 40));
    // The painter has to let go of the image before it is saved, so that the encoder sees the
    // finished drawing.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// "console" on loopback `port`, with `extra` options (plain HTTP unless they give --cert and --key).
BackOfficeProcess::Options consoleOn(int port, const QStringList& extra)
{
    BackOfficeProcess::Options options;
    options.console = true;
    options.extraArguments = QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)} + extra;
    return options;
}

// A file that cannot be opened reads as empty, so a comparison with non-empty content also fails
// when the file was not written.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests share one site and run in the order they are declared, so the accounts and members
// made by initTestCase are there for the later ones. The browser walk, which changes members'
// data, comes last.
class TestConsoleBrowser : public QObject
{
    Q_OBJECT

    TestSite m_site;
    QTemporaryDir m_dir;
    // Both consoles are members so that they outlive the calls that start them. Members are
    // destroyed in reverse order, so the consoles go before the certificate folder and the site
    // they use.
    std::unique_ptr<BackOfficeProcess> m_console;
    std::unique_ptr<BackOfficeProcess> m_shortConsole;

    // Just names in the temporary folder; initTestCase writes the two files, so an HTTPS console
    // has to be started after it.
    QString certFile() const { return m_dir.filePath(QStringLiteral("console.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("console.key")); }

    // A console on a free loopback port over HTTPS; its address in *url.
    std::unique_ptr<BackOfficeProcess> startConsole(const QStringList& extra, QString* url)
    {
        const int port = freePort(QStringLiteral("127.0.0.1"));
        const BackOfficeProcess::Options options = consoleOn(
            port, QStringList{QStringLiteral("--cert"), certFile(), QStringLiteral("--key"), keyFile()} + extra);
        auto console = std::make_unique<BackOfficeProcess>(m_site.root(), m_site.databaseUrl(), options);
        // A failed start is logged but still returns the object, not null; callers have to check
        // isRunning() before they use the address.
        if (!console->start())
            qWarning().noquote() << console->output();
        *url = QStringLiteral("https://127.0.0.1:%1").arg(port);
        return console;
    }

private Q_SLOTS:
    // Order counts: the site has to be up before members and staff can go into its store, and the
    // certificate has to exist before the first HTTPS console starts. If a step fails, Qt Test
    // runs none of the tests.
    void initTestCase()
    {
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        QVERIFY(m_site.addMember(kCpf, kSenha, QStringLiteral("Maria Aparecida da Conceição")));
        QVERIFY(m_site.addMember(kHostileCpf, kSenha, kHostileName));
        QVERIFY(m_site.addMember(kLockedCpf, kSenha, QStringLiteral("José Esquecido")));
        for (const Account& a : {kOperator, kViewer, kLocked}) {
            const auto added = staffAdd(m_site.databaseUrl(), a.login, a.role, a.password.toUtf8() + '\n');
            QVERIFY2(added.exitCode == 0, qPrintable(added.output));
        }
        // The certificate signs itself, so the same file later serves the browser script as its
        // ca_file.
        QString error;
        QVERIFY2(makeSelfSignedCertificate(certFile(), keyFile(), &error), qPrintable(error));
    }

    // Exit code 2 stands for input refused as such, 1 for well-formed input that the store's
    // contents rule out, as with a login already taken. The message column is a fragment of the
    // expected output.
    void staffCommandsCheckTheirInput_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // This password has 10 characters before its newline, two short of the least allowed.
        QTest::newRow("short password") << "ana"
                                        << "viewer" << QByteArray("onze-chars\n") << 2 << "12 to 128";
        QTest::newRow("no password") << "ana"
                                     << "viewer" << QByteArray() << 2 << "12 to 128";
        QTest::newRow("unknown role") << "ana"
                                      << "root" << QByteArray("senha-longa-bastante\n") << 2
                                      << "viewer, operator or admin";
        QTest::newRow("login with blanks") << "ana maria"
                                           << "viewer" << QByteArray("senha-longa-bastante\n") << 2 << "the login must";
        // Login, role and password are all well formed here; the row depends on initTestCase
        // having added this operator.
        QTest::newRow("taken login") << kOperator.login << "viewer" << QByteArray("senha-longa-bastante\n") << 1
                                     << "already";
    }

    void staffCommandsCheckTheirInput()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QByteArray, password);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const auto result = staffAdd(m_site.databaseUrl(), login, role, password);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
    }

    // The list shows each account's role and state, never a hash; a disabled account cannot sign
    // in (checked by the browser walk's accounts staying active).
    void staffListAndDisable()
    {
        const auto added =
            staffAdd(m_site.databaseUrl(), QStringLiteral("temporario"), QStringLiteral("admin"), "senha-temporaria\n");
        QVERIFY2(added.exitCode == 0, qPrintable(added.output));
        QCOMPARE(m_site.admin({"staff", "disable"}, {"--login", "temporario"}), 0);
        QCOMPARE(m_site.admin({"staff", "disable"}, {"--login", "ninguem"}), 1);
        QString list;
        QCOMPARE(m_site.admin({"staff", "list"}, {}, &list), 0);
        // The pattern allows a run of spaces between columns but no line break, so role and state
        // must stand on the login's own line.
        QVERIFY2(QRegularExpression(QStringLiteral("temporario +admin +disabled")).match(list).hasMatch(),
                 qPrintable(list));
        QVERIFY2(QRegularExpression(QStringLiteral("operadora +operator +active")).match(list).hasMatch(),
                 qPrintable(list));
        // An Argon2 hash in its usual encoded form begins with this name after a dollar sign, so a
        // listed hash would show up here.
        QVERIFY(!list.contains(QLatin1String("argon2")));
        // Each change is audited as the command line's, without the password.
        const QString who =
            m_site
                .sqliteValue(QStringLiteral("SELECT who FROM audit_log WHERE what = 'staff disable' AND subject = ?"),
                             {QStringLiteral("temporario")})
                .toString();
        QVERIFY2(who.startsWith(QLatin1String("linha de comando")), qPrintable(who));
        // For staff add the audited new value is exactly the role, which leaves no room for the
        // password in that column.
        QCOMPARE(m_site
                     .sqliteValue(
                         QStringLiteral("SELECT value_after FROM audit_log WHERE what = 'staff add' AND subject = ?"),
                         {QStringLiteral("temporario")})
                     .toString(),
                 QStringLiteral("admin"));
    }

    // Plain HTTP only on loopback; the TLS files go together and must be what they say.
    void listenRules_data()
    {
        // The exit code is 2 for all these rows, so the message fragment has to tell which rule
        // refused the arguments.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain on every address") << QStringList{"--listen", "0.0.0.0:18080"} << "only on a loopback";
        QTest::newRow("plain on a network address")
            << QStringList{"--listen", "192.0.2.7:18080"} << "only on a loopback";
        QTest::newRow("plain on IPv6 any") << QStringList{"--listen", "[::]:18080"} << "only on a loopback";
        QTest::newRow("a host name") << QStringList{"--listen", "console.example:443"} << "numeric address";
        QTest::newRow("no port") << QStringList{"--listen", "127.0.0.1"} << "ADDR:PORT";
        QTest::newRow("cert without key")
            << QStringList{"--listen", "127.0.0.1:18080", "--cert", "/etc/hostname"} << "go together";
        // With both TLS options given, listening on every address is no longer the fault; what
        // remains wrong is that the file is not PEM.
        QTest::newRow("not a certificate")
            << QStringList{"--listen", "0.0.0.0:18080", "--cert", "/etc/hostname", "--key", "/etc/hostname"}
            << "no PEM certificate";
        // An Origin has a scheme, host and port but no path, so an address with a path could not
        // equal one.
        QTest::newRow("public_url with a path")
            << QStringList{"--listen", "127.0.0.1:18080", "--public_url", "https://console.example/painel"}
            << "without a path";
    }

    void listenRules()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto result = BackOfficeProcess::runAdmin(
            QStringList{QStringLiteral("console"), QStringLiteral("--database"), m_site.databaseUrl()} + arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
    }

    // Nothing a client sends brings the console down: each malformed request gets its refusal,
    // and a connection that stays open is closed at its deadline.
    void malformedRequestsAndSlowClients()
    {
        const int port = freePort(QStringLiteral("127.0.0.1"));
        BackOfficeProcess console(QString(), m_site.databaseUrl(),
                                  consoleOn(port, {QStringLiteral("--connection-seconds"), QStringLiteral("2")}));
        QVERIFY2(console.start(), qPrintable(console.output()));
        // Each request has a connection of its own, so one refusal cannot affect the next. Just
        // the status line comes back; the loop also ends if the console closes or is silent for
        // ten seconds, and the result then matches no expected status.
        const auto exchange = [port](const QByteArray& request) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (!socket.waitForConnected(5000))
                return QByteArray("no connection");
            // write() may only queue the bytes; waitForReadyRead below goes on sending them, which
            // matters for the 22 MiB body.
            socket.write(request);
            QByteArray answer;
            while (!answer.contains("\r\n") && socket.waitForReadyRead(10000))
                answer += socket.readAll();
            return answer.left(answer.indexOf("\r\n"));
        };
        // Content-Length is counted from the body, so the framing is right and a refusal comes
        // from the type, the contents or the size.
        const auto post = [](const QByteArray& type, const QByteArray& body) {
            return "POST /entrar HTTP/1.1\r\nHost: x\r\nContent-Type: " + type
                + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        // Builds f0=1&f1=1& and so on up to f69=1&: 70 fields in a short body, so it is their
        // number that is refused.
        QByteArray manyFields;
        for (int i = 0; i < 70; ++i)
            manyFields += "f" + QByteArray::number(i) + "=1&";
        // The sizes separate two refusals: a login value of 300 * 1024 * 3 = 921,600 bytes gets
        // 400, while a body of 22 * 1024 * 1024 = 23,068,672 bytes gets 413. The last path has a
        // broken percent escape and an encoded zero byte, and must be a plain 404.
        const QList<std::pair<QByteArray, QByteArray>> cases{
            {"PUT /membros HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", "405"},
            {post("text/plain", "login=a"), "400"},
            {post("multipart/form-data", "--x\r\n"), "400"},
            {post("multipart/form-data; boundary=x", "--x\r\nno headers end"), "400"},
            {post("application/x-www-form-urlencoded", manyFields), "400"},
            {post("application/x-www-form-urlencoded", "login=" + QByteArray(300 * 1024 * 3, 'a')), "400"},
            {post("application/x-www-form-urlencoded", QByteArray(22 * 1024 * 1024, 'a')), "413"},
            {"GET /membros/123 HTTP/1.1\r\nHost: x\r\n\r\n", "404"},
            {"GET /%zz%00 HTTP/1.1\r\nHost: x\r\n\r\n", "404"},
        };
        for (const auto& [request, status] : cases) {
            const QByteArray answer = exchange(request);
            QVERIFY2(answer.startsWith("HTTP/1.1 " + status), qPrintable(request.left(60) + " -> " + answer));
        }
        // These bytes open like a TLS handshake, as from a client that tries HTTPS on this port.
        // No particular answer is required; what counts is that the next request is still served.
        exchange("\x16\x03\x01 not HTTP at all\r\n\r\n");
        QVERIFY2(exchange("GET /entrar HTTP/1.1\r\nHost: x\r\n\r\n").startsWith("HTTP/1.1 200"),
                 qPrintable(console.output()));

        // Half a request, then nothing: the console closes the connection.
        QTcpSocket slow;
        slow.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(slow.waitForConnected(5000));
        slow.write("GET /entrar HTTP/1.1\r\nHost: x\r\n");
        QElapsedTimer waited;
        waited.start();
        QVERIFY(slow.waitForDisconnected(10000));
        // The console's limit is 2 seconds and the clock starts after connecting, so 1500 ms
        // leaves room for that gap, yet fails if the console hung up at once.
        QVERIFY(waited.elapsed() >= 1500);
        QVERIFY(console.isRunning());
    }

    // Behind a reverse proxy the console serves plain HTTP on loopback; public_url, the address
    // staff type, decides the Origin that is accepted and that the cookie is Secure.
    void publicUrlDecidesOriginAndSecureCookie()
    {
        const int port = freePort(QStringLiteral("127.0.0.1"));
        // The option ends in a slash that a browser's Origin lacks; the sign-in below must match
        // all the same.
        BackOfficeProcess console(
            QString(), m_site.databaseUrl(),
            consoleOn(port, {QStringLiteral("--public_url"), QStringLiteral("https://console.example.org/")}));
        QVERIFY2(console.start(), qPrintable(console.output()));
        // Both calls send the same Host and the same correct password, so the Origin alone decides
        // between 403 and 303.
        const auto signIn = [port](const QByteArray& origin) {
            const QByteArray body = "login=" + kViewer.login.toUtf8() + "&senha=" + kViewer.password.toUtf8();
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            socket.waitForConnected(5000);
            socket.write("POST /entrar HTTP/1.1\r\nHost: console.example.org\r\nOrigin: " + origin
                         + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                         + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            QByteArray answer;
            while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(30000))
                answer += socket.readAll();
            return answer;
        };
        // This is the address the console really listens on; with public_url set it counts as
        // foreign, and no session cookie may come with the refusal.
        const QByteArray foreign = signIn("http://127.0.0.1:" + QByteArray::number(port));
        QVERIFY2(foreign.startsWith("HTTP/1.1 403"), foreign.constData());
        QVERIFY(!foreign.contains("Set-Cookie"));
        const QByteArray accepted = signIn("https://console.example.org");
        QVERIFY2(accepted.startsWith("HTTP/1.1 303"), accepted.constData());
        // The expression spans the header from line break to line break, so the attributes must
        // stand in this order with nothing added. The 64 hex digits make 32 bytes.
        static const QRegularExpression cookie(QStringLiteral(
            "\r\nSet-Cookie: zumlet_console=[0-9a-f]{64}; HttpOnly; SameSite=Strict; Path=/; Secure\r\n"));
        QVERIFY2(cookie.match(QString::fromLatin1(accepted)).hasMatch(), accepted.constData());
    }

    // Starts two HTTPS consoles on one store, hands the browser script its data in a JSON file and
    // waits for it. Afterwards it checks the outcome twice: in the database, and through a
    // member's login, which must bring the new status, photo and text.
    void operatorWalkAndAttacksInTheBrowser()
    {
        QString url;
        QString shortUrl;
        m_console = startConsole({}, &url);
        QVERIFY(m_console->isRunning());
        // The second console makes an idle session end within seconds, while the first keeps its
        // default limit for the rest of the walk.
        m_shortConsole =
            startConsole({QStringLiteral("--session-idle-seconds"), QString::number(kShortIdleSeconds)}, &shortUrl);
        QVERIFY(m_shortConsole->isRunning());

        const QString photoPath = m_dir.filePath(QStringLiteral("foto.jpg"));
        QFile photo(photoPath);
        QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write(jpegPhoto()) > 0);
        photo.close();
        const auto account = [](const Account& a) {
            return QJsonObject{{QStringLiteral("login"), a.login}, {QStringLiteral("password"), a.password}};
        };
        // Values used again below must stay in step with this object: new_status 3 is expected in
        // the members table and on the card, and text in infotv.txt. Member numbers appear
        // punctuated, as pages show them, and padded, as the store holds them.
        const QJsonObject config{
            {QStringLiteral("url"), url},
            {QStringLiteral("short_url"), shortUrl},
            {QStringLiteral("short_idle_seconds"), kShortIdleSeconds},
            {QStringLiteral("ca_file"), certFile()},
            {QStringLiteral("operator"), account(kOperator)},
            {QStringLiteral("viewer"), account(kViewer)},
            {QStringLiteral("locked"), account(kLocked)},
            {QStringLiteral("member"),
             QJsonObject{{QStringLiteral("digits"), kCpfPadded},
                         {QStringLiteral("document"), QStringLiteral("111.444.777-35")},
                         {QStringLiteral("name"), QStringLiteral("Maria Aparecida da Conceição")},
                         {QStringLiteral("name_part"), QStringLiteral("aparecida")},
                         {QStringLiteral("new_status"), QStringLiteral("3")},
                         {QStringLiteral("entry"), QStringLiteral("Bônus do console")}}},
            {QStringLiteral("hostile_name"), kHostileName},
            {QStringLiteral("hostile_digits"), QStringLiteral("529.982.247-25")},
            {QStringLiteral("hostile_padded"), QStringLiteral("000") + kHostileCpf},
            {QStringLiteral("locked_member"), QStringLiteral("000") + kLockedCpf},
            {QStringLiteral("photo"), photoPath},
            {QStringLiteral("text"), kText},
            {QStringLiteral("audit"),
             QJsonArray{QJsonArray{QStringLiteral("member status"), kCpfPadded},
                        QJsonArray{QStringLiteral("ledger add"), kCpfPadded},
                        QJsonArray{QStringLiteral("photo set"), kCpfPadded},
                        QJsonArray{QStringLiteral("publish"), QStringLiteral("infotv.txt")}}},
        };
        // Five wrong passwords lock a member's login, as a member's program meets it.
        {
            TestFolder work;
            BackOfficeLink link(m_site.ftp().settings(), TestSite::clientId);
            for (int i = 0; i < 5; ++i)
                ConsultaAmigo(link, PedidoLogin{kLockedCpf, QStringLiteral("errada1"), false});
            // Even the right password must now fail. Without this check the member's successful
            // login at the end would not prove that the console unlocked it.
            QVERIFY(ResultText(ConsultaAmigo(link, PedidoLogin{kLockedCpf, kSenha, false}).troca)
                    != QStringLiteral("00"));
        }
        const QString configPath = m_dir.filePath(QStringLiteral("browser.json"));
        QFile file(configPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(config).toJson());
        file.close();

        QProcess browser;
        browser.setProcessChannelMode(QProcess::MergedChannels);
        browser.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(ZUMLET_SOURCE_DIR "/tests/backoffice/console_browser.py"), configPath});
        QVERIFY(browser.waitForFinished(300000));
        const QString output = QString::fromUtf8(browser.readAll());
        // A zero exit code is not enough: a line beginning with OK must be there too, so a script
        // that stopped early without an error does not pass.
        const bool passed = browser.exitCode() == 0 && output.contains(QLatin1String("\nOK"));
        if (!passed)
            qWarning().noquote() << output << "\n--- console ---\n" << m_console->output();
        QVERIFY2(passed, qPrintable(output.trimmed().section(QLatin1Char('\n'), -1)));

        // The store holds what the operator did, and nothing of the refused POSTs.
        QCOMPARE(
            m_site.sqliteValue(QStringLiteral("SELECT status FROM members WHERE cpfcnpj = ?"), {kCpfPadded}).toString(),
            QStringLiteral("3"));
        // 1250 cents is 12.50. The JSON above holds no amount, so this figure has to agree with
        // the one the script enters.
        QCOMPARE(m_site
                     .sqliteValue(
                         QStringLiteral("SELECT amount_cents FROM ledger_entries WHERE cpfcnpj = ? AND kind = 'bonus'"),
                         {kCpfPadded})
                     .toLongLong(),
                 1250);
        const QByteArray stored =
            m_site.sqliteValue(QStringLiteral("SELECT photo FROM members WHERE cpfcnpj = ?"), {kCpfPadded})
                .toByteArray();
        // The upload was a JPEG and these eight bytes are the PNG signature, so the picture must
        // have been converted before it was stored.
        QVERIFY(stored.startsWith("\x89PNG\r\n\x1a\n"));

        // The member's next login, from a working folder without a photo.
        TestFolder work;
        QVERIFY(work.isValid());
        BackOfficeLink link(m_site.ftp().settings(), TestSite::clientId);
        const PedidoLogin pedido = PedidoLogin::para(kCpf, kSenha);
        QVERIFY(pedido.flgGetImag);
        const ResultadoLogin login = ConsultaAmigo(link, pedido);
        QCOMPARE(ResultText(login.troca), QStringLiteral("00"));
        CardLine card;
        QString reason;
        QVERIFY2(CardLine::read(QString::fromLatin1(readAll(CaminhoLocal(kCpf + QStringLiteral(".txt"))).trimmed()),
                                &card, &reason),
                 qPrintable(reason));
        QCOMPARE(card.status(), QStringLiteral("3"));
        // The stored photo is known to begin with the PNG signature, so a missing file, which
        // reads as empty, cannot pass.
        QCOMPARE(readAll(CaminhoLocal(kCpf + QStringLiteral(".png"))), stored);
        BaixaInformacoes(link);
        // Unlocked in the console, the locked member logs in again.
        QCOMPARE(ResultText(ConsultaAmigo(link, PedidoLogin{kLockedCpf, kSenha, false}).troca), QStringLiteral("00"));
        // Two conversions show here: the text's \n has become \r\n, and à, ç and ã are the single
        // Latin-1 bytes E0, E7 and E3.
        QCOMPARE(readAll(CaminhoLocal(QStringLiteral("infotv.txt"))),
                 QByteArray("Bem-vindo \xe0 nova temporada!\r\nSegunda linha, com a\xe7\xe3o."));
    }
};

// No GUI application is needed: QImage and a painter that fills rectangles work without one,
// though drawing text would not. The .moc file follows because a class with Q_OBJECT is defined in
// this source file.
QTEST_GUILESS_MAIN(TestConsoleBrowser)
#include "test_console_browser.moc"
