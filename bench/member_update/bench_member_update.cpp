// The registration's "Enviar": the member update (0801, operation "I") from the program's own
// transaction against the real FTP server and back office on loopback. Each run registers a new
// member; median, p95 and max are printed beside the 1000 ms floor of the first poll.

#include "exchange/backoffice_link.h"
#include "exchange/member_update_transaction.h"
#include "tests/support/sample_member.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kFloorMs = 1000.0;

// A valid CPF from nine base digits: the two check digits appended.
QString cpfFrom(qint64 base)
{
    QString digits = QStringLiteral("%1").arg(base, 9, 10, QLatin1Char('0'));
    for (int length = 9; length <= 10; ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += digits.at(i).digitValue() * (length + 1 - i);
        const int rest = sum % 11;
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    // Every run registers another document from this one machine.
    TestSite servers([runs](TestSiteOptions& o) {
        o.backOfficeArguments = {QStringLiteral("--registrations-per-machine"), QString::number(runs),
                                 QStringLiteral("--registrations-per-hour"), QString::number(runs)};
    });
    if (!servers.start()) {
        std::fprintf(stderr, "servers: %s\n", qPrintable(servers.errorString()));
        return 1;
    }
    TestFolder work;
    BackOfficeLink link(servers.ftp().settings(), QStringLiteral("12345678901"));

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const PedidoGravaAmigo pedido = PedidoGravaAmigo::para(
            MemberUpdateLine::Operation::Create, RegistroDeExemplo(cpfFrom(123456000 + i), QStringLiteral("inicio1")));
        QElapsedTimer t;
        t.start();
        const ResultadoTroca result = GravaAmigo(link, pedido);
        const double ms = t.nsecsElapsed() / 1e6;
        if (result.estado != ResultadoTroca::Estado::Aceita) {
            std::fprintf(stderr, "registration %d not accepted: %s\n", i, qPrintable(result.mensagem));
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    std::printf("registration \"Enviar\" (0801 \"I\"), %d runs: median %.1f ms = %.3f x the %.0f ms floor"
                " (goal <= 1.10 x); p95 %.1f ms; max %.1f ms\n",
                runs, median, median / kFloorMs, kFloorMs, p95, times.back());
    return 0;
}
