// Program start and idle memory of the application shell, each measured in a fresh process:
//   - from the splash's hand-over to the login page on screen (goal: within 150 ms);
//   - resident memory at the idle main menu after a real login against the real FTP server and
//     back office on loopback (goal: under 80 MB).
// Usage: bench_ui [RUNS]   (the child modes "start" and "menu ..." are used by the bench itself)

#include "bench/ui/first_paint.h"
#include "exchange/exchange_channel.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/tfrm_splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double metaTrocaMs = 150.0;
constexpr double metaMemoriaMb = 80.0;

double ms(qint64 ns)
{
    return ns / 1e6;
}

// Takes the resident size in kB from the VmRSS line of the kernel's status text, or -1 when the
// file can't be opened or has no such line.
qint64 residenteKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Child: the program's start as main() does it; prints the hand-over figures in ms.
int medeInicio(int argc, char** argv)
{
    // The clock starts before QApplication exists, so the first figure includes building the
    // application and installing the style.
    QElapsedTimer relogio;
    relogio.start();
    QApplication app(argc, argv);
    Style::install(app);
    TfrmMsg frmMsg;
    const Settings settings;
    std::unique_ptr<Tfrm1> frm1;
    PrimeiraPintura* pintura = nullptr;
    // -1 until the splash calls back; the login page's figures are differences from this moment.
    qint64 entrega = -1;
    auto* splash = new TFrmSplash([&] {
        entrega = relogio.nsecsElapsed();
        // The window is built once, inside the timed hand-over, so its construction counts towards
        // the time to the login page's first paint.
        if (!frm1) {
            frm1 = std::make_unique<Tfrm1>(settings, frmMsg);
            // Hooked up before the window is returned to the splash, so a first paint after the
            // return can't be missed. The filter is a child of the login page and reads the clock
            // by reference, so `relogio` must outlive `frm1`; being declared first, it does.
            pintura = new PrimeiraPintura(&frm1->LayLogin(), relogio);
        }
        return frm1.get();
    });
    splash->show();
    const qint64 splashVisivel = relogio.nsecsElapsed();
    // `pintura` is null until the hand-over and its `quando` is negative until the paint, so the
    // wait covers both stages and fails after 10 s.
    if (!QTest::qWaitFor([&] { return pintura && pintura->quando >= 0; }, 10000))
        return 1;
    // The slide counts as finished once the page stands at x = 0.
    if (!QTest::qWaitFor([&] { return frm1->LayLogin().x() == 0; }, 5000))
        return 1;
    const qint64 fimSlide = relogio.nsecsElapsed();
    // Four figures in a fixed order that main() picks by index: splash shown and hand-over count
    // from the start of the clock, first paint and end of slide from the hand-over. A paint at 420
    // ms after a hand-over at 300 ms is printed as 120.000.
    std::printf("%.3f %.3f %.3f %.3f\n", ms(splashVisivel), ms(entrega), ms(pintura->quando - entrega),
                ms(fimSlide - entrega));
    return 0;
}

// Child: a real login through the login page, then the idle main menu; prints VmRSS in kB.
int medeMenu(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    // Program name, mode word and seven values make 9; the values are read by position from
    // argv[2] to argv[8].
    if (argc < 9)
        return 2;
    TestFolder pasta;
    Settings settings;
    settings.backoffice.host = QString::fromLocal8Bit(argv[2]);
    settings.backoffice.port = QByteArray(argv[3]).toInt();
    settings.backoffice.user = QString::fromLocal8Bit(argv[4]);
    settings.backoffice.password = QString::fromLocal8Bit(argv[5]);
    settings.backoffice.caFile = QString::fromLocal8Bit(argv[6]);
    settings.clientId = QStringLiteral("12345678901");
    TfrmMsg frmMsg;
    Tfrm1 janela(settings, frmMsg);
    janela.show();
    // Typing starts only after the window is exposed and the page slides have ended.
    if (!QTest::qWaitForWindowExposed(&janela) || !UiDriver::aguardaSlides(janela.paginas()))
        return 1;
    UiDriver::digita(janela.LayLogin().edtCpfCnpj, QString::fromLocal8Bit(argv[7]));
    UiDriver::digita(janela.LayLogin().edtSenha, QString::fromLocal8Bit(argv[8]));
    UiDriver::clica(janela.LayLogin().btEntrar);
    if (!QTest::qWaitFor([&] { return UiDriver::pagina(janela.paginas(), QStringLiteral("LayInicial")); }, 60000))
        return 1;
    // The login is followed by the arrival of the published text; waiting for its local copy keeps
    // that exchange out of the idle figure.
    if (!QTest::qWaitFor([] { return QFile::exists(CaminhoLocal(QStringLiteral("infotv.txt"))); }, 30000))
        return 1;
    QTest::qWait(3000); // idle at the menu
    std::printf("%lld\n", residenteKb());
    return 0;
}

