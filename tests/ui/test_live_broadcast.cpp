// The live broadcast in the real window (offscreen Qt WebEngine, in the web view module loaded
// from beside the test) against the real back office behind the real FTP server and the HTTPS
// stand-in of the streaming provider.
#include "backoffice/ledger_refusals.h"
#include "exchange/backoffice_link.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/loopback_port.h"
#include "tests/support/stream_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/login_steps.h"
#include "tests/ui/ui_driver.h"
#include "ui/services/live_broadcast_opener.h"
#include "ui/services/tfrm_zumlet_ao_vivo.h"
#include "ui/services/tfrm_zumlet_ao_vivo_page.h"
#include "ui/services/web_view.h"
#include "ui/services/web_view_module.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

const QString senha = QStringLiteral("zum2024");
const QString cpfMaria = QStringLiteral("11144477735"); // watches, then is refused later
const QString cpfJoao = QStringLiteral("52998224725");  // not in good standing
const QString cpfAna = QStringLiteral("12345678909");   // off the air, then a second machine
const QString cpfBia = QStringLiteral("98765432100");   // the page fails, a count after closing
const QString cpfCaio = QStringLiteral("39053344705");  // the web view module is missing
constexpr int esperaTrocaMs = 30000;

// The counts that are not accepted: refused (the member is not in good standing), or not answered
// (the back office stopped after the login: the polls end with the empty text).
void contagensNaoAceitas()
{
    QTest::addColumn<bool>("backOfficeParado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("not in good standing") << false << LedgerRefusal::StandingMessage;
    QTest::newRow("no answer") << true << QStringLiteral("Algo deu errado, tente mais tarde...");
}

// Runs a script in the page and gives back its value.
QVariant executa(WebView& view, const QString& script)
{
    QVariant valor;
    bool pronto = false;
    view.runScript(script, [&](const QVariant& v) {
        valor = v;
        pronto = true;
    });
    return QTest::qWaitFor([&] { return pronto; }, 10000) ? valor : QVariant();
}

} // namespace

class TestLiveBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedFirstCountOpensNothing_data();
    void refusedFirstCountOpensNothing();
    void offTheAirGivesMessageAndKeepsHiddenWindow();
    void onTheAirOpensPageAndKeepsCounting();
    void refusedLaterCountClosesWindow_data();
    void refusedLaterCountClosesWindow();
    void failedPageLoadShowsErrorLayerAndKeepsCounting();
    void countEndingAfterCloseIsDropped();
    void missingWebViewModuleCountsNothing();
    void hostileEmbedPageIsKeptIn_data();
    void hostileEmbedPageIsKeptIn();

private:
    // The system's browser of the test: it notes what it was asked to open.
    Q_INVOKABLE void abreNoNavegador(const QUrl& url) { m_abertasFora << url; }
    QString admin(QStringList words, const QStringList& args) const;
    int contagens(const QString& cpf) const;
    void entra(const QString& cpf, const QString& maquina = QStringLiteral("0A-1B-2C-3D-4E-5F"));
    void clicaAoVivo();
    // Closes the message on top with its back arrow.
    void fechaMensagem();
    // Makes the open window's periodic count due now and waits until it holds the client (the
    // keep-alive is stopped, so the busy client means the count); then back to every 4 minutes,
    // so that counts waiting for an answer never pile up on the client.
    void apressaUmaContagem(TfrmZumletAoVivo* janela);
    LiveBroadcastOpener& abridor() { return m_janela->screens().aoVivo(); }

    QTemporaryDir m_servidores;
    QString m_banco;
    FtpServerProcess m_ftp;
    StreamServerProcess m_stream;
    QString m_embedUrl;
    QStringList m_hostsPermitidos;
    QList<QUrl> m_abertasFora;
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

QString TestLiveBroadcast::admin(QStringList words, const QStringList& args) const
{
    const auto r = BackOfficeProcess::runAdmin(words << QStringLiteral("--database") << m_banco << args);
    return r.exitCode == 0 ? r.output : QString();
}

int TestLiveBroadcast::contagens(const QString& cpf) const
{
    const QString saida = admin({"accesses", "show"}, {"--cpfcnpj", cpf});
    return saida.isEmpty() ? -1 : saida.section(QLatin1Char(' '), 0, 0).toInt();
}

