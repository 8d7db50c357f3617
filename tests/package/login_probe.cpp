// One login of the program's login transaction through the test FTP server, serving ROOT, to
// whatever back office watches ROOT (the installed one, in the package check). Exit code 0 when
// the back office accepted the login.
//   zumlet_login_probe ROOT CPFCNPJ PASSWORD

#include "exchange/backoffice_link.h"
#include "exchange/login_transaction.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: zumlet_login_probe ROOT CPFCNPJ PASSWORD\n", stderr);
        return 2;
    }
    QTemporaryDir serverDir;
    FtpServerProcess ftp;
    if (!ftp.start(serverDir.path(), arguments.at(1))) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }

    TestFolder work;
    BackOfficeLink link(ftp.settings(), QStringLiteral("12345678901"));
    QElapsedTimer timer;
    timer.start();
    const ResultadoLogin result = ConsultaAmigo(link, PedidoLogin{arguments.at(2), arguments.at(3), false});
    if (result.troca.estado != ResultadoTroca::Estado::Aceita) {
        std::fprintf(stderr, "login refused or failed: \"%s\"\n", qPrintable(result.troca.mensagem));
        return 1;
    }
    std::printf("login accepted in %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}
