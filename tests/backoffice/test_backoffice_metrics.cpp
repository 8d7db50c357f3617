// The metrics page of a real back office (serve --metrics), read over HTTP as Prometheus reads
// it: answers by code and status, the answer-time histogram, requests set aside, login locks,
// waiting requests; only GET /metrics answered, size caps and deadlines on its requests, and no
// port at all without the option.
#include "backoffice/metrics_endpoint.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/free_ports.h"
#include "tests/support/test_site.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <signal.h>

namespace {

const QString CpfA = QStringLiteral("11144477735");
const QString CpfC = QStringLiteral("52998224725");
const QString Password = QStringLiteral("segredo1");

const QByteArray Answered = "zumlet_backoffice_requests_answered_total";
const QByteArray SetAside = "zumlet_backoffice_requests_set_aside_total";
const QByteArray AnswerTime = "zumlet_backoffice_answer_seconds";
const QByteArray Waiting = "zumlet_backoffice_waiting_requests";
const QByteArray OldestWaiting = "zumlet_backoffice_oldest_waiting_request_seconds";
const QByteArray LoginLocks = "zumlet_backoffice_login_locks";

QByteArray answered(const char* code, const char* status)
{
    return Answered + "{code=\"" + code + "\",status=\"" + status + "\"}";
}

// One page read as Prometheus reads the text format: every sample by its name and labels, each
// of a family announced by "# HELP" and "# TYPE" before it, counters ending in _total, a
// histogram's buckets cumulative.
struct Page
{
    QHash<QByteArray, double> samples;
    QHash<QByteArray, QByteArray> types; // family: counter, gauge, histogram
    QString fault;

    double value(const QByteArray& key) const { return samples.value(key, 0); }
    // The sum of the family's samples (every label combination).
    double total(const QByteArray& family) const
    {
        double sum = 0;
        for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
            if (it.key() == family || it.key().startsWith(family + '{'))
                sum += it.value();
        }
        return sum;
    }

    static Page parse(const QByteArray& text)
    {
        Page page;
        QSet<QByteArray> helped;
        const QRegularExpression sample(QStringLiteral(R"(^([a-z_]+)(\{[^}]*\})? (\S+)$)"));
        QList<double> buckets;
        for (const QByteArray& line : text.split('\n')) {
            if (line.isEmpty())
                continue;
            const QList<QByteArray> words = line.split(' ');
            if (line.startsWith("# HELP ") && words.size() > 3) {
                helped << words[2];
                continue;
            }
            if (line.startsWith("# TYPE ") && words.size() == 4) {
                page.types.insert(words[2], words[3]);
                continue;
            }
            const QRegularExpressionMatch match = sample.match(QString::fromUtf8(line));
            if (!match.hasMatch())
                return page.failed("not a sample: " + line);
            const QByteArray name = match.captured(1).toUtf8();
            QByteArray family = name;
            for (const char* suffix : {"_bucket", "_sum", "_count"}) {
                if (name.endsWith(suffix) && page.types.value(name.chopped(qstrlen(suffix))) == "histogram")
                    family = name.chopped(qstrlen(suffix));
            }
            if (!helped.contains(family) || !page.types.contains(family))
                return page.failed("no HELP or TYPE before " + line);
            if (page.types.value(family) == "counter" && !family.endsWith("_total"))
                return page.failed("a counter without _total: " + family);
            bool ok = false;
            const double value = match.captured(3).toDouble(&ok);
            if (!ok)
                return page.failed("not a number: " + line);
            page.samples.insert((name + match.captured(2).toUtf8()), value);
            if (name.endsWith("_bucket")) {
                if (!buckets.isEmpty() && value < buckets.last())
                    return page.failed("buckets not cumulative at " + line);
                buckets << value;
            }
        }
        return page;
    }

private:
    Page& failed(const QByteArray& why)
    {
        fault = QString::fromUtf8(why);
        return *this;
    }
};

