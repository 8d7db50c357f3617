// End-to-end login: the program's login transaction against the real FTP server and back office
// on loopback, run sequentially; prints median and p95 beside the 1000 ms floor of the first poll.

#include "exchange/backoffice_link.h"
#include "exchange/login_transaction.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    QTemporaryDir serverDir;
    const QString root = serverDir.filePath(QStringLiteral("root"));
    const QString database = QStringLiteral("sqlite:") + serverDir.filePath(QStringLiteral("bo.sqlite"));
    FtpServerProcess ftp;
    if (!ftp.start(serverDir.path(), root)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    BackOfficeProcess backOffice(root, database);
    if (!backOffice.start()) {
        std::fprintf(stderr, "back office: %s\n", qPrintable(backOffice.output()));
        return 1;
    }
    const auto added = BackOfficeProcess::runAdmin({"member", "add", "--database", database, "--cpfcnpj",
                                                    "11144477735", "--password", "segredo1", "--name",
                                                    "Maria Bench", "--email", "m@example.org"});
    if (added.exitCode != 0) {
        std::fprintf(stderr, "member add: %s\n", qPrintable(added.output));
        return 1;
    }

    TestFolder work;
    BackOfficeLink link(ftp.settings(), QStringLiteral("12345678901"));
    const PedidoLogin pedido{QStringLiteral("11144477735"), QStringLiteral("segredo1"), false};

    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const ResultadoLogin result = ConsultaAmigo(link, pedido);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (result.troca.estado != ResultadoTroca::Estado::Aceita) {
            std::fprintf(stderr, "login %d failed: %s\n", i, qPrintable(result.troca.mensagem));
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    const double floorMs = 1000.0;
    std::printf("end-to-end login, %d sequential logins (first includes the connect)\n", runs);
    std::printf("  median %8.1f ms   = %.3f x the 1000 ms floor   (goal <= 1.10 x)\n", median, median / floorMs);
    std::printf("  p95    %8.1f ms   = %.3f x the 1000 ms floor\n", p95, p95 / floorMs);
    std::printf("  min    %8.1f ms   max %8.1f ms\n", ms.front(), ms.back());
    return 0;
}
