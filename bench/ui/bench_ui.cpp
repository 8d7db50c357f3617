// Program start, first openings and idle memory of the application shell, each measured in
// fresh processes, the program's figures beside those of bench_ui_floor run in the same turns:
//   - from the splash's hand-over to the login page painted, against a program that makes only
//     the splash and the login page (goal: at most 1.15 times the floor);
//   - the first opening of each screen, from the member's click (or the back office's answer,
//     for a screen that waits on one) to its page painted (goal: 100 ms each);
//   - resident memory at the idle main menu after a real login against the real FTP server and
//     back office on loopback (bench_ui_menu), against one QWidget in a program linked to the
//     same libraries as ZumletTV (goal: at most 1.25 times the floor).
// Usage: bench_ui [RUNS]   (the child modes "start" and "open N" are the bench's own)

#include "bench/ui/program_start.h"
#include "exchange/exchange_channel.h"
#include "exchange/partner_line.h"
#include "exchange/statement_summary_line.h"
#include "exchange/statement_transaction.h"
#include "exchange/text_file.h"
#include "exchange/transaction_result.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/card_file.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/main_window/screens.h"
#include "ui/main_window/tfrm1.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm_update.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/regional_settings.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double metaTroca = 1.15;
constexpr double metaAberturaMs = 100.0;
constexpr double metaMemoria = 1.25;
const QString cpf = QStringLiteral("11144477735");

// Child: the program's start as main() does it; prints the hand-over figures in ms.
int medeInicio(int argc, char** argv)
{
    QElapsedTimer relogio;
    relogio.start();
    QApplication app(argc, argv);
    Style::install(app);
    RegionalSettings::install(app);
    TfrmMsg frmMsg;
    const Settings settings;
    std::unique_ptr<Tfrm1> frm1;
    const bool ok = medeEntrega(relogio, [&] {
        frm1 = std::make_unique<Tfrm1>(settings, frmMsg);
        return Entrega{frm1.get(), &frm1->LayLogin()};
    });
    return ok ? 0 : 1;
}

// One screen's first opening: where the member starts, what opens it and the page (or window)
// whose first paint ends the opening.
struct Abertura
{
    enum class Inicio { Login, Menu, MenuOffline };
    const char* nome;
    Inicio inicio;
    const char* pagina;
    std::function<void(Tfrm1&)> abre;
};

void clicaEntrada(MenuEntryRow* entrada)
{
    UiDriver::clica(entrada->rotulo());
}

const std::vector<Abertura>& aberturas()
{
    using I = Abertura::Inicio;
    static const std::vector<Abertura> lista{
        {"registration (Tfrm2)", I::Login, "LayCad1", [](Tfrm1& j) { UiDriver::clica(j.LayLogin().recCadTorcedor); }},
        {"password recovery (Tfrm3)", I::Login, "LayRecuperarSenha",
         [](Tfrm1& j) { UiDriver::clica(j.LayLogin().lbEsqueceuSenha); }},
        {"member card, offline (Tfrm4, Tfrm3)", I::MenuOffline, "LayCarteirinha",
         [](Tfrm1& j) { clicaEntrada(j.LayInicial().btPerfil); }},
        {"profile (Tfrm4)", I::Menu, "LayPerfil", [](Tfrm1& j) { clicaEntrada(j.LayInicial().btPerfil); }},
        {"talk to us (Tfrm4)", I::Menu, "LayFaleComAgente",
         [](Tfrm1& j) { clicaEntrada(j.LayInicial().btFaleComAgente); }},
        {"partners (Tfrm4)", I::Menu, "LayParceiros", [](Tfrm1& j) { clicaEntrada(j.LayInicial().btParceiro); }},
        {"payment notice (Tfrm5)", I::Menu, "LayAtencao",
         [](Tfrm1& j) { clicaEntrada(j.LayInicial().btContribuicao); }},
        {"exit confirmation (Tfrm5)", I::Menu, "LaySair", [](Tfrm1& j) { UiDriver::clica(j.LayInicial().btSair); }},
        {"statements, answer in (Tfrm6)", I::Menu, "LayDemonstrativo",
         [](Tfrm1& j) { j.screens().frm6().ConsultaExtratoTerminou(ResultadoTroca::aceita()); }},
        {"text page (Tfrm7)", I::Menu, "LayTexto", [](Tfrm1& j) { clicaEntrada(j.LayInicial().btInfor); }},
        {"invoice, partner chosen (Tfrm8)", I::Menu, "LayInformaNota",
         [](Tfrm1& j) {
             j.screens().frm8().ParceiroEscolhido(QStringLiteral("12.345.678/0001-95"), QStringLiteral("Padaria"));
         }},
        {"update offer (TfrmUpdate)", I::Menu, "TfrmUpdate",
         [](Tfrm1& j) { j.screens().frmUpdate().Oferece(QStringLiteral("ZumletTVv9.9.exe"), j.geometry()); }},
    };
    return lista;
}

