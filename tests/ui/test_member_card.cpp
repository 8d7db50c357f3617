// The member card: its QR code read back from the rendered picture, the positive mark, the
// photo, the upright picture, and the card of the offline menu in the real window.
#include "exchange/text_file.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/fitted_picture.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm3_card_page.h"
#include "ui/member/tfrm3_card_template.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

#include <qrencode.h>

#include <memory>

namespace {

// The document number is both the session's key in these tests and the base name of the files they
// write, "11144477735.png" and "11144477735.txt".
const QString cpfMembro = QStringLiteral("11144477735");

// libqrencode's own symbol of the text, with the 2-module quiet zone around it.
std::vector<std::vector<bool>> matrizDoCodificador(const QString& texto)
{
    // Version 0 lets the library take the smallest symbol that holds the text. Level, mode and
    // version shape the pattern, so the card has to encode with the same choices for the two
    // matrices to be equal.
    QRcode* code = QRcode_encodeString(texto.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    std::vector<std::vector<bool>> m;
    // A failed encoding gives an empty matrix, which the caller's check on the matrix size turns
    // into a test failure.
    if (!code)
        return m;
    const int lado = code->width + 4;
    m.assign(lado, std::vector<bool>(lado, false));
    // The symbol is shifted by two in both directions, which leaves the border light. Only the
    // lowest bit of a data byte tells dark from light; the other bits are the library's own flags.
    for (int r = 0; r < code->width; ++r)
        for (int c = 0; c < code->width; ++c)
            m[r + 2][c + 2] = code->data[r * code->width + c] & 1;
    QRcode_free(code);
    return m;
}

// The modules of a picture of `lado` modules drawn in `area`, read at each module's centre.
std::vector<std::vector<bool>> leModulos(const QImage& imagem, const QRectF& area, int lado)
{
    std::vector<std::vector<bool>> m(lado, std::vector<bool>(lado, false));
    // The step may be fractional: 150 pixels over 25 modules give 6, but 96 pixels give 3.84, so
    // module 1 is read at int(1.5 * 3.84) = 5. Centres stay clear of edges blurred by scaling.
    const double passo = area.width() / lado;
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c) {
            const QPoint centro(int(area.x() + (c + 0.5) * passo), int(area.y() + (r + 0.5) * passo));
            m[r][c] = qGray(imagem.pixel(centro)) < 128;
        }
    return m;
}

// True when some pixel of the area is the mark's green.
bool temVerde(const QImage& imagem, const QRect& area)
{
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the inclusive
    // bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = imagem.pixel(x, y);
            if (qGreen(p) > 120 && qRed(p) < 100 && qBlue(p) < 100)
                return true;
        }
    return false;
}

} // namespace

class TestMemberCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void qrCodeHoldsBlankAndDigits_data();
    void qrCodeHoldsBlankAndDigits();
    void positiveMarkFollowsStatusAndDate_data();
    void positiveMarkFollowsStatusAndDate();
    void photoFileReplacesPlaceholderAndStays();
    void offlineMenuOpensCardFromCardFile();

private:
    Tfrm3& frm3() { return m_janela->screens().frm3(); }
    // The card as the page shows it, turned back to landscape.
    QImage cartaoDeitado()
    {
        // The page holds the card as a portrait picture; a quarter turn clockwise makes its pixels
        // line up with the coordinates of the card template's widgets.
        return frm3().LayCarteirinha().ImgCarteirinha->image().transformed(QTransform().rotate(90));
    }

    // Declared before the server that works in it, so the server is destroyed first and the
    // directory is removed after.
    QTemporaryDir m_servidor;
    FtpServerProcess m_ftpVazio; // an account without the back office's folders: logins fail
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestMemberCard::initTestCase()
{
    // A failure here stops the whole run, since each test's window is pointed at this server.
    QVERIFY(m_servidor.isValid());
    QVERIFY2(m_ftpVazio.start(m_servidor.path(), m_servidor.filePath(QStringLiteral("raiz"))),
             qPrintable(m_ftpVazio.errorString()));
}

// Runs before every test and every data row, so each starts with a new window, a new session and
// an empty folder. The message form has to exist before the window that takes a reference to it.
void TestMemberCard::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
    Settings settings;
    settings.backoffice.host = m_ftpVazio.host();
    settings.backoffice.port = m_ftpVazio.port();
    settings.backoffice.user = m_ftpVazio.user();
    settings.backoffice.password = m_ftpVazio.password();
    settings.backoffice.caFile = m_ftpVazio.caFile();
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

