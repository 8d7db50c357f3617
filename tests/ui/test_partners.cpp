// The partner list, one partner's details, "Mais..." and the invoice mode in the real window:
// from partner files written here, and from a real login against the back office and FTP server.
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/support/exchange_servers.h"
#include "tests/support/test_folder.h"
#include "tests/ui/admin_command.h"
#include "tests/ui/login_steps.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/member/partner_list_model.h"
#include "ui/member/partner_list_view.h"
#include "ui/member/partner_row_delegate.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_partner_detail_page.h"
#include "ui/member/tfrm4_partner_list_page.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_typed_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Kept as bare digits, the form that the back office command and the file lines take. The login in
// entra() types the same document with its mask, 111.444.777-35.
const QString cpfMembro = QStringLiteral("11144477735");
const QString senhaMembro = QStringLiteral("zum2024");
// Besides identifying the bakery, these digits name the text published for it and two local files,
// parceiro_11222333000181.txt and 11222333000181.txt, which the last test keeps apart.
const QString cnpjPadaria = QStringLiteral("11222333000181");
const QString cnpjOtica = QStringLiteral("11444777000161");
// Gives 0011144477735. It has to stay below cpfMembro, because objects at namespace scope in one
// source file are initialised in the order of their definitions.
const QString linhaMembro = QStringLiteral("00") + cpfMembro;
// Two lines with accented letters, so a wrong encoding or a lost line break shows up in the
// comparison. It is split at the newline before it is encoded for publishing.
const QString textoPadaria = QStringLiteral("Pão quente às 6h.\nDesconto só no balcão.");

// Builds a complete partner line of nine fields whose name carries the running number, so a test
// can tell from a list row which file line it came from.
QString linhaParceiro(int i)
{
    // For i = 7 this gives @;11222333000007;Parceiro 00007;5,0000;100,0000;Rua
    // 00007;Centro;Belém;PA. The first arg fills %1, the second fills both places marked %2. The
    // widths are minimums, so 10000 makes the document one digit longer.
    return QStringLiteral("@;%1;Parceiro %2;5,0000;100,0000;Rua %2;Centro;Belém;PA")
        .arg(QStringLiteral("1122233300%1").arg(i, 4, 10, QLatin1Char('0')))
        .arg(i, 5, 10, QLatin1Char('0'));
}

// Collects the warnings written to stderr while it lives.
class Avisos
{
public:
    // Installs the collecting handler and remembers the one it replaces, which the destructor puts
    // back. Objects of this class must therefore end in the reverse order of their creation, as
    // nested locals do.
    Avisos()
    {
        // The list is static and outlives each object, so it is emptied here to keep an earlier
        // collection out of the new one.
        s_avisos.clear();
        m_anterior = qInstallMessageHandler(&Avisos::guarda);
    }
    ~Avisos() { qInstallMessageHandler(m_anterior); }
    static QStringList lista() { return s_avisos; }

private:
    // Matches on the file name inside the message text. Whatever does not match is dropped while
    // the object lives, not handed on to the previous handler.
    static void guarda(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
    {
        // Only the partner list's own; the platform may warn about other things.
        if (tipo == QtWarningMsg && texto.contains(QLatin1String("parceiros.txt")))
            s_avisos << texto;
    }
    // Static because Qt takes a plain function pointer as message handler, which has no object to
    // store into.
    static inline QStringList s_avisos;
    QtMessageHandler m_anterior;
};

} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase() once and init() and
// cleanup() around each test. The servers and their data last for the whole run, while the folder,
// the message form and the window belong to a single test.
class TestPartners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void longFileListsEveryPartner();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row, with init() and cleanup() around every run.
    void detailShowsTheChosenLine_data();
    void detailShowsTheChosenLine();
    void unreadableAmountEndsTheReading();
    void noPartnerFileDoesNothing();
    void loginListsThePartnersAndChoosesOneForAnInvoice();
    void maisShowsThePublishedTextAndThenItsLocalCopy();