// Runs this same executable again in a child mode and returns its trimmed standard output. A child
// that doesn't start, runs over 120 s, crashes or exits non-zero gives an empty array, which
// callers must treat as failure. The limit has to stay above the sum of the child's own waits, of
// which the menu mode has 60, 30 and 3 s.
QByteArray filho(const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A leak report at exit would make a sanitized child end with a non-zero code, and its valid
    // figures would be thrown away as a failed run.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput().trimmed();
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: of 4 values, the third. An empty list gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The child modes branch off before any application object is made here, because each creates
    // its own QApplication and Qt allows only one per process.
    if (argc > 1 && qstrcmp(argv[1], "start") == 0)
        return medeInicio(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "menu") == 0)
        return medeMenu(argc, argv);

    QCoreApplication app(argc, argv);
    // Text that isn't a number becomes 0 in atoi and is raised to 1, so at least one run takes
    // place and the lists below are never empty.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
#ifdef ZUMLET_SANITIZED
    std::printf("note: built with AddressSanitizer; times and memory are inflated (use a build without it)\n");
#endif

    std::vector<double> splash, pintura, slide;
    for (int i = 0; i < runs; ++i) {
        const QList<QByteArray> f = filho({QStringLiteral("start")}).split(' ');
        // Splitting the empty output of a failed child gives one empty item, not four, so this
        // check catches that case too.
        if (f.size() != 4) {
            std::fprintf(stderr, "start run %d failed\n", i + 1);
            return 1;
        }
        splash.push_back(f[0].toDouble());
        // Index 1, the hand-over counted from the start, is left out of the report.
        pintura.push_back(f[2].toDouble());
        slide.push_back(f[3].toDouble());
    }
    std::printf("program start, %d fresh processes (offscreen), median:\n", runs);
    std::printf("  start to splash shown            %8.1f ms\n", mediana(splash));
    std::printf("  hand-over to login page painted  %8.1f ms   goal < %.0f ms  (worst %.1f ms)\n", mediana(pintura),
                metaTrocaMs, *std::max_element(pintura.begin(), pintura.end()));
    std::printf("  hand-over to end of its slide    %8.1f ms   (the slide itself takes 200 ms)\n", mediana(slide));

    // Declared before the server processes and therefore destroyed after them: the folder holding
    // their files and database outlives both.
    QTemporaryDir servidores;
    const QString raiz = servidores.filePath(QStringLiteral("ftp"));
    const QString banco = QStringLiteral("sqlite:") + servidores.filePath(QStringLiteral("bo.sqlite"));
    FtpServerProcess ftp;
    if (!ftp.start(servidores.path(), raiz)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    // The member must be in the database before the login. The document and password given here
    // have to equal the last two arguments of the menu child below.
    const auto membro = BackOfficeProcess::runAdmin(
        {"member",   "add",      "--database",  banco,     "--cpfcnpj",     "11144477735",  "--password",
         "segredo1", "--name",   "Maria Bench", "--email", "m@example.org", "--nascimento", "19800215",
         "--cep",    "01310100", "--ddd",       "11",      "--fone",        "987654321"});
    QFile texto(servidores.filePath(QStringLiteral("infotv.txt")));
    if (membro.exitCode != 0 || !texto.open(QIODevice::WriteOnly) || texto.write("Bem-vindo.\r\n") < 0) {
        std::fprintf(stderr, "member add: %s\n", qPrintable(membro.output));
        return 1;
    }
    // Closing flushes the buffered text to disk before the separate publishing process reads it.
    texto.close();
    BackOfficeProcess::runAdmin({"publish", "--root", raiz, texto.fileName()});
    BackOfficeProcess backOffice(raiz, banco);
    if (!backOffice.start()) {
        std::fprintf(stderr, "back office: %s\n", qPrintable(backOffice.output()));
        return 1;
    }
    // The order is the one medeMenu() reads by position: host, port, user, password, CA file, then
    // the member's document and password.
    const QByteArray rss =
        filho({QStringLiteral("menu"), ftp.host(), QString::number(ftp.port()), ftp.user(), ftp.password(),
               ftp.caFile(), QStringLiteral("11144477735"), QStringLiteral("segredo1")});
    if (rss.isEmpty()) {
        std::fprintf(stderr, "menu run failed\n");
        return 1;
    }
    std::printf("idle main menu after a real login (offscreen):\n");
    // VmRSS is in units of 1024 bytes, so 65536 is shown as 64.0 MB.
    std::printf("  resident memory                  %8.1f MB   goal < %.0f MB\n", rss.toDouble() / 1024.0,
                metaMemoriaMb);
    return 0;
}
