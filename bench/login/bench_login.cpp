// End-to-end login: the program's login transaction against the real FTP server and back office
// on loopback. Sequential logins give median, p95 and max beside the 1000 ms floor of the first
// poll, and how many missed it; logins of a member without a photo, who asks for one every time
// and is sent an empty one; first logins through a proxy that delays every packet give the
// round trips the exchange costs beyond that floor, with the connection opened while the login
// page is shown (as the program does) and, for reference, opened by the login itself; and the
// FTP commands of such a first login, each with the moment it was sent.

#include "exchange/backoffice_link.h"
#include "exchange/keep_alive.h"
#include "exchange/login_transaction.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kFloorMs = 1000.0;
// The polls are a second apart: a login past this was answered at a later one.
constexpr double kMissedMs = 1500.0;

// The member has no photo at the association.
const PedidoLogin kPedido{QStringLiteral("11144477735"), QStringLiteral("segredo1"), false};
const PedidoLogin kPedidoComFoto{kPedido.cpfCnpj, kPedido.senha, true};

// Milliseconds of one accepted login; nullopt (after saying why) when it was not accepted.
std::optional<double> timedLogin(BackOfficeLink& link, const PedidoLogin& pedido = kPedido)
{
    QElapsedTimer t;
    t.start();
    const ResultadoLogin result = ConsultaAmigo(link, pedido);
    const double ms = t.nsecsElapsed() / 1e6;
    if (result.troca.estado != ResultadoTroca::Estado::Aceita) {
        std::fprintf(stderr, "login failed: %s\n", qPrintable(result.troca.mensagem));
        return std::nullopt;
    }
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The FTP client's command log, each command with the milliseconds since start().
class CommandLog
{
public:
    CommandLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zumlet.exchange.ftp.commands.debug=true"));
        m_previous = qInstallMessageHandler(&CommandLog::collect);
    }
    ~CommandLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    void start()
    {
        s_lines.clear();
        s_clock.start();
    }
    struct Line
    {
        double ms;
        QString command;
    };
    const std::vector<Line>& lines() const { return s_lines; }

private:
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QLatin1String(context.category) == QLatin1String("zumlet.exchange.ftp.commands"))
            s_lines.push_back({s_clock.nsecsElapsed() / 1e6, message});
    }
    static inline std::vector<Line> s_lines;
    static inline QElapsedTimer s_clock;
    QtMessageHandler m_previous;
};