// Notes the first paint of any widget of one object name, on the clock given.
class PinturaPorNome : public QObject
{
public:
    PinturaPorNome(const QString& nome, const QElapsedTimer& relogio) : m_nome(nome), m_relogio(relogio)
    {
        qApp->installEventFilter(this);
    }
    qint64 quando = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && quando < 0 && watched->objectName() == m_nome)
            quando = m_relogio.nsecsElapsed();
        return false;
    }

private:
    const QString m_nome;
    const QElapsedTimer& m_relogio;
};

// The local files of an earlier login on this machine: the card line, the partners, a
// statement answer and the general text.
bool escreveArquivosLocais()
{
    PartnerLine parceiro;
    parceiro.document = QStringLiteral("12345678000195");
    parceiro.nome = QStringLiteral("Padaria Boa Massa");
    parceiro.percentual = 50000;
    parceiro.valorMax = 1000000;
    parceiro.logradouro = QStringLiteral("Avenida Nazaré, 100");
    parceiro.bairro = QStringLiteral("Nazaré");
    parceiro.localidade = QStringLiteral("Belém");
    parceiro.uf = QStringLiteral("PA");
    QStringList parceiros;
    for (int i = 0; i < 30; ++i)
        parceiros << parceiro.write();
    StatementSummaryLine resumo;
    resumo.creditos = 150000;
    resumo.saldo = 150000;
    return WriteCardFile(cpf, QStringLiteral("20240315"))
        && TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")), parceiros)
        && TextFile::write(CaminhoLocal(ArquivoExtrato), {QStringLiteral("0000"), resumo.write()})
        && TextFile::write(CaminhoLocal(QStringLiteral("infotv.txt")), {QStringLiteral("Bem-vindo.")});
}

// Child: the main window, settled where the member starts, then one screen's first opening;
// prints in ms when the opening call returned and when its page was first painted.
int medeAbertura(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    RegionalSettings::install(app);
    const std::size_t indice = argc > 2 ? QByteArray(argv[2]).toUInt() : 0;
    if (indice >= aberturas().size())
        return 2;
    const Abertura& abertura = aberturas()[indice];
    TestFolder pasta;
    if (!pasta.isValid() || !escreveArquivosLocais())
        return 1;
    Settings settings;
    // Nothing answers there: the screens open from the local files.
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    settings.showHiddenEntries = true;
    TfrmMsg frmMsg;
    Tfrm1 janela(settings, frmMsg);
    janela.show();
    // The version check would only report that it has no server.
    janela.TimerVerApp().stop();
    if (!QTest::qWaitForWindowExposed(&janela) || !UiDriver::aguardaSlides(janela.paginas()))
        return 1;
    if (abertura.inicio != Abertura::Inicio::Login) {
        janela.sessao().Amigo.setCpfCnpj(cpf);
        janela.sessao().Amigo.setNome(QStringLiteral("Maria Aparecida"));
        janela.sessao().flgLogado = abertura.inicio == Abertura::Inicio::Menu;
        janela.HideLayoutEfeito(&janela.LayLogin(), false);
        janela.btMenuClick();
        if (!UiDriver::aguardaSlides(janela.paginas()))
            return 1;
    }
    QTest::qWait(300);
    QElapsedTimer relogio;
    PinturaPorNome pintura(QString::fromLatin1(abertura.pagina), relogio);
    relogio.start();
    abertura.abre(janela);
    const qint64 retorno = relogio.nsecsElapsed();
    if (!QTest::qWaitFor([&] { return pintura.quando >= 0; }, 10000))
        return 1;
    std::printf("%.3f %.3f\n", retorno / 1e6, pintura.quando / 1e6);
    return 0;
}

// Runs `programa` (this program when empty) with the arguments; its output, empty on failure.
QByteArray filho(const QString& programa, const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(programa.isEmpty() ? QCoreApplication::applicationFilePath() : programa, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput().trimmed();
}

// A program of the bench beside this one.
QString vizinho(const char* nome)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome);
}

QString piso()
{
    return vizinho("bench_ui_floor");
}

