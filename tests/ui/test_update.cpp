// The version check of the login page and the update window, driven by object name, against
// the real FTP server (explicit TLS) as the program-download account. The running program file
// of each test's working folder is a link to this test program, so that it is the running
// executable; an update replaces the link and leaves this program untouched.
#include "exchange/exchange_channel.h"
#include "platform/program_names.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_publisher.h"
#include "tests/ui/ui_driver.h"
#include "ui/services/tfrm_update.h"
#include "ui/services/tfrm_update_offer.h"
#include "ui/services/tfrm_update_progress.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Publishes version, program and signature files on a local FTP server, opens the main window
// against it and checks whether an update is offered, refused, installed or cancelled. One server
// serves the whole run, while init empties its download directory and gives every test its own
// working folder and message form. Files have to be published before abreJanela, because the
// opened window starts the check by itself; aceitaOferta then waits for the offer and accepts it.
// verificaNadaInstalado holds the conditions that must remain true when no installation took
// place.
const QString kDownloadDir = QStringLiteral("/zumlet/linux");
// Evaluated during static initialisation, before main creates the application object, so
// programFile must not depend on one.
const QString kProgram = ProgramNames::programFile();
// Long enough for the check (500 ms after the login page shows) over loopback TLS.
constexpr int esperaVerificacaoMs = 15000;

// These bytes serve as the published update. ZUMLET_BIN_DIR is a string literal macro, joined to
// the rest of the path at compile time.
QByteArray markerProgram()
{
    return FileBytes::read(QStringLiteral(ZUMLET_BIN_DIR "/zumlet_marker_program"));
}

// The update window while it is open, else null.
UpdateOffer* janelaAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window that exists but is hidden counts as closed. One of this name but another class
        // gives null through the cast.
        if (w->objectName() == QLatin1String("TfrmUpdate") && w->isVisible())
            return qobject_cast<UpdateOffer*>(w);
    }
    return nullptr;
}

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offeredOnlyForANewerVersion_data();
    void offeredOnlyForANewerVersion();
    void listingErrorIsShown();
    void goodSignatureInstallsAndStartsTheNewProgram();
    void rejectedProgramIsNeverInstalled_data();
    void rejectedProgramIsNeverInstalled();
    void cancelarEndsTheProgram();

private:
    // Gives the file's path on the server's own disk, so the tests place files there directly
    // without an upload.
    QString onServer(const QString& name) const { return m_ftp.localPath(kDownloadDir + QLatin1Char('/') + name); }
    void publica(const QString& version, const QByteArray& program, const QByteArray& signature);
    void abreJanela(bool runningFromWorkingFolder = true, const QString& downloadDir = kDownloadDir);
    // Waits for the offer and its entrance, then presses "Atualizar agora".
    TfrmUpdate& aceitaOferta();
    void verificaNadaInstalado();

    // Declared before m_ftp, so the server object is destroyed before its directory is removed.
    QTemporaryDir m_servidores;
    FtpServerProcess m_ftp;
    // Signs the published programs and supplies the public key put into the settings, so signature
    // and key belong together throughout the run.
    TestPublisher m_publisher;
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestUpdate::initTestCase()
{
    FtpServerProcess::Options options;
    options.listByTime = true;
    QVERIFY2(m_ftp.start(m_servidores.path(), m_servidores.filePath(QStringLiteral("raiz")), options),
             qPrintable(m_ftp.errorString()));
    // A failure in initTestCase keeps the tests from running, so a missing marker program shows up
    // here and not as a puzzling update failure.
    QVERIFY(markerProgram().size() > 1000);
}

void TestUpdate::init()
{
    // Clears what the previous test published, which could otherwise be offered in this one.
    // mkpath then recreates the download directory and versoes inside it in one call.
    QDir(m_ftp.localPath(kDownloadDir)).removeRecursively();
    QVERIFY(QDir().mkpath(m_ftp.localPath(kDownloadDir + QStringLiteral("/versoes"))));
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
}

