// One login of the program's login transaction to whatever back office watches the account (the
// installed one, in the package check): through the test FTP server serving ROOT, or through the
// FTP server at HOST:PORT (explicit TLS, its certificate in CAFILE). Exit code 0 when the back
// office accepted the login.
//   zumlet_login_probe ROOT CPFCNPJ PASSWORD
//   zumlet_login_probe --ftp HOST PORT USER FTPPASSWORD CAFILE CPFCNPJ PASSWORD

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
    const bool givenServer = arguments.size() == 9 && arguments.at(1) == QLatin1String("--ftp");
    if (arguments.size() != 4 && !givenServer) {
        std::fputs("usage: zumlet_login_probe ROOT CPFCNPJ PASSWORD\n"
                   "       zumlet_login_probe --ftp HOST PORT USER FTPPASSWORD CAFILE CPFCNPJ PASSWORD\n",
                   stderr);
        return 2;
    }
    QTemporaryDir serverDir;
    FtpServerProcess ftp;
    FtpSettings settings;
    if (givenServer) {
        settings.host = arguments.at(2);
        settings.port = arguments.at(3).toInt();
        settings.user = arguments.at(4);
        settings.password = arguments.at(5);
        settings.caFile = arguments.at(6);
    } else if (ftp.start(serverDir.path(), arguments.at(1))) {
        settings = ftp.settings();
    } else {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    const QString cpf = arguments.at(arguments.size() - 2);
    const QString password = arguments.last();

    TestFolder work;
    BackOfficeLink link(settings, QStringLiteral("12345678901"));
    QElapsedTimer timer;
    timer.start();
    const ResultadoLogin result = ConsultaAmigo(link, PedidoLogin{cpf, password, false});
    if (result.troca.estado != ResultadoTroca::Estado::Aceita) {
        std::fprintf(stderr, "login refused or failed: \"%s\"\n", qPrintable(result.troca.mensagem));
        return 1;
    }
    std::printf("login accepted in %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}