void TestLiveBroadcast::initTestCase()
{
    QVERIFY(m_servidores.isValid());
    const QString raiz = m_servidores.filePath(QStringLiteral("ftp"));
    m_banco = QStringLiteral("sqlite:") + m_servidores.filePath(QStringLiteral("membros.sqlite"));
    QVERIFY2(m_ftp.start(m_servidores.path(), raiz), qPrintable(m_ftp.errorString()));
    QVERIFY2(m_stream.start(m_servidores.filePath(QStringLiteral("stream"))), qPrintable(m_stream.errorString()));
    for (const QString& cpf : {cpfMaria, cpfJoao, cpfAna, cpfBia, cpfCaio})
        QVERIFY(
            !admin({"member", "add"},
                   {"--cpfcnpj", cpf, "--password", senha, "--name", "Amigo Teste", "--email", "amigo@exemplo.com.br",
                    "--nascimento", "19800115", "--cep", "66010000", "--ddd", "91", "--fone", "988887777"})
                 .isEmpty());
    QVERIFY(!admin({"member", "status"}, {"--cpfcnpj", cpfJoao, "--status", "1"}).isEmpty());
    m_backOffice = std::make_unique<BackOfficeProcess>(raiz, m_banco);
    QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

void TestLiveBroadcast::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
    m_embedUrl = m_stream.embedUrl();
    m_hostsPermitidos.clear();
    m_abertasFora.clear();
}

void TestLiveBroadcast::cleanup()
{
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
    // A test that stopped the back office and failed before starting it again.
    if (!m_backOffice->isRunning())
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

void TestLiveBroadcast::entra(const QString& cpf, const QString& maquina)
{
    // A photo kept from an earlier login, on disk before the login looks: it then asks for none.
    {
        QFile foto(m_pasta->filePath(cpf + QStringLiteral(".png")));
        QVERIFY(foto.open(QIODevice::WriteOnly) && foto.write("\x89PNG") == 4);
    }
    Settings s;
    s.backoffice = {m_ftp.host(), m_ftp.port(), m_ftp.user(), m_ftp.password(), true, m_ftp.caFile()};
    s.clientId = QStringLiteral("12345678901");
    s.streamEmbedUrl = m_embedUrl;
    s.streamPlaylistUrl = m_stream.playlistUrl();
    s.streamCaFile = m_stream.caFile();
    s.streamAllowedHosts = m_hostsPermitidos;
    m_janela = std::make_unique<Tfrm1>(s, *m_frmMsg);
    QVERIFY(EntraPelaJanela(*m_janela, cpf, senha));
    // Taken when the window was shown; each test says from which machine it watches.
    m_janela->sessao().IdMaquinaSessao = maquina;
}

void TestLiveBroadcast::clicaAoVivo()
{
    MenuEntryRow* entrada = m_janela->LayInicial().btZumletAoVivo;
    UiDriver::clica(entrada->findChild<QWidget*>(QStringLiteral("lbZumletAoVivo")));
}

void TestLiveBroadcast::fechaMensagem()
{
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    UiDriver::clica(m_frmMsg->LayMsg()->findChild<QWidget*>(QStringLiteral("lbBack")));
    QTRY_VERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

void TestLiveBroadcast::apressaUmaContagem(TfrmZumletAoVivo* janela)
{
    m_janela->TimerFtpX().stop();
    QTimer& timer = janela->TimerNumeroAcessos();
    timer.setInterval(200);
    QTRY_VERIFY_WITH_TIMEOUT(m_janela->IdFtpX().ocupado(), esperaTrocaMs);
    timer.setInterval(TfrmZumletAoVivo::intervaloNumeroAcessosMs);
}

void TestLiveBroadcast::refusedFirstCountOpensNothing_data()
{
    contagensNaoAceitas();
}

void TestLiveBroadcast::refusedFirstCountOpensNothing()
{
    QFETCH(bool, backOfficeParado);
    QFETCH(QString, mensagem);
    entra(cpfJoao);
    if (backOfficeParado)
        QVERIFY(m_backOffice->stop());
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(), mensagem);
    QVERIFY(!abridor().janela());
    if (backOfficeParado)
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
    QCOMPARE(contagens(cpfJoao), 0);
}

void TestLiveBroadcast::offTheAirGivesMessageAndKeepsHiddenWindow()
{
    QVERIFY(m_stream.setOnAir(false));
    entra(cpfAna);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    // The carriage return starts a second line of the message.
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
    QPointer<TfrmZumletAoVivo> oculta = abridor().janela();
    QVERIFY(oculta);
    QVERIFY(!oculta->isVisible());
    QCOMPARE(contagens(cpfAna), 1);

    // The next opening, with the broadcast on the air, reuses the hidden window.
    QVERIFY(m_stream.setOnAir(true));
    fechaMensagem();
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(oculta && oculta->isVisible(), esperaTrocaMs);
    QCOMPARE(abridor().janela(), oculta.data());
    oculta->close();
    QTRY_VERIFY(!oculta);

    // Watching from a second machine within minutes of the first is refused.
    m_janela->sessao().IdMaquinaSessao = QStringLiteral("0A-1B-2C-3D-4E-60");
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->texto(), LedgerRefusal::ElsewhereMessage);
    QVERIFY(!abridor().janela());
}