void TestUpdate::cleanup()
{
    // The window goes first because it was built with a reference to the message form, and the
    // folder goes once both are gone.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

// A null array means that the file is not published at all, while an empty but non-null one would
// still be written as an empty file. Passing QByteArray() as the signature therefore gives an
// unsigned program.
void TestUpdate::publica(const QString& version, const QByteArray& program, const QByteArray& signature)
{
    QVERIFY(FileBytes::write(onServer(QStringLiteral("versoes/") + ProgramNames::versionFile(version)),
                             version.toUtf8() + '\n'));
    if (!program.isNull())
        QVERIFY(FileBytes::write(onServer(kProgram), program));
    if (!signature.isNull())
        QVERIFY(FileBytes::write(onServer(ProgramNames::signatureFile(kProgram)), signature));
}

void TestUpdate::abreJanela(bool runningFromWorkingFolder, const QString& downloadDir)
{
    // The link makes the program file in the working folder resolve to this executable. Without it
    // the program counts as running from elsewhere, and no update is expected.
    if (runningFromWorkingFolder)
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), CaminhoLocal(kProgram)));
    Settings s;
    s.backoffice.host = QStringLiteral("127.0.0.1");
    s.backoffice.port = 1;
    // Host, port, login and certificate file are read from the server object, which initTestCase
    // has already started.
    s.download.host = m_ftp.host();
    s.download.port = m_ftp.port();
    s.download.user = m_ftp.user();
    s.download.password = m_ftp.password();
    s.download.caFile = m_ftp.caFile();
    s.downloadDirectory = downloadDir;
    s.publisherKey = m_publisher.publicKeyHex();
    m_janela = std::make_unique<Tfrm1>(s, *m_frmMsg);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

TfrmUpdate& TestUpdate::aceitaOferta()
{
    TfrmUpdate& frm = m_janela->screens().frmUpdate();
    // The QTest macros leave through a plain return, which does not compile in a function
    // returning a reference, so they sit in a lambda that returns nothing. After a failure only
    // the lambda ends: frm is still returned and the test goes on.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(janelaAberta(), esperaVerificacaoMs);
        // The fade-in has to be finished, or the opacity would still be changing when the press
        // and the release are compared.
        QTRY_COMPARE(frm.janela().opacidadeBotao->opacity(), 1.0);
        // Pressing the button dims its bar until released.
        QPushButton* botao = frm.janela().btn_update;
        QTest::mousePress(botao, Qt::LeftButton, {}, botao->rect().center());
        QCOMPARE(frm.janela().opacidadeBotao->opacity(), 0.5);
        // Pressing alone must not start the update; the progress overlay appears only after the
        // release.
        QVERIFY(!frm.progresso().isVisible());
        QTest::mouseRelease(botao, Qt::LeftButton, {}, botao->rect().center());
        QCOMPARE(frm.janela().opacidadeBotao->opacity(), 1.0);
        QVERIFY(frm.progresso().isVisible());
        QCOMPARE(frm.progresso().lbApk->text(), QStringLiteral("Atualizando Zumlet TV"));
    }();
    return frm;
}

void TestUpdate::verificaNadaInstalado()
{
    // The program file must still be the link made by abreJanela, pointing at this executable.
    QVERIFY(QFileInfo(CaminhoLocal(kProgram)).isSymLink());
    QCOMPARE(QFileInfo(CaminhoLocal(kProgram)).symLinkTarget(), QCoreApplication::applicationFilePath());
    // A completed installation keeps the replaced program under the "__" name, so neither that
    // file nor the "_" one may exist here.
    QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("_") + kProgram)));
    QVERIFY(!QFileInfo(CaminhoLocal(QStringLiteral("__") + kProgram)).exists());
    // This file appears once the new program has run, so its absence shows that it was not
    // started.
    QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("marcador.txt"))));
    QVERIFY(m_janela->isVisible());
}

void TestUpdate::offeredOnlyForANewerVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("fromWorkingFolder");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1.5") << "1.5" << true << true;
    QTest::newRow("1.4, the running version") << "1.4" << true << false;
    // The third characters decide a comparison as text: "1" comes before "4", so 1.10 counts as
    // older than 1.4 and is not offered.
    QTest::newRow("1.10 sorts before 1.4 as text") << "1.10" << true << false;
    // The version is newer, but no link is made in the working folder, so the running executable
    // is not the one an update would replace.
    QTest::newRow("1.5, running from elsewhere") << "1.5" << false << false;
}