struct HttpAnswer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// GET http://127.0.0.1:PORT/PATH with Qt's own HTTP client.
HttpAnswer httpGet(int port, const QString& path)
{
    QNetworkAccessManager client;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    request.setTransferTimeout(10000);
    std::unique_ptr<QNetworkReply> reply(client.get(request));
    HttpAnswer answer;
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 15000))
        return answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    return answer;
}

// The TCP ports on which the process listens, from the kernel's socket tables.
QSet<int> listeningPorts(qint64 pid)
{
    QSet<QByteArray> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        const QRegularExpressionMatch socket = QRegularExpression(QStringLiteral(R"(socket:\[(\d+)\])")).match(target);
        if (socket.hasMatch())
            inodes << socket.captured(1).toLatin1();
    }
    QSet<int> ports;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n').mid(1)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // local address, state 0A (LISTEN), inode
            if (fields.size() > 9 && fields[3] == "0A" && inodes.contains(fields[9]))
                ports << fields[1].split(':').last().toInt(nullptr, 16);
        }
    }
    return ports;
}

} // namespace

class TestBackOfficeMetrics : public QObject
{
    Q_OBJECT

private:
    Page scrape() const
    {
        const HttpAnswer answer = httpGet(m_port, QStringLiteral("/metrics"));
        Page page;
        if (answer.status != 200 || answer.contentType != "text/plain; version=0.0.4; charset=utf-8")
            page.fault = QStringLiteral("HTTP %1, %2").arg(answer.status).arg(QString::fromLatin1(answer.contentType));
        else
            page = Page::parse(answer.body);
        return page;
    }
    QByteArray ask(const QStringList& lines) const { return BackOfficeRequests::ask(m_site->root(), lines); }
    QByteArray login(const QString& document, const QString& password) const
    {
        return ask(BackOfficeRequests::login(document, password, false));
    }
    int rejectedCount() const
    {
        return QDir(m_site->backOffice().spool() + QStringLiteral("/rejected"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)
            .size();
    }
    // Sends the raw bytes to the page and returns what came back before it closed.
    QByteArray exchange(const QByteArray& bytes) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (!socket.waitForConnected(5000))
            return "not connected";
        socket.write(bytes);
        QByteArray received;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
            received += socket.readAll();
        return received + socket.readAll();
    }

    std::unique_ptr<TestSite> m_site;
    int m_port = 0;

private slots:
    void initTestCase()
    {
        m_port = freePort(QStringLiteral("127.0.0.1"));
        QVERIFY(m_port > 0);
        m_site = std::make_unique<TestSite>([&](TestSiteOptions& o) {
            o.ftp = false;
            o.backOfficeArguments = {QStringLiteral("--metrics"), QString::number(m_port)};
        });
        QVERIFY(m_site->addMember(CpfA, Password, QStringLiteral("Ana")));
        QVERIFY(m_site->addMember(CpfC, Password, QStringLiteral("Carla")));
        QVERIFY2(m_site->start(), qPrintable(m_site->errorString()));
    }

    void countsAnswersByCodeAndStatus()
    {
        const Page before = scrape();
        QVERIFY2(before.fault.isEmpty(), qPrintable(before.fault));
        QCOMPARE(before.types.value(Answered), QByteArray("counter"));
        QCOMPARE(before.types.value(AnswerTime), QByteArray("histogram"));
        QCOMPARE(before.types.value(Waiting), QByteArray("gauge"));

        QVERIFY(login(CpfA, Password).startsWith("00"));
        QVERIFY(login(CpfA, Password).startsWith("00"));
        QVERIFY(login(CpfA, QStringLiteral("errada12")).startsWith("01"));
        QVERIFY(ask({BackOfficeRequests::header(QStringLiteral("0806")), QStringLiteral("00011144477735 dados")})
                    .startsWith("90"));

        const Page after = scrape();
        QVERIFY2(after.fault.isEmpty(), qPrintable(after.fault));
        QCOMPARE(after.value(answered("0802", "00")) - before.value(answered("0802", "00")), 2.0);
        QCOMPARE(after.value(answered("0802", "01")) - before.value(answered("0802", "01")), 1.0);
        QCOMPARE(after.value(answered("0806", "90")) - before.value(answered("0806", "90")), 1.0);
        // Every answer is in the histogram once, and took some time.
        QCOMPARE(after.value(AnswerTime + "_count"), after.total(Answered));
        QCOMPARE(after.value(AnswerTime + "_count") - before.value(AnswerTime + "_count"), 4.0);
        QCOMPARE(after.value(AnswerTime + "_bucket{le=\"+Inf\"}"), after.value(AnswerTime + "_count"));
        QVERIFY(after.value(AnswerTime + "_sum") > before.value(AnswerTime + "_sum"));
        // A password check takes milliseconds, not 30 s: the answers are in the finite buckets.
        QCOMPARE(after.value(AnswerTime + "_bucket{le=\"30\"}"), after.value(AnswerTime + "_count"));
        QCOMPARE(after.value(Waiting), 0.0);
        QCOMPARE(after.value(OldestWaiting), 0.0);
    }