void TestMemberCard::cleanup()
{
    // The window goes before the message form it was given and before the folder its files are in.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

void TestMemberCard::qrCodeHoldsBlankAndDigits_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<int>("modulos");
    QTest::addColumn<int>("lado");
    // With its leading blank the CPF is 12 bytes and the CNPJ 15. Both fit the smallest symbol at
    // level L, 21 modules wide, so 21 + 4 = 25 modules and 25 * 6 = 150 pixels.
    QTest::newRow("CPF") << cpfMembro << 25 << 150;
    QTest::newRow("CNPJ") << QStringLiteral("11222333000181") << 25 << 150;
}

void TestMemberCard::qrCodeHoldsBlankAndDigits()
{
    QFETCH(QString, documento);
    QFETCH(int, modulos);
    QFETCH(int, lado);
    TAmigo& amigo = m_janela->sessao().Amigo;
    amigo.setCpfCnpj(documento);
    // The click handler fills the card from the session, renders it and shows the page, so the
    // document must be set beforehand.
    frm3().RecCarteirinhaClick();

    // The blank in front of the digits is part of the encoded text; without it the symbol would
    // differ.
    const auto esperado = matrizDoCodificador(QLatin1Char(' ') + documento);
    QCOMPARE(int(esperado.size()), modulos);

    // The bitmap of the 98 x 96 image: 6 pixels a module.
    CardTemplate& cartao = frm3().RecCarteirinha();
    // The widget is 98 x 96 while the bitmap is 150 x 150, so the code is scaled down when drawn;
    // the bitmap is checked first at its full size.
    QCOMPARE(cartao.imgResult->size(), QSize(98, 96));
    const QImage bitmap = cartao.imgResult->image();
    QCOMPARE(bitmap.size(), QSize(lado, lado));
    QVERIFY(leModulos(bitmap, QRectF(0, 0, lado, lado), modulos) == esperado);
    // Every module is one colour throughout.
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            QVERIFY(bitmap.pixel(x, y) == bitmap.pixel(x / 6 * 6, y / 6 * 6));

    // The card stands upright; turned back, its QR code still reads as the encoder's symbol.
    const QImage retrato = frm3().LayCarteirinha().ImgCarteirinha->image();
    QVERIFY(retrato.height() > retrato.width());
    const QImage deitado = cartaoDeitado();
    QCOMPARE(deitado.size(), QSize(CardTemplate::largura, CardTemplate::altura));
    // drawnRect() is relative to the picture widget, so adding the widget's position gives card
    // coordinates. The square bitmap fills the height of 96 and leaves 2 pixels of the width of 98
    // unused.
    const QRect desenhado = cartao.imgResult->drawnRect().translated(cartao.imgResult->pos());
    QCOMPARE(desenhado.size(), QSize(96, 96));
    QVERIFY(leModulos(deitado, desenhado, modulos) == esperado);

    PageArea& area = m_janela->paginas();
    // The page slides in, so its final position can only be compared once the slides have ended.
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(UiDriver::paginaNoTopo(area), &frm3().LayCarteirinha());
    QCOMPARE(frm3().LayCarteirinha().y(), PageArea::belowMenuBar);
}

void TestMemberCard::positiveMarkFollowsStatusAndDate_data()
{
    // The dates are built from the current day because the mark depends on today; fixed dates
    // would make the first row fail on any other day.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("dhConsulta");
    QTest::addColumn<bool>("marca");
    QTest::newRow("good standing today") << "0" << hoje + QStringLiteral(" 08:15") << true;
    // The calendar day counts, not the hours passed: a query at 23:59 yesterday may be minutes old
    // and still loses the mark.
    QTest::newRow("good standing yesterday") << "0" << ontem + QStringLiteral(" 23:59") << false;
    // A date that cannot be read does not take the mark away; only a readable date of another day
    // does so here.
    QTest::newRow("good standing, unreadable date") << "0" << QStringLiteral("99/99/9999 99:99") << true;
    QTest::newRow("owing today") << "1" << hoje + QStringLiteral(" 08:15") << false;
    QTest::newRow("no status") << "" << QString() << false;
}

void TestMemberCard::positiveMarkFollowsStatusAndDate()
{
    QFETCH(QString, status);
    QFETCH(QString, dhConsulta);
    QFETCH(bool, marca);
    TAmigo& amigo = m_janela->sessao().Amigo;
    amigo.setCpfCnpj(cpfMembro);
    amigo.setStatus(status);
    amigo.setDHConsulta(dhConsulta);
    frm3().RecCarteirinhaClick();

    CardTemplate& cartao = frm3().RecCarteirinha();
    // isHidden() tells whether the mark itself was hidden, whatever its parents' state;
    // isVisible() would also be false when the card template is not on screen.
    QCOMPARE(!cartao.imgPositivo->isHidden(), marca);
    // The query date is shown just as the session holds it, even when it is not a valid date.
    QCOMPARE(cartao.lbdhconsulta->text(), dhConsulta);
    // The rendered card shows the green mark exactly when it is visible.
    QCOMPARE(temVerde(cartaoDeitado(), cartao.imgPositivo->geometry()), marca);
}