void TestUpdate::offeredOnlyForANewerVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, fromWorkingFolder);
    QFETCH(bool, offered);
    publica(version, markerProgram(), m_publisher.sign(markerProgram()));
    abreJanela(fromWorkingFolder);
    QVERIFY(m_janela->TimerVerApp().isActive());
    QCOMPARE(m_janela->TimerVerApp().interval(), 500);

    if (!offered) {
        // The check connected and had its answer: nothing was offered.
        QTRY_VERIFY_WITH_TIMEOUT(m_ftp.acceptedConnections() > 0 && !m_janela->TimerVerApp().isActive(),
                                 esperaVerificacaoMs);
        // That something does not happen can only be shown by waiting: a wrong offer or message
        // gets 1500 ms more to appear.
        QTest::qWait(1500);
        QVERIFY(!janelaAberta());
        QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(janelaAberta(), esperaVerificacaoMs);
    UpdateOffer* janela = janelaAberta();
    TfrmUpdate& frm = m_janela->screens().frmUpdate();
    // The window found on the desktop has to be the one owned by the update screen, and it covers
    // the main window exactly.
    QCOMPARE(janela, &frm.janela());
    QCOMPARE(janela->geometry(), m_janela->geometry());
    QCOMPARE(janela->lbl_titulo->text(), QStringLiteral("Nova versão disponível"));
    QCOMPARE(janela->lbl_texto->text(),
             QStringLiteral("Clique no botão abaixo para receber a nova atualização para seu aplicativo."));
    QCOMPARE(janela->btn_update->text(), QStringLiteral("Atualizar agora"));
    // The label names the offered version until the button is pressed; aceitaOferta then expects
    // "Atualizando Zumlet TV" in its place.
    QCOMPARE(frm.progresso().lbApk->text(), QStringLiteral("ZumletTVv1.5"));
    QVERIFY(!frm.progresso().isVisible());
    QVERIFY(janela->findChild<QFrame*>(QStringLiteral("recFtpProgress")));

    // The entrance: the panel slides up from below the window, the arrow drops and the texts
    // and the button fade in.
    QVERIFY(janela->rect_update->y() > 0);
    // The panel starts with y above 0 and comes to rest at 0, where it fills the window, as the
    // size check at the end confirms.
    QTRY_COMPARE(janela->rect_update->y(), 0);
    QTRY_COMPARE(janela->img_seta->y(), 50);
    QTRY_COMPARE(janela->opacidadeTitulo->opacity(), 1.0);
    QTRY_COMPARE(janela->opacidadeTexto->opacity(), 1.0);
    QTRY_COMPARE(janela->opacidadeBotao->opacity(), 1.0);
    QCOMPARE(janela->opacidadeSeta->opacity(), 1.0);
    QCOMPARE(janela->rect_update->size(), janela->size());
}

void TestUpdate::listingErrorIsShown()
{
    // This directory does not exist on the server, so the listing of its versoes folder fails and
    // the message has to name that path.
    abreJanela(true, QStringLiteral("/nao/existe"));
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")), esperaVerificacaoMs);
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QVERIFY2(m_frmMsg->texto().contains(QLatin1String("/nao/existe/versoes")), qPrintable(m_frmMsg->texto()));
    // The message carries details of the failed request, so the password of the login must not be
    // among them.
    QVERIFY(!m_frmMsg->texto().contains(m_ftp.password()));
    QVERIFY(!janelaAberta());
}

void TestUpdate::goodSignatureInstallsAndStartsTheNewProgram()
{
    // Room after the program's own bytes makes a download long enough to watch the bar move.
    const QByteArray program = markerProgram() + QByteArray(4 * 1024 * 1024, '\0');
    // The signature is made over the marker program and its padding together, since those are the
    // bytes the server delivers.
    publica(QStringLiteral("1.5"), program, m_publisher.sign(program));
    // Left by an earlier update; it must not block this one.
    QVERIFY(FileBytes::write(CaminhoLocal(QStringLiteral("__") + kProgram), "left by an earlier update\n"));
    abreJanela();
    // The offer is awaited here, ahead of aceitaOferta, so that the recorder below is connected
    // before the download starts and sees the bar's first movement.
    QTRY_VERIFY_WITH_TIMEOUT(janelaAberta(), esperaVerificacaoMs);
    QProgressBar* barra = m_janela->screens().frmUpdate().progresso().ProgressBar1;
    QList<int> valores;
    connect(barra, &QProgressBar::valueChanged, this, [&](int v) { valores << v; });
    QPointer<QWidget> janela = &aceitaOferta().janela();

    QTRY_VERIFY_WITH_TIMEOUT(!m_janela->isVisible(), esperaVerificacaoMs);
    QVERIFY(!janela->isVisible());
    // The new program is a separate process and may write its file some time after the main window
    // has gone, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(FileBytes::read(CaminhoLocal(QStringLiteral("marcador.txt"))), QByteArray("iniciado\n"),
                              esperaVerificacaoMs);
    QCOMPARE(FileBytes::read(CaminhoLocal(kProgram)), program);
    // The link has to be replaced by a regular file. Writing through it would have changed this
    // test's own executable.
    QVERIFY(!QFileInfo(CaminhoLocal(kProgram)).isSymLink());
    QVERIFY(QFileInfo(CaminhoLocal(kProgram)).isExecutable());
    // The former program file, still a link to this executable, is kept under the "__" name in
    // place of the leftover written above.
    QCOMPARE(QFileInfo(CaminhoLocal(QStringLiteral("__") + kProgram)).symLinkTarget(),
             QCoreApplication::applicationFilePath());
    QVERIFY(!QFile::exists(CaminhoLocal(QStringLiteral("_") + kProgram)));

    // The bar moved forward to the listed size, never beyond it.
    QCOMPARE(barra->maximum(), int(program.size()));
    // The bar can still be moving towards its last value when the windows close.
    QTRY_COMPARE(barra->value(), barra->maximum());
    QVERIFY(!valores.isEmpty());
    // Equal neighbours pass the sorted check; only a step backwards fails it.
    QVERIFY(std::is_sorted(valores.begin(), valores.end()));
    QCOMPARE(valores.last(), barra->maximum());
}