// A first login of a fresh client over `settings`: its milliseconds, the connection opened
// before it (while the login page is shown) or by the login itself.
std::optional<double> firstLogin(const FtpSettings& settings, bool connectedBefore)
{
    BackOfficeLink fresh(settings, QStringLiteral("12345678901"));
    if (connectedBefore) {
        AbreConexao(fresh);
        if (!fresh.ftp().connected()) {
            std::fprintf(stderr, "the connection did not open\n");
            return std::nullopt;
        }
    }
    return timedLogin(fresh);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int firstLogins = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir serverDir;
    const QString root = serverDir.filePath(QStringLiteral("root"));
    const QString database = QStringLiteral("sqlite:") + serverDir.filePath(QStringLiteral("bo.sqlite"));
    FtpServerProcess ftp;
    FtpServerOptions options;
    options.dataThroughProxy = true;
    if (!ftp.start(serverDir.path(), root, options)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    BackOfficeProcess backOffice(root, database);
    if (!backOffice.start()) {
        std::fprintf(stderr, "back office: %s\n", qPrintable(backOffice.output()));
        return 1;
    }
    const auto added = BackOfficeProcess::runAdmin(
        {"member",   "add",      "--database",  database,  "--cpfcnpj",     "11144477735",  "--password",
         "segredo1", "--name",   "Maria Bench", "--email", "m@example.org", "--nascimento", "19800215",
         "--cep",    "01310100", "--ddd",       "11",      "--fone",        "987654321"});
    if (added.exitCode != 0) {
        std::fprintf(stderr, "member add: %s\n", qPrintable(added.output));
        return 1;
    }
    TestFolder work;

    BackOfficeLink link(ftp.settings(), QStringLiteral("12345678901"));
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const std::optional<double> one = timedLogin(link);
        if (!one)
            return 1;
        ms.push_back(*one);
    }
    std::sort(ms.begin(), ms.end());
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    const auto missed = std::count_if(ms.begin(), ms.end(), [](double v) { return v > kMissedMs; });
    std::printf("end-to-end login, %d sequential logins (first includes the connect)\n", runs);
    std::printf("  median %8.1f ms   = %.3f x the 1000 ms floor\n", median(ms), median(ms) / kFloorMs);
    std::printf("  p95    %8.1f ms   = %.3f x the 1000 ms floor\n", p95, p95 / kFloorMs);
    std::printf("  max    %8.1f ms   = %.3f x the 1000 ms floor   (goal <= 1.10 x)   min %.1f ms\n", ms.back(),
                ms.back() / kFloorMs, ms.front());
    std::printf("  missed the first poll: %lld of %d   (goal 0)\n", static_cast<long long>(missed), runs);

    const int withoutPhoto = std::max(1, runs / 10);
    std::vector<double> photoMs;
    for (int i = 0; i < withoutPhoto; ++i) {
        const std::optional<double> one = timedLogin(link, kPedidoComFoto);
        if (!one)
            return 1;
        photoMs.push_back(*one);
    }
    std::sort(photoMs.begin(), photoMs.end());
    std::printf("login of a member without a photo (photo asked, an empty one sent), %d logins\n", withoutPhoto);
    std::printf("  median %8.1f ms   = %.3f x the 1000 ms floor\n", median(photoMs), median(photoMs) / kFloorMs);
    std::printf("  max    %8.1f ms   = %.3f x the 1000 ms floor   (goal <= 1.10 x)\n", photoMs.back(),
                photoMs.back() / kFloorMs);

    FaultProxy proxy;
    if (!proxy.start(ftp.host(), ftp.port(), ftp.passivePorts())) {
        std::fprintf(stderr, "proxy: %s\n", qPrintable(proxy.errorString()));
        return 1;
    }
    FtpSettings proxied = ftp.settings();
    proxied.host = proxy.host();
    proxied.port = proxy.port();
    std::printf("first login over a delaying link, median of %d; round trips beyond the 1000 ms floor\n", firstLogins);
    for (const int roundTripMs : {0, 50, 100}) {
        if (!proxy.setMode(FaultProxy::Mode::Delay, roundTripMs)) {
            std::fprintf(stderr, "proxy: cannot set a delay of %d ms\n", roundTripMs);
            return 1;
        }
        double m[2] = {};
        for (const bool connectedBefore : {false, true}) {
            std::vector<double> first;
            for (int i = 0; i < firstLogins; ++i) {
                const std::optional<double> one = firstLogin(proxied, connectedBefore);
                if (!one)
                    return 1;
                first.push_back(*one);
            }
            m[connectedBefore] = median(first);
        }
        if (roundTripMs == 0) {
            std::printf(
                "  %3d ms round trip: %7.1f ms connected at the login page, %7.1f ms connecting at \"Entrar\"\n",
                roundTripMs, m[1], m[0]);
            continue;
        }
        std::printf(
            "  %3d ms round trip: %7.1f ms = 1000 ms + %4.1f round trips   (goal <= 12; reference: connecting at "
            "\"Entrar\" %7.1f ms = %4.1f round trips)\n",
            roundTripMs, m[1], (m[1] - kFloorMs) / roundTripMs, m[0], (m[0] - kFloorMs) / roundTripMs);
    }

    // The commands of one such login, each at the moment it was sent, in round trips.
    constexpr int kShownRoundTripMs = 100;
    if (!proxy.setMode(FaultProxy::Mode::Delay, kShownRoundTripMs)) {
        std::fprintf(stderr, "proxy: cannot set a delay of %d ms\n", kShownRoundTripMs);
        return 1;
    }
    BackOfficeLink fresh(proxied, QStringLiteral("12345678901"));
    AbreConexao(fresh);
    CommandLog log;
    log.start();
    const std::optional<double> shown = timedLogin(fresh);
    if (!shown)
        return 1;
    std::printf("commands of a first login connected at the login page, %d ms round trip (%.1f ms in all; the\n"
                "  round trips between them are data connections, their TLS, the replies awaited and the\n"
                "  1000 ms before the first poll)\n",
                kShownRoundTripMs, *shown);
    std::printf("       sent at  round trips since the last  command\n");
    double last = 0;
    for (const CommandLog::Line& line : log.lines()) {
        std::printf("  %9.1f ms  %5.1f                     %s\n", line.ms, (line.ms - last) / kShownRoundTripMs,
                    qPrintable(line.command));
        last = line.ms;
    }
    std::printf("  %9.1f ms  %5.1f                     (the answer read)\n", *shown,
                (*shown - last) / kShownRoundTripMs);
    return 0;
}