void TestLiveBroadcast::onTheAirOpensPageAndKeepsCounting()
{
    QVERIFY(m_stream.setOnAir(true));
    entra(cpfMaria);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    TfrmZumletAoVivo* janela = abridor().janela();
    QCOMPARE(janela->TimerNumeroAcessos().interval(), 240000);
    QVERIFY(janela->TimerNumeroAcessos().isActive());
    WebView& web = *janela->pagina().WebBrowser1;
    // The view is the module's own widget: its title, address and loads through its properties.
    QWidget* vista = janela->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
    QCOMPARE(vista, web.widget());
    QTRY_COMPARE_WITH_TIMEOUT(vista->property("title").toString(), QStringLiteral("Zumlet ao Vivo"), esperaTrocaMs);
    QVERIFY(!janela->pagina().LayErro->isVisible());
    // The context menu is suppressed soon after the load.
    const QString menu = QStringLiteral("(function(){ var e = new MouseEvent('contextmenu', {cancelable: true});"
                                        " document.dispatchEvent(e); return e.defaultPrevented; })()");
    QTRY_VERIFY_WITH_TIMEOUT(executa(web, menu).toBool(), 5000);
    // Also after a navigation inside the page: the new document starts without the handler.
    QSignalSpy cargas(vista, SIGNAL(loadFinished(bool)));
    QVERIFY(cargas.isValid());
    executa(web, QStringLiteral("location.href = location.pathname + '?de-novo'; true"));
    QTRY_VERIFY_WITH_TIMEOUT(!cargas.isEmpty(), esperaTrocaMs);
    QVERIFY(cargas.last().at(0).toBool());
    QCOMPARE(vista->property("url").toUrl().query(), QStringLiteral("de-novo"));
    QTRY_VERIFY_WITH_TIMEOUT(executa(web, menu).toBool(), 5000);
    QCOMPARE(contagens(cpfMaria), 1);

    // The periodic count, hurried for the test, is registered in the back office.
    janela->TimerNumeroAcessos().setInterval(500);
    QTRY_VERIFY_WITH_TIMEOUT(contagens(cpfMaria) >= 2, esperaTrocaMs);
    QVERIFY(janela->isVisible());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));

    // Closed while a count may be under way: its result is dropped.
    QPointer<TfrmZumletAoVivo> fechada = janela;
    fechada->close();
    QTRY_VERIFY(!fechada);
    QTest::qWait(1500);
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

void TestLiveBroadcast::refusedLaterCountClosesWindow_data()
{
    contagensNaoAceitas();
}

void TestLiveBroadcast::refusedLaterCountClosesWindow()
{
    QFETCH(bool, backOfficeParado);
    QFETCH(QString, mensagem);
    QVERIFY(m_stream.setOnAir(true));
    entra(cpfMaria);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    QPointer<TfrmZumletAoVivo> janela = abridor().janela();
    if (backOfficeParado) {
        QVERIFY(m_backOffice->stop());
        apressaUmaContagem(janela);
    } else {
        QVERIFY(!admin({"member", "status"}, {"--cpfcnpj", cpfMaria, "--status", "1"}).isEmpty());
        janela->TimerNumeroAcessos().setInterval(300);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!janela, esperaTrocaMs);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->texto(), mensagem);
    if (backOfficeParado) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_janela->IdFtpX().ocupado(), esperaTrocaMs);
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
    }
    QVERIFY(!admin({"member", "status"}, {"--cpfcnpj", cpfMaria, "--status", "0"}).isEmpty());
}