void TestUpdate::rejectedProgramIsNeverInstalled_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tampered program") << "tampered"
                                      << "A assinatura do programa não confere com a do publicador.";
    QTest::newRow("unsigned program") << "unsigned"
                                      << "O programa não tem assinatura.";
}

void TestUpdate::rejectedProgramIsNeverInstalled()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    const QByteArray program = markerProgram();
    const QByteArray signature = m_publisher.sign(program);
    // The tampered program gets one extra byte after signing, so the signature no longer matches.
    // The unsigned one is published with a null signature, for which publica writes no file.
    if (situation == QLatin1String("tampered"))
        publica(QStringLiteral("1.5"), program + "x", signature);
    else
        publica(QStringLiteral("1.5"), program, QByteArray());
    abreJanela();
    TfrmUpdate& frm = aceitaOferta();

    // The reason is shown in the overlay's own label, and the overlay and the update window both
    // stay open.
    QTRY_COMPARE_WITH_TIMEOUT(frm.progresso().lbApk->text(), reason, esperaVerificacaoMs);
    QVERIFY(frm.progresso().isVisible());
    QVERIFY(frm.janela().isVisible());
    verificaNadaInstalado();

    // The whole file came; a report above its size leaves the bar where it was, one within
    // it moves the bar.
    QProgressBar* barra = frm.progresso().ProgressBar1;
    QTRY_COMPARE(barra->value(), barra->maximum());
    const int tamanho = barra->maximum();
    frm.IdFTPapkWork(tamanho + 1, tamanho);
    // An ignored report gives no signal to wait for, so 400 ms are allowed for a wrong movement to
    // show.
    QTest::qWait(400);
    QCOMPARE(barra->value(), tamanho);
    frm.IdFTPapkWork(tamanho / 2, tamanho);
    QTRY_COMPARE(barra->value(), tamanho / 2);
    // The report above the size is repeated with the bar at half. At the maximum, a bar left alone
    // and one clamped to its maximum look the same; here they differ.
    frm.IdFTPapkWork(tamanho + 1, tamanho);
    QTest::qWait(400);
    QCOMPARE(barra->value(), tamanho / 2);
}

void TestUpdate::cancelarEndsTheProgram()
{
    // A version file without a program file: the overlay stays with an empty bar.
    publica(QStringLiteral("1.5"), QByteArray(), QByteArray());
    abreJanela();
    TfrmUpdate& frm = aceitaOferta();
    // Leaves time for the request for the missing program file to run its course before the
    // overlay is examined.
    QTest::qWait(2000);
    QVERIFY(frm.progresso().isVisible());
    QCOMPARE(frm.progresso().ProgressBar1->value(), 0);
    QCOMPARE(frm.progresso().lbApk->text(), QStringLiteral("Atualizando Zumlet TV"));
    // This has to come before the click on lbCancelar, because it requires a visible main window
    // and cancelling closes that too.
    verificaNadaInstalado();

    QVERIFY(!frm.progresso().lbCancelar->accessibleName().isEmpty());
    UiDriver::clica(frm.progresso().lbCancelar);
    QVERIFY(!frm.janela().isVisible());
    QVERIFY(!m_janela->isVisible());
}

QTEST_MAIN(TestUpdate)
#include "test_update.moc"