private:
    // The main window with no back office behind it, its menu opened from the card line file.
    void abreSemServidor();
    void entra();
    // Opens the partner list through the menu entry; true when it lies on top.
    bool abreLista(MenuEntryRow* entrada);
    void clicaSeta(int linha);
    // Clicks "Mais..." and waits for the text page.
    void clicaMais();
    // Looks the page up anew on each call. Like the two accessors below, it needs an open window,
    // and references taken from them end when m_janela is replaced.
    QWidget* topo() { return UiDriver::paginaNoTopo(m_janela->paginas()); }
    Tfrm4& frm4() { return m_janela->screens().frm4(); }
    PartnerListModel& lista() { return *frm4().LayParceiros().parceiros; }
    void publica(const QString& documento, const QByteArray& bytes);

    ExchangeServers m_servidores;
    // Members are destroyed from the last to the first, so the window goes before the message form
    // it was given, and the folder goes last. cleanup() follows the same order.
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

// Starts the servers first, since the admin commands work on their database, then registers one
// member and two partners that the login tests share.
void TestPartners::initTestCase()
{
    // The members' regional settings: "." between thousands, "," before the decimals.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Installed before the first window is built, so that every test measures and clicks pages
    // with the program's own style.
    Style::install(*qApp);
    QVERIFY2(m_servidores.start(), qPrintable(m_servidores.errorString()));
    // Each call's result is compared with an empty string, so the text of a failed command appears
    // in the test report.
    auto admin = [this](const QStringList& words, const QStringList& args) {
        return AdminFalha(m_servidores.database(), words, args);
    };
    QCOMPARE(admin({"member", "add"},
                   {"--cpfcnpj", cpfMembro, "--password", senhaMembro, "--name", "Maria Aparecida Souza", "--email",
                    "maria@exemplo.com.br", "--nascimento", "19800115", "--cep", "66010000", "--ddd", "91", "--fone",
                    "988887777"}),
             QString());
    // The amounts go in with a decimal point. After a login the list shows 5 as 05% and 1234.5 as
    // R$ 1.234,50.
    QCOMPARE(admin({"partner", "add"},
                   {"--cpfcnpj", cnpjPadaria, "--nome", "Padaria Pão Quente", "--percentual", "5", "--valormax",
                    "1234.5", "--logradouro", "Travessa Padre Eutíquio 100", "--bairro", "Batista Campos",
                    "--localidade", "Belém", "--uf", "PA"}),
             QString());
    // Registered second, which makes it row 1 in the login tests. It has no address, and its 12.5
    // percent checks rounding, being shown as 13%.
    QCOMPARE(admin({"partner", "add"},
                   {"--cpfcnpj", cnpjOtica, "--nome", "Ótica Visão", "--percentual", "12.5", "--valormax", "80"}),
             QString());
}

void TestPartners::init()
{
    // A new folder for each test keeps parceiros.txt from passing from one to the next.
    // noPartnerFileDoesNothing() depends on this, since earlier tests write that file.
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
}

void TestPartners::cleanup()
{
    // The window holds a reference to the message form, so it must be gone before the form is.
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

void TestPartners::abreSemServidor()
{
    // Frees the old window before the new one is built; a plain assignment would build the new one
    // first and have both alive for a moment. The last test calls this with a logged-in window
    // still open.
    m_janela.reset();
    m_janela = MenuSemServidor(*m_frmMsg, cpfMembro);
    QVERIFY(m_janela);
}

// Connects a new window to the running FTP server and logs in through the login page, so the
// partner file the list later reads comes from a real exchange.
void TestPartners::entra()
{
    Settings s;
    FtpServerProcess& ftp = m_servidores.ftp();
    s.backoffice = {ftp.host(), ftp.port(), ftp.user(), ftp.password(), true, ftp.caFile()};
    s.clientId = QStringLiteral("12345678901");
    s.showHiddenEntries = true;
    m_janela = std::make_unique<Tfrm1>(s, *m_frmMsg);
    QVERIFY(EntraPelaJanela(*m_janela, QStringLiteral("111.444.777-35"), senhaMembro));
}

// Serves both entries that lead to the list, btParceiro and btInformarNota. It reports the result
// instead of checking it, so that a QVERIFY in the caller ends the test itself. The slides are
// awaited first, because the top page is only settled after them.
bool TestPartners::abreLista(MenuEntryRow* entrada)
{
    UiDriver::clica(entrada->rotulo());
    return UiDriver::aguardaSlides(m_janela->paginas()) && topo() == &frm4().LayParceiros() && entrada->isEnabled();
}

void TestPartners::clicaSeta(int linha)
{
    PartnerListView* v = frm4().LayParceiros().lvView1;
    const QModelIndex i = v->model()->index(linha, 0);
    // A row outside the visible part has no clickable place in the viewport, so it is scrolled
    // into view before its rectangle is taken.
    v->scrollTo(i);
    // Asks the delegate for the arrow's rectangle, so the click follows the painted position, also
    // in a right-to-left layout. The coordinates are those of the viewport, which is why the click
    // goes there and not to the view.
    const QRect seta = PartnerRowDelegate::accessoryRect(v->visualRect(i), v->layoutDirection());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, seta.center());
    // Waits for the slide but does not check which page came, because that depends on the mode:
    // the detail page when browsing, the invoice screen in invoice mode.
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
}