void TestMemberCard::photoFileReplacesPlaceholderAndStays()
{
    TAmigo& amigo = m_janela->sessao().Amigo;
    amigo.setCpfCnpj(cpfMembro);
    // The blanks around the name check that the first name is taken after trimming: "  Maria
    // Aparecida Souza " gives "Maria".
    amigo.setNome(QStringLiteral("  Maria Aparecida Souza "));
    amigo.setIdent(QStringLiteral("00000000042"));
    CardTemplate& cartao = frm3().RecCarteirinha();
    // Taken before the first click, while the card still has its placeholder, to compare with
    // later.
    const QImage semFoto = cartao.ImgFoto->image();
    QVERIFY(!semFoto.isNull());

    // An empty photo file is no photo.
    const QString caminho = m_pasta->filePath(cpfMembro + QStringLiteral(".png"));
    QFile vazio(caminho);
    // Opening for writing and closing again leaves a file of zero bytes, so the file exists but
    // holds no picture.
    QVERIFY(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    frm3().RecCarteirinhaClick();
    QCOMPARE(cartao.ImgFoto->image(), semFoto);
    QCOMPARE(cartao.lbFirstName->text(), QStringLiteral("Maria"));
    QCOMPARE(cartao.lbIdent->text(), QStringLiteral("00000000042"));

    QImage foto(40, 60, QImage::Format_RGB32);
    foto.fill(Qt::red);
    // Overwrites the empty file under the same name, so the next click must read the file again.
    QVERIFY(foto.save(caminho, "PNG"));
    frm3().RecCarteirinhaClick();
    QCOMPARE(cartao.ImgFoto->image().size(), foto.size());
    // The photo's centre is mapped to card coordinates and looked up in the rendered picture,
    // which proves that the photo reaches the card shown and not just its widget.
    const QPoint meioDaFoto = cartao.ImgFoto->mapTo(&cartao, cartao.ImgFoto->rect().center());
    QCOMPARE(QColor(cartaoDeitado().pixel(meioDaFoto)), QColor(Qt::red));

    // Once the file is gone, the card keeps the photo it showed.
    QVERIFY(QFile::remove(caminho));
    frm3().RecCarteirinhaClick();
    QCOMPARE(cartao.ImgFoto->image().size(), foto.size());
}

void TestMemberCard::offlineMenuOpensCardFromCardFile()
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // One record separated by semicolons: the document padded to 14 digits with "000", the
    // identification, the name padded with blanks, the status, the day and the time. The file must
    // be there before the login falls back to it.
    QVERIFY(TextFile::write(m_pasta->filePath(cpfMembro + QStringLiteral(".txt")),
                            {QStringLiteral("000") + cpfMembro + QStringLiteral(";00000004711;Joana               ;0;")
                             + hoje + QStringLiteral(";0930")}));
    PageArea& area = m_janela->paginas();
    QVERIFY(UiDriver::aguardaSlides(area));
    LoginPage& login = m_janela->LayLogin();
    UiDriver::digita(login.edtCpfCnpj, cpfMembro);
    UiDriver::digita(login.edtSenha, QStringLiteral("zum2024"));
    UiDriver::clica(login.btEntrar);
    // The login has to fail against the real server process first, which takes a while, hence the
    // long timeout.
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayMsg")), 30000);
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("Servidor não acessível, funções limitadas..."));
    // The member is not logged in, yet the card must open from the file's data alone.
    QVERIFY(!m_janela->sessao().flgLogado);
    area.HideLayoutEfeito(m_frmMsg->LayMsg(), false);

    UiDriver::clica(m_janela->LayInicial().btPerfil->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(UiDriver::paginaNoTopo(area), &frm3().LayCarteirinha());
    CardTemplate& cartao = frm3().RecCarteirinha();
    QCOMPARE(cartao.lbFirstName->text(), QStringLiteral("Joana"));
    QCOMPARE(cartao.lbIdent->text(), QStringLiteral("00000004711"));
    // The file's "yyyyMMdd" and "0930" are joined and reformatted to "dd/MM/yyyy 09:30".
    QCOMPARE(cartao.lbdhconsulta->text(),
             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 09:30"));
    // Status 0 with today's date earns the mark offline too, by the same rule as online.
    QVERIFY(!cartao.imgPositivo->isHidden());

    UiDriver::clica(frm3().LayCarteirinha().backButton());
    QTRY_COMPARE(UiDriver::paginaNoTopo(area), &m_janela->LayInicial());
}

QTEST_MAIN(TestMemberCard)
#include "test_member_card.moc"