void TestLiveBroadcast::failedPageLoadShowsErrorLayerAndKeepsCounting()
{
    QVERIFY(m_stream.setOnAir(true));
    // The playlist answers, the embed page's server does not.
    m_embedUrl = QStringLiteral("https://127.0.0.1:%1/embed.html").arg(unusedLoopbackPort());
    entra(cpfBia);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    QPointer<TfrmZumletAoVivo> janela = abridor().janela();
    LiveBroadcastPage& pagina = janela->pagina();
    QTRY_VERIFY_WITH_TIMEOUT(pagina.LayErro->isVisible(), esperaTrocaMs);
    QVERIFY(!pagina.WebBrowser1->widget()->isVisible());
    QStringList textos;
    for (const QLabel* rotulo : pagina.LayErro->findChildren<QLabel*>())
        if (rotulo->isVisible() && !rotulo->text().isEmpty())
            textos << rotulo->text();
    QCOMPARE(textos, (QStringList{"X", "Desculpe !", "Transmissão ainda não disponível !"}));
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));

    // The count goes on behind the error layer.
    const int antes = contagens(cpfBia);
    QVERIFY(janela->TimerNumeroAcessos().isActive());
    apressaUmaContagem(janela);
    QTRY_VERIFY_WITH_TIMEOUT(contagens(cpfBia) == antes + 1, esperaTrocaMs);
    QVERIFY(janela->isVisible() && pagina.LayErro->isVisible());

    // Its "X" closes the window, which is freed.
    UiDriver::clica(pagina.Label21);
    QTRY_VERIFY(!janela);
    QVERIFY(!abridor().janela());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

void TestLiveBroadcast::countEndingAfterCloseIsDropped()
{
    QVERIFY(m_stream.setOnAir(true));
    entra(cpfBia);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    QPointer<TfrmZumletAoVivo> janela = abridor().janela();
    const int antes = contagens(cpfBia);
    // The next count will be refused, which would close the window with a message.
    QVERIFY(!admin({"member", "status"}, {"--cpfcnpj", cpfBia, "--status", "1"}).isEmpty());
    apressaUmaContagem(janela);
    janela->close();
    QTRY_VERIFY(!janela);
    // The refused count ends after the window went: nothing is shown, nothing was counted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_janela->IdFtpX().ocupado(), esperaTrocaMs);
    QTest::qWait(500);
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    QCOMPARE(UiDriver::paginaNoTopo(m_janela->paginas()), &m_janela->LayInicial());
    QCOMPARE(contagens(cpfBia), antes);
    QVERIFY(!admin({"member", "status"}, {"--cpfcnpj", cpfBia, "--status", "0"}).isEmpty());
}

void TestLiveBroadcast::missingWebViewModuleCountsNothing()
{
    QVERIFY(m_stream.setOnAir(true));
    QTemporaryDir vazia;
    QVERIFY(vazia.isValid());
    entra(cpfCaio);
    abridor().setWebViewModule(WebViewModule({vazia.path()}));
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(),
             QStringLiteral("Desculpe!\nA transmissão não pode ser exibida: o módulo %1 não foi encontrado em %2")
                 .arg(QStringLiteral("libzumlet_web_view.so"), vazia.path()));
    QVERIFY(!abridor().janela());
    QCOMPARE(contagens(cpfCaio), 0);

    // A module file that is not one is named with the loader's reason.
    const QString falso = vazia.filePath(QStringLiteral("libzumlet_web_view.so"));
    {
        QFile arquivo(falso);
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("not a library") > 0);
    }
    fechaMensagem();
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaTrocaMs);
    QVERIFY2(m_frmMsg->texto().startsWith(
                 QStringLiteral("Desculpe!\nA transmissão não pode ser exibida: o módulo %1 não pôde ser carregado (")
                     .arg(falso)),
             qPrintable(m_frmMsg->texto()));
    QVERIFY(!abridor().janela());
    QCOMPARE(contagens(cpfCaio), 0);

    // With the module beside the program again, the broadcast opens.
    abridor().setWebViewModule(WebViewModule());
    fechaMensagem();
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    QCOMPARE(contagens(cpfCaio), 1);
    QPointer<TfrmZumletAoVivo> janela = abridor().janela();
    janela->close();
    QTRY_VERIFY(!janela);
}

void TestLiveBroadcast::hostileEmbedPageIsKeptIn_data()
{
    QTest::addColumn<bool>("outraPermitida"); // [stream] allowed_hosts names the other origin's host
    QTest::newRow("the embed page's origin only") << false;
    QTest::newRow("the other host allowed") << true;
}