void TestPartners::clicaMais()
{
    PageArea& area = m_janela->paginas();
    UiDriver::clica(frm4().LayParceiroDetail().lbMais);
    Tfrm7& frm7 = m_janela->screens().frm7();
    // Both conditions are needed: the text page must be in the area and the waiting page gone. The
    // limit of 30 seconds leaves room for an exchange with the server.
    QVERIFY(QTest::qWaitFor(
        [&] { return area.contem(frm7.LayTexto()) && !area.contem(m_janela->screens().frm5().LayAguarde()); }, 30000));
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), frm7.LayTexto());
    QCOMPARE(frm7.LayTexto()->y(), 50);
    QCOMPARE(frm7.lbTextoTitulo()->text(), QStringLiteral("+ Informações"));
}

// Writes the bytes to a file named after the document and hands its path to the admin command.
// Calling it again for the same document replaces the text, which the last test uses.
void TestPartners::publica(const QString& documento, const QByteArray& bytes)
{
    const QString arquivo = m_servidores.filePath(documento + QStringLiteral(".txt"));
    QFile f(arquivo);
    // Truncate drops the rest of a longer earlier text, and comparing the written size catches a
    // partial write.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    // Closing flushes Qt's buffer. The admin command is another process and would otherwise
    // possibly find an empty or incomplete file.
    f.close();
    const auto r = BackOfficeProcess::runAdmin(
        {QStringLiteral("publish"), QStringLiteral("--root"), m_servidores.root(), arquivo});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestPartners::longFileListsEveryPartner()
{
    // The kept login answer: its first line, the member and card lines, then the partners; three
    // partner lines too short to read lie among them.
    QStringList linhas{QStringLiteral("00") + cpfMembro + QStringLiteral("1.4"), linhaMembro,
                       QStringLiteral("0;20261221;0930")};
    for (int i = 1; i <= 10000; ++i) {
        linhas << linhaParceiro(i);
        // These lines have eight fields, one fewer than a partner line, as the state is missing.
        // They follow the first, a middle and the last partner, so skipping is tried at both ends
        // and inside the list.
        if (i == 1 || i == 5000 || i == 10000)
            linhas << QStringLiteral("@;11222333000181;Sem UF;5;100;Rua;Centro;Belém");
    }
    QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")), linhas));
    abreSemServidor();

    // Created after the window is open, so only warnings from opening the list are counted.
    Avisos avisos;
    QVERIFY(abreLista(m_janela->LayInicial().btParceiro));
    QCOMPARE(frm4().LayParceiros().y(), 50);
    QCOMPARE(lista().rowCount(), 10000);
    // Rows 0 and 1 lie on either side of the first short line, 4999 and 5000 on either side of the
    // second. A short line that took up a row would shift the names after it: row 5000 must be
    // Parceiro 05001.
    for (int linha : {0, 1, 4999, 5000, 9999})
        QCOMPARE(lista().item(linha).Parceiro, QStringLiteral("Parceiro %1").arg(linha + 1, 5, 10, QLatin1Char('0')));
    // The three short lines give a single warning that carries their number, not one warning each.
    // The blanks around the 3 keep it from matching a digit inside a longer number.
    QCOMPARE(avisos.lista().size(), 1);
    QVERIFY2(avisos.lista().constFirst().contains(QLatin1String(" 3 ")), qPrintable(avisos.lista().constFirst()));
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    // The scratch record holds the last partner read.
    QCOMPARE(m_janela->sessao().AmigoParceiro.Nome(), QStringLiteral("Parceiro 10000"));

    // Leaving the list empties it; opening it again reads the file again.
    UiDriver::clica(frm4().LayParceiros().backButton());
    // Polls until the slide back has ended; only then is the emptied list checked.
    QTRY_COMPARE(topo(), &m_janela->LayInicial());
    QCOMPARE(lista().rowCount(), 0);
    QVERIFY(abreLista(m_janela->LayInicial().btParceiro));
    QCOMPARE(lista().rowCount(), 10000);
}

// Each row pairs a raw file line with the eight texts the detail page must show, covering number
// formats, blanks, extra fields and empty fields.
void TestPartners::detailShowsTheChosenLine_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("detalhe"); // document, name, discount, maximum, street, district, city, state
    QTest::newRow("as the back office writes it")
        << "@;11222333000181;Padaria Pão Quente;5,0000;1234,5000;Rua A, 10;Centro;Belém;PA"
        << QStringList{
               "11.222.333/0001-81", "Padaria Pão Quente", "05%", "R$ 1.234,50", "Rua A, 10", "Centro", "Belém", "PA"};
    // Blanks around fields are trimmed and fields past the ninth ignored. The document is always
    // masked as a CNPJ, so a CPF padded with zeros to 14 digits appears as 00.011.144/4777-35. A
    // half percent rounds up, 12.5 to 13%.
    QTest::newRow("blanks, a point, fields after the ninth")
        << "@; 00011144477735 ;  Ótica Visão ; 12.5 ;80; Av. Nazaré ; Nazaré ;Belém ; PA;x;y"
        << QStringList{"00.011.144/4777-35", "Ótica Visão", "13%", "R$ 80,00", "Av. Nazaré", "Nazaré", "Belém", "PA"};
    // 0,4999 rounds down to 0 and is padded to two digits, 00%, while 1234567,8950 rounds up to
    // 1.234.567,90. The four empty address fields still count, so the line is complete and is
    // read.
    QTest::newRow("rounding") << "@;11444777000161;Loja;0,4999;1234567,8950;;;;"
                              << QStringList{"11.444.777/0001-61", "Loja", "00%", "R$ 1.234.567,90", "", "", "", ""};
    // Amounts without decimals are accepted, 100 keeps its three digits, and a maximum of 0 is
    // shown as R$ 0,00.
    QTest::newRow("whole percent") << "@;11444777000161;Loja Cem;100;0;R;B;C;U"
                                   << QStringList{
                                          "11.444.777/0001-61", "Loja Cem", "100%", "R$ 0,00", "R", "B", "C", "U"};
}