// Median and range of a series of figures.
struct Serie
{
    std::vector<double> v;
    double mediana() const
    {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    double menor() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double maior() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

void imprime(const char* rotulo, const Serie& s, const char* unidade, int casas = 1)
{
    std::printf("  %-40s %8.*f %s  [%.*f .. %.*f]", rotulo, casas, s.mediana(), unidade, casas, s.menor(), casas,
                s.maior());
}

// A program's figures beside those of its floor, run in the same turns, and their ratio run by run.
struct ContraPiso
{
    Serie programa, chao, razao;
    void soma(double doPrograma, double doPiso)
    {
        programa.v.push_back(doPrograma);
        chao.v.push_back(doPiso);
        razao.v.push_back(doPrograma / doPiso);
    }
    void imprimeComPiso(const char* rotulo, const char* rotuloPiso, const char* unidade, double meta) const
    {
        imprime(rotulo, programa, unidade);
        std::printf("\n");
        imprime(rotuloPiso, chao, unidade);
        std::printf("\n");
        imprime("  program / floor, run by run", razao, "x ", 2);
        std::printf("   goal <= %.2f x\n", meta);
    }
};

// The hand-over, run in turns with the floor's, so that both see the same load.
bool medeEntregas(int rodadas)
{
    Serie splash, slide;
    ContraPiso pintura;
    for (int i = 0; i < rodadas; ++i) {
        const QList<QByteArray> f = filho(QString(), {QStringLiteral("start")}).split(' ');
        const QList<QByteArray> p = filho(piso(), {QStringLiteral("start")}).split(' ');
        if (f.size() != 4 || p.size() != 4) {
            std::fprintf(stderr, "start run %d failed\n", i + 1);
            return false;
        }
        splash.v.push_back(f[0].toDouble());
        pintura.soma(f[2].toDouble(), p[2].toDouble());
        slide.v.push_back(f[3].toDouble());
    }
    std::printf("program start, %d fresh processes of each in turns (offscreen), median [range]:\n", rodadas);
    imprime("start to splash shown", splash, "ms");
    std::printf("\n");
    pintura.imprimeComPiso("hand-over to login page painted", "  floor: splash and login page only", "ms", metaTroca);
    imprime("hand-over to end of its slide", slide, "ms");
    std::printf("   (the slide itself takes %d ms)\n", PageArea::duracaoSlideMs);
    return true;
}

bool medeAberturas(int rodadas)
{
    std::printf("first opening of each screen, %d fresh processes each, click to page painted, median [range]:\n",
                rodadas);
    for (std::size_t i = 0; i < aberturas().size(); ++i) {
        Serie feita, pintada;
        for (int r = 0; r < rodadas; ++r) {
            const QList<QByteArray> f = filho(QString(), {QStringLiteral("open"), QString::number(i)}).split(' ');
            if (f.size() != 2) {
                std::fprintf(stderr, "opening %s, run %d failed\n", aberturas()[i].nome, r + 1);
                return false;
            }
            feita.v.push_back(f[0].toDouble());
            pintada.v.push_back(f[1].toDouble());
        }
        imprime(aberturas()[i].nome, pintada, "ms");
        std::printf("   goal <= %.0f ms  (made and shown in %.1f ms)\n", metaAberturaMs, feita.mediana());
    }
    return true;
}

bool medeMemoria(int rodadas)
{
    QTemporaryDir servidores;
    const QString raiz = servidores.filePath(QStringLiteral("ftp"));
    const QString banco = QStringLiteral("sqlite:") + servidores.filePath(QStringLiteral("bo.sqlite"));
    FtpServerProcess ftp;
    if (!ftp.start(servidores.path(), raiz)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return false;
    }
    const auto membro = BackOfficeProcess::runAdmin(
        {"member", "add",         "--database", banco,           "--cpfcnpj",    cpf,        "--password", "segredo1",
         "--name", "Maria Bench", "--email",    "m@example.org", "--nascimento", "19800215", "--cep",      "01310100",
         "--ddd",  "11",          "--fone",     "987654321"});
    QFile texto(servidores.filePath(QStringLiteral("infotv.txt")));
    if (membro.exitCode != 0 || !texto.open(QIODevice::WriteOnly) || texto.write("Bem-vindo.\r\n") < 0) {
        std::fprintf(stderr, "member add: %s\n", qPrintable(membro.output));
        return false;
    }
    texto.close();
    BackOfficeProcess::runAdmin({"publish", "--root", raiz, texto.fileName()});
    BackOfficeProcess backOffice(raiz, banco);
    if (!backOffice.start()) {
        std::fprintf(stderr, "back office: %s\n", qPrintable(backOffice.output()));
        return false;
    }
    ContraPiso memoria;
    for (int i = 0; i < rodadas; ++i) {
        const QByteArray rss = filho(vizinho("bench_ui_menu"),
                                     {ftp.host(), QString::number(ftp.port()), ftp.user(), ftp.password(), ftp.caFile(),
                                      cpf, QStringLiteral("segredo1")});
        const QByteArray rssPiso = filho(piso(), {QStringLiteral("idle")});
        if (rss.isEmpty() || rssPiso.isEmpty()) {
            std::fprintf(stderr, "memory run %d failed\n", i + 1);
            return false;
        }
        memoria.soma(rss.toDouble() / 1024.0, rssPiso.toDouble() / 1024.0);
    }
    std::printf("resident memory after %d s idle, %d fresh processes of each in turns (offscreen), median [range]:\n",
                ocioAntesDaMedidaMs / 1000, rodadas);
    memoria.imprimeComPiso("main menu after a real login", "  floor: one QWidget, same libraries", "MB", metaMemoria);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "start") == 0)
        return medeInicio(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "open") == 0)
        return medeAbertura(argc, argv);

    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
#ifdef ZUMLET_SANITIZED
    std::printf("note: built with AddressSanitizer; times and memory are inflated (use a build without it)\n");
#endif
    if (!medeEntregas(rodadas) || !medeAberturas(std::max(3, rodadas / 2)) || !medeMemoria(std::max(3, rodadas / 2)))
        return 1;
    return 0;
}