// The hostile embed page asks for every permission, opens a window, reads a local file, loads
// the other origin into a frame, navigates there by script and offers links there. The view
// denies and refuses all of it; a link the member clicks opens in the system's browser instead,
// unless its host is allowed.
void TestLiveBroadcast::hostileEmbedPageIsKeptIn()
{
    QFETCH(bool, outraPermitida);
    QVERIFY(m_stream.setOnAir(true));
    m_embedUrl = m_stream.hostileUrl();
    if (outraPermitida)
        m_hostsPermitidos = QStringList{QStringLiteral("localhost")};
    const QString outra = m_stream.otherOrigin();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abreNoNavegador");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abreNoNavegador");
    const auto semNavegador = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    });
    entra(cpfMaria);
    clicaAoVivo();
    QTRY_VERIFY_WITH_TIMEOUT(abridor().janela() && abridor().janela()->isVisible(), esperaTrocaMs);
    QPointer<TfrmZumletAoVivo> janela = abridor().janela();
    WebView& web = *janela->pagina().WebBrowser1;
    QWidget* vista = web.widget();
    QTRY_COMPARE_WITH_TIMEOUT(executa(web, QStringLiteral("typeof tryEverything")).toString(),
                              QStringLiteral("function"), esperaTrocaMs);

    executa(web, QStringLiteral("tryEverything(); true"));
    const QString tentativas = QStringLiteral("JSON.stringify(window.outcomes)");
    QTRY_COMPARE_WITH_TIMEOUT(QJsonDocument::fromJson(executa(web, tentativas).toString().toUtf8()).object().size(), 6,
                              esperaTrocaMs);
    const QVariantMap resultado =
        QJsonDocument::fromJson(executa(web, tentativas).toString().toUtf8()).object().toVariantMap();
    const QVariantMap negado{
        {"location", "denied"},      {"camera", "NotAllowedError"}, {"microphone", "NotAllowedError"},
        {"notifications", "denied"}, {"window", "refused"},         {"file", "refused"}};
    QCOMPARE(resultado, negado);

    const QUrl pagina(m_embedUrl);
    if (!outraPermitida) {
        // A navigation by script goes nowhere and opens nothing.
        executa(web, QStringLiteral("location.href = '%1/script.html'; true").arg(outra));
    }
    // The member clicks the link to the other origin, then the one that asks for a new window.
    QWidget* alvo = vista->focusProxy() ? vista->focusProxy() : vista;
    QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(100, 30));
    if (outraPermitida) {
        QTRY_COMPARE_WITH_TIMEOUT(vista->property("url").toUrl(), QUrl(outra + QStringLiteral("/elsewhere.html")),
                                  esperaTrocaMs);
        QVERIFY(m_abertasFora.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_abertasFora, QList<QUrl>{QUrl(outra + QStringLiteral("/elsewhere.html"))},
                                  esperaTrocaMs);
        QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(100, 110));
        QTRY_COMPARE_WITH_TIMEOUT(m_abertasFora,
                                  (QList<QUrl>{QUrl(outra + QStringLiteral("/elsewhere.html")),
                                               QUrl(outra + QStringLiteral("/new-window.html"))}),
                                  esperaTrocaMs);
        QCOMPARE(vista->property("url").toUrl(), pagina);
    }
    QVERIFY(!janela->pagina().LayErro->isVisible());
    const QWidgetList janelas = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(janelas.begin(), janelas.end(),
                         [](const QWidget* w) { return w->isVisible() && w->inherits("QWebEngineView"); }));

    // What reached the other origin: only what is allowed.
    const QStringList pedidos = m_stream.requestedPaths();
    QCOMPARE(pedidos.contains(QStringLiteral("/frame.html")), outraPermitida);
    QCOMPARE(pedidos.contains(QStringLiteral("/elsewhere.html")), outraPermitida);
    for (const QString& nunca :
         {QStringLiteral("/popup.html"), QStringLiteral("/script.html"), QStringLiteral("/new-window.html")})
        QVERIFY2(!pedidos.contains(nunca), qPrintable(nunca));
    janela->close();
    QTRY_VERIFY(!janela);
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A camera and a microphone that Chromium makes up, so that a page's request for them is
    // a permission request even on a machine without either.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--use-fake-device-for-media-stream");
    QApplication app(argc, argv);
    TestLiveBroadcast test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_live_broadcast.moc"