void TestPartners::detailShowsTheChosenLine()
{
    QFETCH(QString, linha);
    QFETCH(QStringList, detalhe);
    // The line starting with # has nine well-formed fields, so only its marker keeps it out of the
    // list. With the member line skipped as well, one row is left.
    QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")),
                            {linhaMembro, QStringLiteral("#;11222333000181;não é parceiro;1;1;a;b;c;d"), linha}));
    abreSemServidor();
    QVERIFY(abreLista(m_janela->LayInicial().btParceiro));
    QCOMPARE(lista().rowCount(), 1);

    // A click on the row beside the arrow does nothing.
    PartnerListView* v = frm4().LayParceiros().lvView1;
    // Sixty pixels left of the row's centre is inside the row but away from the arrow at its end.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                      v->visualRect(lista().index(0)).center() - QPoint(60, 0));
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(topo(), &frm4().LayParceiros());

    clicaSeta(0);
    PartnerDetailPage& d = frm4().LayParceiroDetail();
    QCOMPARE(topo(), &d);
    QCOMPARE(d.y(), 50);
    // Listed in the order of the detalhe column: document, name, discount, maximum, street,
    // district, city, state.
    const QStringList mostrado{d.lbCpfCnpjParceiro->text(), d.lbParceiro->text(),   d.lbPercent->text(),
                               d.lbValor->text(),           d.lbLogradouro->text(), d.lbBairroParceiro->text(),
                               d.lbLocalidade->text(),      d.lbUF->text()};
    QCOMPARE(mostrado, detalhe);
    QCOMPARE(d.lbTituloParceiro()->text(), detalhe[1]);
    // The session keeps the document without its mask, so the expected text is reduced to its
    // digits: 11.222.333/0001-81 becomes 11222333000181.
    QCOMPARE(m_janela->sessao().AmigoParceiro.CpfCnpj(), QString(detalhe[0]).remove(QRegularExpression("[^0-9]")));
    QCOMPARE(m_janela->sessao().AmigoParceiro.Nome(), detalhe[1]);

    // "Voltar" returns to the list, which still holds the partner.
    UiDriver::clica(d.backButton());
    QTRY_COMPARE(topo(), &frm4().LayParceiros());
    QCOMPARE(lista().rowCount(), 1);
}