    void countsLoginLocks()
    {
        const Page before = scrape();
        QVERIFY2(before.fault.isEmpty(), qPrintable(before.fault));
        QCOMPARE(before.types.value(LoginLocks), QByteArray("gauge"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(login(CpfC, QStringLiteral("errada12")).startsWith("01"));
        QCOMPARE(scrape().value(LoginLocks), before.value(LoginLocks));
        QVERIFY(login(CpfC, QStringLiteral("errada12")).startsWith("01"));
        const Page locked = scrape();
        QCOMPARE(locked.value(LoginLocks), before.value(LoginLocks) + 1);
        QVERIFY(login(CpfC, Password).startsWith("02"));
        const Page after = scrape();
        QCOMPARE(after.value(LoginLocks), before.value(LoginLocks) + 1);
        QCOMPARE(after.value(answered("0802", "02")) - before.value(answered("0802", "02")), 1.0);
    }

    void countsRequestsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("no data line") << (BackOfficeRequests::header(QStringLiteral("0802")).toLatin1() + "\r\n")
                                      << QByteArray("0802");
        QTest::newRow("binary content") << QByteArray("\x00\xff\x01\x80\r\x00\n\xfe", 8) << QByteArray("----");
    }

    void countsRequestsSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, code);
        const QByteArray key = SetAside + "{code=\"" + code + "\"}";
        const Page before = scrape();
        QCOMPARE(before.types.value(SetAside), QByteArray("counter"));
        const int rejectedBefore = rejectedCount();
        QVERIFY(BackOfficeRequests::putRaw(m_site->root(), BackOfficeRequests::newBaseName() + QStringLiteral(".ans"),
                                           content));
        QTRY_COMPARE_WITH_TIMEOUT(rejectedCount(), rejectedBefore + 1, 10000);
        const Page after = scrape();
        QVERIFY2(after.fault.isEmpty(), qPrintable(after.fault));
        QCOMPARE(after.value(key) - before.value(key), 1.0);
        QCOMPARE(after.total(SetAside) - before.total(SetAside), 1.0);
        QCOMPARE(after.total(Answered), before.total(Answered));
    }

    void answersOnlyGetMetrics_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::newRow("the page") << QByteArray("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n")
                                  << QByteArray("HTTP/1.1 200 OK");
        QTest::newRow("with a query, HTTP/1.0")
            << QByteArray("GET /metrics?name[]=x HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.1 200 OK");
        QTest::newRow("root") << QByteArray("GET / HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("below the page") << QByteArray("GET /metrics/x HTTP/1.1\r\n\r\n")
                                        << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("longer name") << QByteArray("GET /metricsx HTTP/1.1\r\n\r\n")
                                     << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("other path") << QByteArray("GET /../etc/passwd HTTP/1.1\r\n\r\n")
                                    << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("POST") << QByteArray("POST /metrics HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc")
                              << QByteArray("HTTP/1.1 405 Method Not Allowed");
        QTest::newRow("HEAD") << QByteArray("HEAD /metrics HTTP/1.1\r\n\r\n")
                              << QByteArray("HTTP/1.1 405 Method Not Allowed");
        QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("other protocol") << QByteArray("GET /metrics SPDY/3\r\n\r\n")
                                        << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("head too large") << (QByteArray("GET /metrics HTTP/1.1\r\nX-Filler: ")
                                            + QByteArray(MetricsEndpoint::MaxHeadBytes, 'a') + "\r\n\r\n")
                                        << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    }

    void answersOnlyGetMetrics()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        const QByteArray answer = exchange(request);
        QVERIFY2(answer.startsWith(statusLine + "\r\n"), answer.left(200).constData());
        QVERIFY(answer.contains("\r\nConnection: close\r\n"));
        const bool page = statusLine.endsWith("200 OK");
        QCOMPARE(answer.contains("\r\n\r\n# HELP "), page);
        QCOMPARE(httpGet(m_port, QStringLiteral("/nada")).status, 404);
        QVERIFY(m_site->backOffice().isRunning());
    }

    // Clients that send nothing hold at most MaxConnections connections, each for at most the
    // deadline; then the page is served again.
    void cutsOffSilentClients()
    {
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        for (int i = 0; i < MetricsEndpoint::MaxConnections; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(QHostAddress::LocalHost, quint16(m_port));
            QVERIFY(silent.back()->waitForConnected(5000));
            silent.back()->write("GET /metr");
            QVERIFY(silent.back()->waitForBytesWritten(5000));
        }
        QTest::qWait(1000); // the service has accepted them all
        const QByteArray refused = exchange("GET /metrics HTTP/1.1\r\n\r\n");
        QVERIFY2(refused.isEmpty(), refused.left(200).constData());
        for (const auto& socket : silent) {
            QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState,
                                      MetricsEndpoint::DeadlineMs + 3000);
            QVERIFY(socket->readAll().isEmpty());
        }
        QVERIFY(exchange("GET /metrics HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK\r\n"));
    }

    void listensOnlyWhenAsked()
    {
        QCOMPARE(listeningPorts(m_site->backOffice().pid()), QSet<int>{m_port});
        TestSite plain([](TestSiteOptions& o) { o.ftp = false; });
        QVERIFY2(plain.start(), qPrintable(plain.errorString()));
        QCOMPARE(listeningPorts(plain.backOffice().pid()), QSet<int>());
    }

    // The service warns about a page beyond loopback, and refuses an address it cannot use. The
    // address beyond loopback is one of the documentation's (TEST-NET-1), which no machine has,
    // so that the test opens no port to the network.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("serves");
        QTest::addColumn<QStringList>("output");
        QTest::newRow("IPv6 loopback") << QStringLiteral("[::1]:%1") << true
                                       << QStringList{QStringLiteral("metrics at http://[::1]:")};
        QTest::newRow("beyond loopback") << QStringLiteral("192.0.2.1:%1") << false
                                         << QStringList{
                                                QStringLiteral("WARNING: the metrics page has no authentication"),
                                                QStringLiteral("cannot serve metrics on 192.0.2.1 port")};
        QTest::newRow("port taken") << QStringLiteral("taken") << false
                                    << QStringList{QStringLiteral("cannot serve metrics on 127.0.0.1 port")};
        QTest::newRow("port zero") << QStringLiteral("127.0.0.1:0") << false
                                   << QStringList{QStringLiteral("port from 1 to 65535")};
        QTest::newRow("no port") << QStringLiteral("localhost") << false
                                 << QStringList{QStringLiteral("port from 1 to 65535")};
        QTest::newRow("host name") << QStringLiteral("localhost:%1") << false
                                   << QStringList{QStringLiteral("is not an IP address")};
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, serves);
        QFETCH(QStringList, output);
        const int port = freePort(QStringLiteral("127.0.0.1"));
        const QString metrics = address == QLatin1String("taken") ? QString::number(m_port)
            : address.contains(QLatin1String("%1"))               ? address.arg(port)
                                                                  : address;
        BackOfficeProcess process(m_site->filePath(QStringLiteral("ftp-%1").arg(port)), m_site->databaseUrl(),
                                  {{QStringLiteral("--metrics"), metrics}, {}, {}});
        QCOMPARE(process.start(), serves);
        for (const QString& text : output)
            QVERIFY2(process.output().contains(text), qPrintable(process.output()));
        if (serves)
            QCOMPARE(listeningPorts(process.pid()), QSet<int>{port});
    }

    // Requests that no worker has begun: claimed and queued by an instance whose one worker is
    // busy, or left in the inbox by an instance that shares it and has no worker free.
    void showsWaitingRequests_data()
    {
        QTest::addColumn<bool>("sharedInbox");
        QTest::newRow("claimed, queued") << false;
        QTest::newRow("in the shared inbox") << true;
    }

    void showsWaitingRequests()
    {
        QFETCH(bool, sharedInbox);
        TestSite site([](TestSiteOptions& o) {
            o.ftp = false;
            o.backOffice = false;
        });
        QVERIFY2(site.start(), qPrintable(site.errorString()));
        QVERIFY(site.addMember(CpfA, Password, QStringLiteral("Ana")));
        const QString spool = site.filePath(QStringLiteral("spool"));
        std::unique_ptr<BackOfficeProcess> peer;
        if (sharedInbox) {
            // Started first and frozen: the other knows from its start that it shares the inbox,
            // and nobody takes what it leaves there.
            peer = std::make_unique<BackOfficeProcess>(
                site.root(), site.databaseUrl(),
                BackOfficeProcess::Options{{QStringLiteral("--workers"), QStringLiteral("1")}, spool, {}});
            QVERIFY2(peer->start(), qPrintable(peer->output()));
            ::kill(static_cast<pid_t>(peer->pid()), SIGSTOP);
        }
        const int port = freePort(QStringLiteral("127.0.0.1"));
        BackOfficeProcess stalling(site.root(), site.databaseUrl(),
                                   {{QStringLiteral("--workers"), QStringLiteral("1"), QStringLiteral("--test-stall"),
                                     QStringLiteral("claim"), QStringLiteral("--metrics"), QString::number(port)},
                                    spool,
                                    {}});
        QVERIFY2(stalling.start(), qPrintable(stalling.output()));
        QVERIFY(BackOfficeRequests::put(site.root(), BackOfficeRequests::newBaseName(),
                                        BackOfficeRequests::login(CpfA, Password, false)));
        QVERIFY2(stalling.waitForOutput(QStringLiteral("STALLED")), qPrintable(stalling.output()));

        // Three more, the oldest uploaded two minutes ago.
        const QByteArray request =
            BackOfficeRequests::login(CpfA, Password, false).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        for (const int age : {120, 30, 0})
            QVERIFY(BackOfficeRequests::putRaw(site.root(), BackOfficeRequests::newBaseName() + QStringLiteral(".ans"),
                                               request, age));
        QTest::qWait(1100); // two of its inbox polls
        const QString inbox = BackOfficeRequests::inbox(site.root());
        QCOMPARE(QDir(inbox).entryList({QStringLiteral("*.ans")}).size(), sharedInbox ? 3 : 0);

        const HttpAnswer answer = httpGet(port, QStringLiteral("/metrics"));
        QCOMPARE(answer.status, 200);
        const Page page = Page::parse(answer.body);
        QVERIFY2(page.fault.isEmpty(), qPrintable(page.fault));
        QCOMPARE(page.value(Waiting), 3.0);
        QVERIFY2(page.value(OldestWaiting) >= 120 && page.value(OldestWaiting) < 180,
                 qPrintable(QString::number(page.value(OldestWaiting))));
        QCOMPARE(page.total(Answered), 0.0);
        if (peer)
            ::kill(static_cast<pid_t>(peer->pid()), SIGCONT);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeMetrics)
#include "test_backoffice_metrics.moc"
