// Renders every page of the application shell into PNG files, for a look at each of them:
//   zumlet_ui_screenshots OUTPUT_FOLDER
// It runs in a temporary working folder with a card line file and the published texts, and
// shows the pages the way the program does; the main menu is shown as after a login.
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/tfrm_splash.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace {

bool salva(QWidget* w, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Style::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString saida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(saida);
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());

    const QString cpf = QStringLiteral("11144477735");
    TextFile::write(
        CaminhoLocal(cpf + QStringLiteral(".txt")),
        {QStringLiteral("000") + cpf + QStringLiteral(";00000004711;Maria               ;0;20240315;0930")});
    TextFile::write(CaminhoLocal(QStringLiteral("infotv.txt")),
                    {QStringLiteral("Bem-vindo à Zumlet TV!"), QString(),
                     QStringLiteral("A transmissão ao vivo acontece aos domingos, às 16 horas."),
                     QStringLiteral("Mantenha sua mensalidade em dia para aproveitar todas as funções.")});

    bool ok = true;
    {
        auto* splash = new TFrmSplash([] { return nullptr; });
        splash->show();
        QTest::qWait(400);
        ok &= salva(splash, saida, QStringLiteral("01_splash_inicio"));
        QTest::qWait(800);
        ok &= salva(splash, saida, QStringLiteral("02_splash"));
        splash->hide();
        delete splash;
    }

    Settings settings;
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    settings.paymentUrl = QStringLiteral("https://pagamento.zumlet.org.br/");
    TfrmMsg frmMsg;
    Tfrm1 w(settings, frmMsg);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    PageArea& area = w.paginas();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("03_login"));

    LoginPage& login = w.LayLogin();
    UiDriver::digita(login.edtCpfCnpj, QStringLiteral("111.444.777-35"));
    UiDriver::digita(login.edtSenha, QStringLiteral("segredo"));
    ok &= salva(&w, saida, QStringLiteral("04_login_preenchido"));

    w.screens().frm5().ShowAguarde();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("05_aguarde"));
    w.screens().frm5().HideAguarde();

    frmMsg.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("06_mensagem"));
    area.HideLayoutEfeito(frmMsg.LayMsg(), false);

    w.sessao().Amigo.setCpfCnpj(cpf);
    w.sessao().Amigo.setNome(QStringLiteral("Maria Aparecida"));
    w.sessao().flgLogado = true;
    area.HideLayoutEfeito(&login, false);
    w.btMenuClick();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("07_menu"));

    w.screens().frm5().MostraAtencao(QStringLiteral("maria@exemplo.com.br"));
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("08_mensalidade"));
    area.HideLayoutEfeito(w.screens().frm5().LayAtencao(), false);

    w.screens().frm7().MostraTexto(CaminhoLocal(QStringLiteral("infotv.txt")), QStringLiteral("Informações"));
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("09_informacoes"));
    area.HideLayoutEfeito(w.screens().frm7().LayTexto(), false);

    w.screens().frm5().MostraSair();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("10_sair"));
    area.HideLayoutEfeito(w.screens().frm5().LaySair(), false);

    w.sessao().flgLogado = false;
    w.btMenuClick();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("11_menu_offline"));

    return ok ? 0 : 1;
}