// An amount that is not a number is treated differently from a short line: it stops the reading
// with a message instead of being skipped.
void TestPartners::unreadableAmountEndsTheReading()
{
    // The third line has all nine fields but "muito" as its maximum. The two partners before it
    // stay in the list, and the valid fourth one is never reached.
    QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")),
                            {linhaParceiro(1), linhaParceiro(2),
                             QStringLiteral("@;11222333000181;Loja;5;muito;a;b;c;d"), linhaParceiro(4)}));
    abreSemServidor();
    // abreLista() does not fit here, since it expects the list on top and in this case the message
    // lies over it.
    UiDriver::clica(m_janela->LayInicial().btParceiro->rotulo());
    QVERIFY(QTest::qWaitFor([&] { return UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")) != nullptr; },
                            5000));
    QCOMPARE(m_frmMsg->titulo(), QStringLiteral("Ops!"));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("'muito' não é um valor numérico válido."));
    QVERIFY(m_janela->paginas().contem(&frm4().LayParceiros()));
    QCOMPARE(lista().rowCount(), 2);
    QCOMPARE(lista().item(1).Parceiro, QStringLiteral("Parceiro 00002"));
}

void TestPartners::noPartnerFileDoesNothing()
{
    abreSemServidor();
    UiDriver::clica(m_janela->LayInicial().btParceiro->rotulo());
    QVERIFY(UiDriver::aguardaSlides(m_janela->paginas()));
    QCOMPARE(topo(), &m_janela->LayInicial());
    QVERIFY(!m_janela->paginas().contem(&frm4().LayParceiros()));
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

void TestPartners::loginListsThePartnersAndChoosesOneForAnInvoice()
{
    entra();
    MainMenuPage& menu = m_janela->LayInicial();
    PageArea& area = m_janela->paginas();
    QVERIFY(abreLista(menu.btInformarNota));
    QVERIFY(m_janela->sessao().flgInformarNota);
    QCOMPARE(lista().rowCount(), 2);
    // Compares all eight fields of one partner after the whole way from the admin command through
    // the login answer to the list, in the formats the file tests expect.
    const PartnerListModel::Item padaria = lista().item(0);
    const QStringList valores{padaria.Parceiro,   padaria.CpfCnpj, padaria.Percent,    padaria.Valor,
                              padaria.Logradouro, padaria.Bairro,  padaria.Localidade, padaria.UF};
    QCOMPARE(valores,
             (QStringList{"Padaria Pão Quente", "11.222.333/0001-81", "05%", "R$ 1.234,50",
                          "Travessa Padre Eutíquio 100", "Batista Campos", "Belém", "PA"}));
    QCOMPARE(lista().item(1).Parceiro, QStringLiteral("Ótica Visão"));
    QCOMPARE(lista().item(1).Percent, QStringLiteral("13%"));
    QCOMPARE(lista().item(1).Valor, QStringLiteral("R$ 80,00"));

    // In invoice mode the choice opens the invoice screen with the partner, not the detail page.
    clicaSeta(1);
    Tfrm8& frm8 = m_janela->screens().frm8();
    QCOMPARE(topo(), &frm8.LayInformaNota());
    QVERIFY(!area.contem(&frm4().LayParceiroDetail()));
    QCOMPARE(frm8.LayDigitarNota().lbNomeParceiro->text(), QStringLiteral("Ótica Visão"));
    QCOMPARE(m_janela->sessao().AmigoParceiro.CpfCnpj(), cnpjOtica);
    // Choosing a partner fills only its name on the typing page; the fields for the invoice's own
    // data must still be empty.
    for (QLabel* dado : {frm8.LayInformaNota().lbCnpjEmit, frm8.LayInformaNota().lbValorPago})
        QCOMPARE(dado->text(), QString());
    // The detail page is filled all the same.
    QCOMPARE(frm4().LayParceiroDetail().lbParceiro->text(), QStringLiteral("Ótica Visão"));

    // "Parceiros" browses: the same choice, by the keyboard this time, shows the detail page.
    area.HideLayoutEfeito(&frm8.LayInformaNota(), false);
    UiDriver::clica(frm4().LayParceiros().backButton());
    QTRY_COMPARE(topo(), &menu);
    QVERIFY(abreLista(menu.btParceiro));
    // The flag set by btInformarNota must be cleared by btParceiro, or the next choice would open
    // the invoice screen again.
    QVERIFY(!m_janela->sessao().flgInformarNota);
    PartnerListView* v = frm4().LayParceiros().lvView1;
    v->setFocus(Qt::TabFocusReason);
    // Return acts on the current row, so the row is set before the key is sent.
    v->setCurrentIndex(lista().index(1));
    QTest::keyClick(v, Qt::Key_Return);
    QVERIFY(UiDriver::aguardaSlides(area));
    QCOMPARE(topo(), &frm4().LayParceiroDetail());
    QCOMPARE(frm4().LayParceiroDetail().lbTituloParceiro()->text(), QStringLiteral("Ótica Visão"));
    QVERIFY(!area.contem(&frm8.LayInformaNota()));
}

void TestPartners::maisShowsThePublishedTextAndThenItsLocalCopy()
{
    // Windows-1252, as a text without a byte-order mark is read.
    publica(cnpjPadaria, TextFile::encode(textoPadaria.split(QLatin1Char('\n'))));
    entra();
    QVERIFY(abreLista(m_janela->LayInicial().btParceiro));
    // This reference belongs to the present window. After abreSemServidor() below replaces the
    // window it is no longer valid, which is why the last check asks screens() again.
    Tfrm7& frm7 = m_janela->screens().frm7();

    // No text published: the empty page, without a message.
    clicaSeta(1);
    QCOMPARE(frm4().LayParceiroDetail().lbTituloParceiro()->text(), QStringLiteral("Ótica Visão"));
    clicaMais();
    QCOMPARE(frm7.mTexto()->toPlainText(), QString());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    // Nothing arrived, so the next "Mais..." asks the server again and finds the text.
    publica(cnpjOtica, TextFile::encode({QStringLiteral("Óculos com 12,5% de desconto.")}));
    m_janela->paginas().HideLayoutEfeito(frm7.LayTexto(), false);
    clicaMais();
    QCOMPARE(frm7.mTexto()->toPlainText(), QStringLiteral("Óculos com 12,5% de desconto."));

    // Two pages lie over the list, the text and the detail page. Both are removed so that the
    // arrow of another row can be clicked.
    m_janela->paginas().HideLayoutEfeito(frm7.LayTexto(), false);
    m_janela->paginas().HideLayoutEfeito(&frm4().LayParceiroDetail(), false);
    // The company's card line file, had it logged in itself, shares the published text's name.
    const QStringList cartao{QStringLiteral("11222333000181;00000004712;Padaria             ;0;20261221;0930")};
    // Written before the text is fetched, so the checks below prove two things: this file is not
    // taken for the partner's text, and the fetched text, stored with the prefix parceiro_, does
    // not overwrite it.
    QVERIFY(TextFile::write(CaminhoLocal(cnpjPadaria + QStringLiteral(".txt")), cartao));
    clicaSeta(0);
    clicaMais();
    QCOMPARE(frm7.mTexto()->toPlainText(), textoPadaria);
    QVERIFY(QFile::exists(CaminhoLocal(QStringLiteral("parceiro_") + cnpjPadaria + QStringLiteral(".txt"))));
    QStringList cartaoDepois;
    QVERIFY(TextFile::read(CaminhoLocal(cnpjPadaria + QStringLiteral(".txt")), &cartaoDepois));
    QCOMPARE(cartaoDepois, cartao);
    // A changed text on the server is not fetched again while the local copy has content.
    publica(cnpjPadaria, "Texto novo\r\n");
    m_janela->paginas().HideLayoutEfeito(frm7.LayTexto(), false);
    clicaMais();
    QCOMPARE(frm7.mTexto()->toPlainText(), textoPadaria);

    // Without the back office the list of the last login and the local copy are still there.
    abreSemServidor();
    QVERIFY(abreLista(m_janela->LayInicial().btParceiro));
    clicaSeta(0);
    QCOMPARE(frm4().LayParceiroDetail().lbParceiro->text(), QStringLiteral("Padaria Pão Quente"));
    clicaMais();
    QCOMPARE(m_janela->screens().frm7().mTexto()->toPlainText(), textoPadaria);
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
}

// Creates the QApplication that the widgets and Style::install() need, then runs the slots. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPartners)
#include "test_partners.moc"
