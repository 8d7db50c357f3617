// The profile and the contact form against the real back office, mail server and postal-code
// service.
#include "tests/support/test_site.h"
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/fitted_picture.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_camera_page.h"
#include "ui/member/tfrm4_talk_to_us_page.h"
#include "ui/member/tfrm4_profile_page.h"
#include "ui/shell/birth_date_fields.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/platform_services.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QTest>

#include <memory>

namespace {

// Drives the member's window as a user would, through clicks and keys, and checks both what the
// pages show and what reaches the servers behind them. One site with mail and postal-code service
// is started for the whole run and holds four members. Each test opens its own window through
// entra, which logs one of them in. Saved changes stay in the site from one test to the next, so a
// test that expects the registered values needs a member that no earlier test has altered in that
// respect.
const QString cpfPerfil = QStringLiteral("98765432100");
// Shared by three tests. The lookup test expects house number 10 and then saves 1009, so a later
// test cannot count on the registered address.
const QString cpfData = QStringLiteral("12345678909");
const QString cpfCamera = QStringLiteral("52998224725");
const QString cpfNascido = QStringLiteral("39053344705");
const QString senha = QStringLiteral("zum2024");

// A flat list of option names, each followed by its value; initTestCase relies on that order to
// replace a single value.
QStringList dadosDoMembro()
{
    return {QStringLiteral("--ddd"),        QStringLiteral("91"),
            QStringLiteral("--fone"),       QStringLiteral("988887777"),
            QStringLiteral("--nascimento"), QStringLiteral("19800115"),
            QStringLiteral("--cep"),        QStringLiteral("66010000"),
            QStringLiteral("--uf"),         QStringLiteral("PA"),
            QStringLiteral("--cidade"),     QStringLiteral("Belém"),
            QStringLiteral("--sexo"),       QStringLiteral("F"),
            QStringLiteral("--numero"),     QStringLiteral("10")};
}

// Deletes by key events, so the entry reacts as it does to a member's typing. QLineEdit::clear()
// would not emit textEdited.
void apaga(QLineEdit* edit)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Chooses an item as a member would. setCurrentIndex alone does not emit activated, the signal Qt
// keeps for a user's choice, so it is emitted by hand.
void escolhe(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    // A failed check returns from this helper only; the calling test carries on to its next line.
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// A picture that tells itself apart from the placeholder and from any other: four coloured quarters.
QImage quartos(const QSize& tamanho)
{
    // RGB32 has no transparency, so comparisons after a PNG round trip rest on the colours alone.
    // For 64x48 the quarters meet at (32, 24): pixel (31, 23) is red, (32, 23) blue, (31, 24)
    // green and (32, 24) yellow.
    QImage imagem(tamanho, QImage::Format_RGB32);
    const int w = tamanho.width() / 2;
    const int h = tamanho.height() / 2;
    for (int y = 0; y < tamanho.height(); ++y) {
        for (int x = 0; x < tamanho.width(); ++x)
            imagem.setPixelColor(x, y, x < w ? (y < h ? Qt::red : Qt::green) : (y < h ? Qt::blue : Qt::yellow));
    }
    return imagem;
}

// Asks Qt for the cameras attached to this machine; two tests skip themselves when there is one.
bool temCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// Stands in for the system's answer where a test needs the program to believe that a camera
// exists.
bool sempreCamera()
{
    return true;
}

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: the first runs once before the tests, the other two
    // around each test.
    void initTestCase();
    void init();
    void cleanup();

    void savedProfileIsSeenAtTheNextLogin();
    void invalidBirthDateSendsNothing();
    void birthDateChangesOnlyByTheMembersChoice();
    void keysTypedAfterThePostalCodeLookupReachTheNextField();
    void cameraButtonWithoutACameraChoosesAFile();
    void cameraPictureIsThePhotoSavedWithTheProfile();
    void cameraThatCannotBeOpenedKeepsThePhoto();
    void contactMailArrives();

private:
    void entra(const QString& cpf, const PlatformServices& platform = PlatformServices());
    // Goes through the window at each call, so a test that logs in a second time gets the pages of
    // the window then open.
    Tfrm4& frm4() { return m_tela.janela().screens().frm4(); }

    TestSite m_site{[](TestSiteOptions& o) {
        o.mail = true;
        o.cep = true;
    }};
    // Declared after the site, so it is destroyed first, while the site still exists.
    TestWindow m_tela;
};

// A failure here makes Qt Test skip the tests, since none can log in without the site and its
// members.
void TestProfile::initTestCase()
{
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    for (const QString& cpf : {cpfPerfil, cpfData, cpfCamera})
        QVERIFY2(m_site.addMember(cpf, senha, QStringLiteral("Maria Souza"), QStringLiteral("maria@exemplo.com.br"),
                                  dadosDoMembro()),
                 qPrintable(m_site.errorString()));
    QStringList nascido = dadosDoMembro();
    // The value stands right after its option name, hence the + 1. This member's birth date
    // differs from the others', with a month of 30 days.
    nascido[nascido.indexOf(QStringLiteral("--nascimento")) + 1] = QStringLiteral("19850412");
    QVERIFY2(
        m_site.addMember(cpfNascido, senha, QStringLiteral("Ana Lima"), QStringLiteral("ana@exemplo.com.br"), nascido),
        qPrintable(m_site.errorString()));
}

// Only prepares the window. Opening it is left to entra, because the platform services differ
// between tests.
void TestProfile::init()
{
    QVERIFY(m_tela.init());
}

// Also called by hand, followed by init, in tests that log in twice.
void TestProfile::cleanup()
{
    m_tela.cleanup();
}

// Opens the window on the site's settings, then logs in with the password that all the members
// share.
void TestProfile::entra(const QString& cpf, const PlatformServices& platform)
{
    QVERIFY(m_tela.open(m_site.settings(), platform));
    QVERIFY(m_tela.login(cpf, senha));
}

// Follows one record through a refused change, an accepted one and a new login, which shows what
// was really stored.
void TestProfile::savedProfileIsSeenAtTheNextLogin()
{
    entra(cpfPerfil);
    PageArea& area = m_tela.janela().paginas();
    UiDriver::clica(m_tela.janela().LayInicial().btPerfil->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    ProfilePage& p = frm4().LayPerfil();
    QCOMPARE(UiDriver::paginaNoTopo(area), &p);
    QCOMPARE(p.edtNome->text(), QStringLiteral("Maria Souza"));
    QCOMPARE(p.nascimento->lbAno->text(), QStringLiteral("1980"));
    // The page shows stored codes in readable form: F becomes "Feminino", 91 with 988887777
    // becomes "(91) 98888-7777", and 66010000 becomes "66.010-000".
    QCOMPARE(p.cbSexo->currentText(), QStringLiteral("Feminino"));
    QCOMPARE(p.edtFone->text(), QStringLiteral("(91) 98888-7777"));
    QCOMPARE(p.edtCEP->text(), QStringLiteral("66.010-000"));
    QVERIFY(p.btAlterar->isEnabled());

    // A refused change writes no photo and leaves the record as the back office holds it.
    const QString foto = m_tela.pasta().filePath(cpfPerfil + QStringLiteral(".png"));
    apaga(p.edtEmail);
    // The message is compared as title, " / " and text. Its first six characters cover the title
    // and the slash, so the wording of the refusal is left open.
    QCOMPARE(m_tela.mensagemDepoisDe(p.btAlterar).left(6), QStringLiteral("Ops! /"));
    QVERIFY(!QFileInfo::exists(foto));
    QCOMPARE(m_tela.janela().sessao().Amigo.Email(), QStringLiteral("maria@exemplo.com.br"));

    UiDriver::digita(p.edtEmail, QStringLiteral("nova@exemplo.com.br"));
    apaga(p.edtNome);
    UiDriver::digita(p.edtNome, QStringLiteral("maria joana"));
    QCOMPARE(p.edtNome->text(), QStringLiteral("MARIA JOANA"));
    // A new postal code is looked up when the entry is left.
    p.edtCEP->setFocus(Qt::TabFocusReason);
    apaga(p.edtCEP);
    UiDriver::digita(p.edtCEP, QStringLiteral("01001000"));
    // Moving the focus is what starts the lookup. The answer comes later, so the next check polls
    // for up to 15 seconds.
    p.edtNumero->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(p.lbCidadeUF->text(), QStringLiteral("São Paulo / SP"), 15000);
    QCOMPARE(p.lbBairro->text(), QStringLiteral("Sé"));
    escolhe(p.cbSexo, QStringLiteral("Não declarado"));

    // The photo comes from a picture file.
    QImage escolhida(30, 40, QImage::Format_RGB32);
    escolhida.fill(Qt::blue);
    const QString arquivo = m_tela.pasta().filePath(QStringLiteral("escolhida.png"));
    QVERIFY(escolhida.save(arquivo));
    UiDriver::clica(p.btnFotos);
    QTRY_VERIFY(frm4().escolhaDeFoto());
    // The signal is sent by hand in place of a pick in the dialog; reject then closes the dialog
    // without choosing anything more.
    emit frm4().escolhaDeFoto()->fileSelected(arquivo);
    frm4().escolhaDeFoto()->reject();
    QCOMPARE(p.ImgFoto->image().size(), escolhida.size());
    // Choosing a picture only shows it on the page. The file is written when the profile is saved.
    QVERIFY(!QFileInfo::exists(foto));

    QCOMPARE(m_tela.mensagemDepoisDe(p.btAlterar), QStringLiteral("Parabéns ! / Alteração realizada..."));
    QCOMPARE(m_tela.janela().LayInicial().MyTitle->text(), QStringLiteral("Olá amigo MARIA JOANA"));
    QCOMPARE(QImage(foto).size(), escolhida.size());
    // The mask keeps just the read bits of group and others, and neither may be set on the
    // member's photo.
    QCOMPARE(QFileInfo(foto).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // A new window and login, so the values below come from the record held by the site and not
    // from the page just edited.
    cleanup();
    init();
    entra(cpfPerfil);
    const TAmigo& amigo = m_tela.janela().sessao().Amigo;
    QCOMPARE(amigo.Nome(), QStringLiteral("MARIA JOANA"));
    QCOMPARE(amigo.Email(), QStringLiteral("nova@exemplo.com.br"));
    QCOMPARE(amigo.CEP().Localidade(), QStringLiteral("São Paulo"));
    QCOMPARE(amigo.CEP().Uf(), QStringLiteral("SP"));
    QCOMPARE(amigo.Sexo().left(1), QStringLiteral("N"));
    // The birth date was not touched, so saving the other fields must have left it as registered.
    QCOMPARE(amigo.Nascimento(), QStringLiteral("19800115"));
}

void TestProfile::invalidBirthDateSendsNothing()
{
    entra(cpfData);
    frm4().MostraPerfil();
    ProfilePage& p = frm4().LayPerfil();
    // A day chosen under January stays held when February is chosen after it.
    escolhe(p.nascimento->cbMes, QStringLiteral("01"));
    escolhe(p.nascimento->cbDia, QStringLiteral("31"));
    escolhe(p.nascimento->cbMes, QStringLiteral("02"));
    // February has no 31, so the list falls back to its blank entry while the label beside it
    // keeps the chosen day. That mismatch is what makes the date invalid.
    QCOMPARE(p.nascimento->cbDia->currentText(), QStringLiteral(" - "));
    // One blank entry plus the days of February. The registered year 1980 is a leap year, so 1 +
    // 28 + 1 = 30.
    QCOMPARE(p.nascimento->cbDia->count(), 1 + 28 + (QDate::isLeapYear(p.nascimento->lbAno->text().toInt()) ? 1 : 0));
    QCOMPARE(p.nascimento->lbDia->text(), QStringLiteral("31"));
    QCOMPARE(m_tela.mensagemDepoisDe(p.btAlterar), QStringLiteral("Ops! / Data de Nascimento inválida !"));
    QCOMPARE(m_tela.janela().sessao().Amigo.Nascimento(), QStringLiteral("19800115"));
    QVERIFY(!QFileInfo::exists(m_tela.pasta().filePath(cpfData + QStringLiteral(".png"))));
}

// Checks that scrolling past the date lists cannot alter the birth date, then that deliberate
// choices do.
void TestProfile::birthDateChangesOnlyByTheMembersChoice()
{
    entra(cpfNascido);
    PageArea& area = m_tela.janela().paginas();
    UiDriver::clica(m_tela.janela().LayInicial().btPerfil->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    BirthDateFields& data = *frm4().LayPerfil().nascimento;
    // Each list shows the date the member was born on.
    QCOMPARE(data.cbAno->currentText(), QStringLiteral("1985"));
    QCOMPARE(data.cbMes->currentText(), QStringLiteral("04"));
    // The blank entry and the 30 days of April.
    QCOMPARE(data.cbDia->count(), 1 + 30);
    QCOMPARE(data.cbDia->currentText(), QStringLiteral("12"));

    // The wheel over lists without the focus scrolls the page and changes no list.
    auto* rolagem = frm4().LayPerfil().findChild<QScrollArea*>(QStringLiteral("ScrollPerfil"));
    QVERIFY(rolagem);
    QCOMPARE(rolagem->verticalScrollBar()->value(), 0);
    // Three steps down and one up leave the page below its top, and every step passes over a list
    // that could have taken it.
    UiDriver::rodaRoda(data.cbMes, -1);
    UiDriver::rodaRoda(data.cbMes, -1);
    UiDriver::rodaRoda(data.cbMes, 1);
    UiDriver::rodaRoda(data.cbDia, -1);
    QVERIFY(rolagem->verticalScrollBar()->value() > 0);
    QVERIFY(!data.cbMes->hasFocus() && !data.cbDia->hasFocus());
    QCOMPARE(data.cbMes->currentText(), QStringLiteral("04"));
    QCOMPARE(data.cbDia->currentText(), QStringLiteral("12"));
    // Saving shows that no hidden value moved either: the stored date must still be the registered
    // one.
    QCOMPARE(m_tela.mensagemDepoisDe(frm4().LayPerfil().btAlterar),
             QStringLiteral("Parabéns ! / Alteração realizada..."));
    QCOMPARE(m_tela.janela().sessao().Amigo.Nascimento(), QStringLiteral("19850412"));

    // The keyboard chooses, and so does a pick from the open list.
    data.cbDia->setFocus(Qt::TabFocusReason);
    QTest::keyClick(data.cbDia, Qt::Key_Down);
    QCOMPARE(data.lbDia->text(), QStringLiteral("13"));
    data.cbAno->showPopup();
    QAbstractItemView* opcoes = data.cbAno->view();
    // The open list has to be on screen before its items have a position that can be clicked.
    QTRY_VERIFY(opcoes->isVisible());
    const QModelIndex ano = opcoes->model()->index(data.cbAno->findText(QStringLiteral("1986")), 0);
    // Brings the year into view; otherwise its rectangle could lie outside the viewport and the
    // click would miss it.
    opcoes->scrollTo(ano);
    QTest::mouseClick(opcoes->viewport(), Qt::LeftButton, Qt::NoModifier, opcoes->visualRect(ano).center());
    QTRY_VERIFY(!opcoes->isVisible());
    QCOMPARE(data.lbAno->text(), QStringLiteral("1986"));
    QCOMPARE(m_tela.mensagemDepoisDe(frm4().LayPerfil().btAlterar),
             QStringLiteral("Parabéns ! / Alteração realizada..."));
    // The year from the mouse, the day from the keyboard, and month 04 as it was.
    QCOMPARE(m_tela.janela().sessao().Amigo.Nascimento(), QStringLiteral("19860413"));
}

void TestProfile::keysTypedAfterThePostalCodeLookupReachTheNextField()
{
    entra(cpfData);
    // The keys below are sent without naming a widget, so they go to the focused one, which
    // requires an active window.
    QVERIFY(QTest::qWaitForWindowActive(&m_tela.janela()));
    PageArea& area = m_tela.janela().paginas();
    UiDriver::clica(m_tela.janela().LayInicial().btPerfil->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    ProfilePage& p = frm4().LayPerfil();
    // True while the wait page lies over the profile, that is, while the lookup is running.
    const auto aguardando = [&] { return area.contem(m_tela.janela().screens().frm5().LayAguarde()); };
    QCOMPARE(p.edtNumero->text(), QStringLiteral("10"));

    // Keys go wherever the keyboard focus is, as the member's keyboard sends them.
    UiDriver::clica(p.edtCEP);
    QTRY_VERIFY(p.edtCEP->hasFocus());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("01001000"));
    QCOMPARE(p.edtCEP->text(), QStringLiteral("01.001-000"));
    // Leaving the entry for "Número" runs the lookup; what is typed meanwhile is refused.
    UiDriver::clica(p.edtNumero);
    QVERIFY(aguardando());
    // This 7 must be lost. Had it reached the entry, the number checked below would not be 1009.
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("7"));
    QTRY_VERIFY_WITH_TIMEOUT(!aguardando(), TestSite::esperaTrocaMs);
    QCOMPARE(p.lbCidadeUF->text(), QStringLiteral("São Paulo / SP"));
    QVERIFY(p.edtNumero->hasFocus());
    // End puts the cursor behind the existing 10, so typing 09 gives 1009 whatever the entry had
    // selected.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_End);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("09"));
    QCOMPARE(p.edtNumero->text(), QStringLiteral("1009"));

    QCOMPARE(m_tela.mensagemDepoisDe(p.btAlterar), QStringLiteral("Parabéns ! / Alteração realizada..."));
    // Logs in again to read the address back from the site.
    cleanup();
    init();
    entra(cpfData);
    QCOMPARE(m_tela.janela().sessao().Amigo.CEP().Numero(), QStringLiteral("1009"));
    QCOMPARE(m_tela.janela().sessao().Amigo.CEP().Localidade(), QStringLiteral("São Paulo"));
}

void TestProfile::cameraButtonWithoutACameraChoosesAFile()
{
    // The system's own answer to whether a camera exists.
    if (temCamera())
        QSKIP("a camera is attached: the camera button opens the camera page here");
    entra(cpfCamera);
    frm4().MostraPerfil();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    ProfilePage& p = frm4().LayPerfil();
    const QImage escolhida = quartos(QSize(60, 80));
    const QString arquivo = m_tela.pasta().filePath(QStringLiteral("escolhida.png"));
    QVERIFY(escolhida.save(arquivo));

    UiDriver::clica(p.btnCamera);
    QTRY_VERIFY(frm4().escolhaDeFoto());
    // The file chooser takes the place of the camera page, which must not have opened as well.
    QVERIFY(!m_tela.janela().paginas().contem(&frm4().LayCamera()));
    QFileDialog* escolha = frm4().escolhaDeFoto();
    // The next call goes through QDialog because accept is protected in QFileDialog. Being
    // virtual, it still runs the file dialog's own version.
    escolha->selectFile(arquivo);
    // As the chooser's "Open" button does.
    static_cast<QDialog*>(escolha)->accept();
    // The picture loaded from the file may have another pixel format, so it is converted before
    // comparing. PNG loses nothing, so the pixels must match exactly.
    QCOMPARE(p.ImgFoto->image().convertToFormat(QImage::Format_RGB32), escolhida);
    QVERIFY(!QFileInfo::exists(m_tela.pasta().filePath(cpfCamera + QStringLiteral(".png"))));
}

// Hands a picture straight to the method that receives it, so the test needs no camera and runs on
// any machine.
void TestProfile::cameraPictureIsThePhotoSavedWithTheProfile()
{
    entra(cpfCamera);
    frm4().MostraPerfil();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    ProfilePage& p = frm4().LayPerfil();
    const QString foto = m_tela.pasta().filePath(cpfCamera + QStringLiteral(".png"));
    // What the camera page hands over once the picture is taken.
    const QImage tirada = quartos(QSize(64, 48));
    frm4().ActPhotoCameraDidFinishTaking(tirada);
    QCOMPARE(p.ImgFoto->image(), tirada);
    // As with a chosen file, the photo is on the page but not on disk until the profile is saved.
    QVERIFY(!QFileInfo::exists(foto));

    QCOMPARE(m_tela.mensagemDepoisDe(p.btAlterar), QStringLiteral("Parabéns ! / Alteração realizada..."));
    QCOMPARE(QImage(foto).convertToFormat(QImage::Format_RGB32), tirada);
}

void TestProfile::cameraThatCannotBeOpenedKeepsThePhoto()
{
    if (temCamera())
        QSKIP("a camera is attached: it would really be opened");
    // The system listed a camera that is gone by the time it is opened (unplugged, or taken).
    PlatformServices comCamera;
    // The button now takes the camera route although this machine has none, so opening the camera
    // has to fail.
    comCamera.hasCamera = sempreCamera;
    entra(cpfCamera, comCamera);
    frm4().MostraPerfil();
    PageArea& area = m_tela.janela().paginas();
    QVERIFY(UiDriver::aguardaSlides(area));
    ProfilePage& p = frm4().LayPerfil();
    // Kept to compare with the photo after the failure.
    const QImage antes = p.ImgFoto->image();

    UiDriver::clica(p.btnCamera);
    QVERIFY(!frm4().escolhaDeFoto());
    QCOMPARE(UiDriver::paginaNoTopo(area), &frm4().LayCamera());
    // The failure is reported some time after the page opens, so the message is awaited for up to
    // 5 seconds.
    QVERIFY(QTest::qWaitFor([&] { return UiDriver::pagina(area, QStringLiteral("LayMsg")); }, 5000));
    QCOMPARE(m_tela.frmMsg().titulo() + QStringLiteral(" / ") + m_tela.frmMsg().texto(),
             QStringLiteral("Ops! / Não foi possível usar a câmera."));
    QVERIFY(!frm4().LayCamera().btTirarFoto->isEnabled());
    // The test clicks nothing here: the camera page has to go away by itself after the failure.
    QTRY_VERIFY(!area.contem(&frm4().LayCamera()));
    QCOMPARE(p.ImgFoto->image(), antes);
}

// Sends a form without text, which is refused, then a complete one, and reads the mail back from
// the mail server.
void TestProfile::contactMailArrives()
{
    entra(cpfData);
    PageArea& area = m_tela.janela().paginas();
    UiDriver::clica(m_tela.janela().LayInicial().btFaleComAgente->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area));
    TalkToUsPage& c = frm4().LayFaleComAgente();
    QCOMPARE(UiDriver::paginaNoTopo(area), &c);
    QCOMPARE(c.cbFaleComAgente->currentText(), QStringLiteral("Sugestões"));
    QCOMPARE(m_tela.mensagemDepoisDe(c.btFaleComAgente), QStringLiteral("Ops! / Texto não informado."));

    escolhe(c.cbFaleComAgente, QStringLiteral("Reclamações"));
    UiDriver::digita(c.mTexto, QStringLiteral("O sinal caiu."));
    // Return splits the text in two, which must arrive as two separate lines.
    QTest::keyClick(c.mTexto, Qt::Key_Return);
    UiDriver::digita(c.mTexto, QStringLiteral("Domingo às 10h."));
    QCOMPARE(m_tela.mensagemDepoisDe(c.btFaleComAgente), QStringLiteral("Obrigado ! / Agradecemos pelo seu contato."));
    // A sent form closes its page and leaves the member at the main menu.
    QCOMPARE(UiDriver::paginaNoTopo(area), &m_tela.janela().LayInicial());

    // The newest message is the one just sent. Its subject is the choice made in the list, and its
    // recipient the association's address.
    const QJsonObject mail = m_site.mail().messages().last();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("Reclamações"));
    QCOMPARE(mail.value("rcpt_tos").toArray().first().toString(), TestSite::emailAssociacao);
    const QJsonArray linhas = mail.value("parts").toArray().first().toObject().value("lines").toArray();
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas.at(0).toString(), QStringLiteral("O sinal caiu."));
    QCOMPARE(linhas.at(1).toString(), QStringLiteral("Domingo às 10h."));
}

QTEST_MAIN(TestProfile)
#include "test_profile.moc"
