// The statements screen in the real window against the real back office behind the real FTP
// server: the summary and detail lines of the last 365 days, the statement of uses, a refusal.
#include "backoffice/ledger_refusals.h"
#include "exchange/transaction_result.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/hand_made_answer.h"
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/support/test_folder.h"
#include "tests/ui/admin_command.h"
#include "tests/ui/login_steps.h"
#include "tests/ui/ui_driver.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm6_detail_page.h"
#include "ui/services/tfrm6_summary_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/regional_settings.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString cpfMembro = QStringLiteral("11144477735");
const QString senhaMembro = QStringLiteral("zum2024");
// Long enough for one exchange with its nine polls of one second.
constexpr int esperaTrocaMs = 30000;

QString dia(int diasAtras)
{
    return QDate::currentDate().addDays(-diasAtras).toString(QStringLiteral("yyyyMMdd"));
}

QString diaMostrado(int diasAtras)
{
    return QDate::currentDate().addDays(-diasAtras).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hiddenEntryFollowsTheSetting_data();
    void hiddenEntryFollowsTheSetting();
    void statementOfThePeriodInTheWindow();
    void statementOfUses();
    void refusedStatementInPlainBox();
    void answerLinesAsTheyStand();
    void summaryFieldsAsDecimalNumbers();
    void failureWithoutTextSaysTryLater();

private:
    Settings configuracao(bool mostraOcultas = true) const;
    void entra(const Settings& settings);
    // "Demonstrativo" answered by `resposta`, played in the back office's place; returns once the
    // summary page shows, with the back office running again.
    void abreResumoCom(const QByteArray& resposta);
    QWidget* rotulo(MenuEntryRow* entrada, const char* nome)
    {
        return entrada->findChild<QWidget*>(QLatin1String(nome));
    }

    QTemporaryDir m_servidores;
    QString m_raiz;
    FtpServerProcess m_ftp;
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestStatements::initTestCase()
{
    // The program's start-up settings: Brazilian numbers whatever the machine's locale.
    RegionalSettings::install(*qApp);
    QVERIFY(m_servidores.isValid());
    m_raiz = m_servidores.filePath(QStringLiteral("ftp"));
    const QString banco = QStringLiteral("sqlite:") + m_servidores.filePath(QStringLiteral("membros.sqlite"));
    QVERIFY2(m_ftp.start(m_servidores.path(), m_raiz), qPrintable(m_ftp.errorString()));
    auto admin = [&banco](const QStringList& words, const QStringList& args) { return AdminFalha(banco, words, args); };
    QCOMPARE(admin({"member", "add"},
                   {"--cpfcnpj", cpfMembro, "--password", senhaMembro, "--name", "Maria Aparecida Souza", "--email",
                    "maria@exemplo.com.br", "--nascimento", "19800115", "--cep", "66010000", "--ddd", "91", "--fone",
                    "988887777"}),
             QString());
    // Four entries in the last 365 days, one before them.
    const QList<QStringList> lancamentos{{"credit", "1500", dia(40), "Crédito de boas-vindas"},
                                         {"bonus", "20", dia(30), "Bônus de aniversário"},
                                         {"use", "25.50", dia(20), "Utilização na Padaria Pão Quente"},
                                         {"use", "1", dia(10), "Taxa"},
                                         {"credit", "9.99", dia(400), "Antes do período"}};
    for (const QStringList& l : lancamentos)
        QCOMPARE(
            admin({"ledger", "add"},
                  {"--cpfcnpj", cpfMembro, "--kind", l[0], "--amount", l[1], "--day", l[2], "--description", l[3]}),
            QString());
    m_backOffice = std::make_unique<BackOfficeProcess>(m_raiz, banco);
    QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

void TestStatements::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    // A photo kept from an earlier login: the login then asks for none.
    QFile foto(m_pasta->filePath(cpfMembro + QStringLiteral(".png")));
    QVERIFY(foto.open(QIODevice::WriteOnly) && foto.write("\x89PNG") == 4);
    m_frmMsg = std::make_unique<TfrmMsg>();
}

void TestStatements::cleanup()
{
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
    // A test that stopped the back office and failed before starting it again.
    if (!m_backOffice->isRunning())
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

Settings TestStatements::configuracao(bool mostraOcultas) const
{
    Settings s;
    s.backoffice = {m_ftp.host(), m_ftp.port(), m_ftp.user(), m_ftp.password(), true, m_ftp.caFile()};
    s.clientId = QStringLiteral("12345678901");
    s.showHiddenEntries = mostraOcultas;
    return s;
}

void TestStatements::entra(const Settings& settings)
{
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg);
    QVERIFY(EntraPelaJanela(*m_janela, QStringLiteral("111.444.777-35"), senhaMembro));
}

void TestStatements::abreResumoCom(const QByteArray& resposta)
{
    QVERIFY(m_backOffice->stop());
    QFuture<bool> respondida = answerNextRequestWith(m_raiz, resposta);
    UiDriver::clica(rotulo(m_janela->LayInicial().btFinanceiro, "lbFinanceiro"));
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayDemonstrativo")), esperaTrocaMs);
    QVERIFY(respondida.result());
    QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
}

void TestStatements::hiddenEntryFollowsTheSetting_data()
{
    QTest::addColumn<bool>("mostraOcultas");
    QTest::newRow("show_hidden=false") << false;
    QTest::newRow("show_hidden=true") << true;
}

void TestStatements::hiddenEntryFollowsTheSetting()
{
    QFETCH(bool, mostraOcultas);
    Tfrm1 janela(configuracao(mostraOcultas), *m_frmMsg);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    MainMenuPage& menu = janela.LayInicial();
    for (MenuEntryRow* entrada : {menu.btFinanceiro, menu.btInformarNota, menu.btParceiro, menu.btPromocoes})
        QCOMPARE(entrada->isVisibleTo(&menu), mostraOcultas);
}

void TestStatements::statementOfThePeriodInTheWindow()
{
    entra(configuracao());
    PageArea& area = m_janela->paginas();
    MainMenuPage& menu = m_janela->LayInicial();
    UiDriver::clica(rotulo(menu.btFinanceiro, "lbFinanceiro"));
    QVERIFY2(area.contem(m_janela->screens().frm5().LayAguarde()), "the fetch runs behind the wait overlay");
    QVERIFY(!m_janela->TimerFtpX().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayDemonstrativo")), esperaTrocaMs);
    QVERIFY(m_janela->TimerFtpX().isActive());

    StatementSummaryPage& resumo = m_janela->screens().frm6().LayDemonstrativo();
    QCOMPARE(resumo.vCreditos->text(), QStringLiteral("1.500,00"));
    QCOMPARE(resumo.vBonus->text(), QStringLiteral("20,00"));
    QCOMPARE(resumo.vUtilizacoes->text(), QStringLiteral("26,50"));
    // The balance counts every entry up to the period's end, the one before it included.
    QCOMPARE(resumo.vSaldo->text(), QStringLiteral("1.503,49"));
    QCOMPARE(resumo.vDescontos->text(), QStringLiteral("0,00"));
    QVERIFY(!resumo.vBonus->isVisibleTo(&resumo) && !resumo.vUtilizacoes->isVisibleTo(&resumo));

    QVERIFY(UiDriver::aguardaSlides(area));
    UiDriver::clica(resumo.lbDetalhes);
    StatementDetailPage& detalhe = m_janela->screens().frm6().LayDetalhe();
    QCOMPARE(UiDriver::paginaNoTopo(area), &detalhe);
    QCOMPARE(detalhe.title()->text(), QStringLiteral("Detalhes"));
    QCOMPARE(detalhe.MyTitle->text(), QStringLiteral("Olá amigo Maria"));
    const QStringList esperadas{diaMostrado(40) + QStringLiteral(" Crédito de boas-vindas           1.500,00"),
                                diaMostrado(30) + QStringLiteral(" Bônus de aniversário                20,00"),
                                diaMostrado(20) + QStringLiteral(" Utilização na Padaria Pão Qu       -25,50"),
                                diaMostrado(10) + QStringLiteral(" Taxa                                -1,00")};
    QCOMPARE(detalhe.ListView1->count(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        QCOMPARE(detalhe.ListView1->item(i)->text(), esperadas[i]);
        // Credits and bonus are highlighted.
        QCOMPARE(detalhe.ListView1->item(i)->foreground().color(), i < 2 ? Style::statementHighlight() : Style::navy());
    }
    // The text box has the same lines and one empty line after them.
    QCOMPARE(detalhe.Memo1->toPlainText(), esperadas.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // The columns fit the window, the amounts whole, under the one greeting bar.
    QVERIFY(UiDriver::aguardaSlides(area));
    QVERIFY(detalhe.findChild<QWidget*>(QStringLiteral("ToolBarSaudacao"))->isVisible());
    for (const QString& linha : esperadas)
        QVERIFY2(QFontMetrics(detalhe.Memo1->font()).horizontalAdvance(linha)
                         + 2 * detalhe.Memo1->document()->documentMargin()
                     <= detalhe.Memo1->viewport()->width(),
                 qPrintable(linha));
    QVERIFY(!detalhe.Memo1->horizontalScrollBar()->isVisible());

    // Each "Voltar" removes its own page.
    UiDriver::clica(detalhe.backButton());
    QTRY_VERIFY(!area.contem(&detalhe));
    QCOMPARE(UiDriver::paginaNoTopo(area), &resumo);

    // A line longer than the columns scrolls sideways, with a bar in sight.
    QStringList extrato;
    QVERIFY(TextFile::read(CaminhoLocal(QStringLiteral("extrato.txt")), &extrato, nullptr));
    extrato << QStringLiteral("* 0") + esperadas.last() + QStringLiteral(" Observação que passa da largura");
    QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("extrato.txt")), extrato));
    QVERIFY(UiDriver::aguardaSlides(area));
    UiDriver::clica(resumo.lbDetalhes);
    QVERIFY(UiDriver::aguardaSlides(area));
    QScrollBar* barra = detalhe.Memo1->horizontalScrollBar();
    QVERIFY(barra->isVisible());
    QVERIFY(barra->maximum() > 0);
    UiDriver::clica(detalhe.backButton());
    QTRY_VERIFY(!area.contem(&detalhe));
    UiDriver::clica(resumo.backButton());
    QTRY_VERIFY(!area.contem(&resumo));
    QCOMPARE(UiDriver::paginaNoTopo(area), &menu);
}

void TestStatements::statementOfUses()
{
    entra(configuracao());
    PageArea& area = m_janela->paginas();
    UiDriver::clica(rotulo(m_janela->LayInicial().btFinanceiro, "lbFinanceiro"));
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayDemonstrativo")), esperaTrocaMs);
    QVERIFY(UiDriver::aguardaSlides(area));
    UiDriver::clica(m_janela->screens().frm6().LayDemonstrativo().btUtilizacoes);
    QTRY_VERIFY_WITH_TIMEOUT(UiDriver::pagina(area, QStringLiteral("LayDetalhe")), esperaTrocaMs);
    StatementDetailPage& detalhe = m_janela->screens().frm6().LayDetalhe();
    QCOMPARE(detalhe.title()->text(), QStringLiteral("Utilizações"));
    // Below the main menu's bar the page shows no greeting bar of its own.
    QVERIFY(UiDriver::aguardaSlides(area));
    QVERIFY(!detalhe.findChild<QWidget*>(QStringLiteral("ToolBarSaudacao"))->isVisible());
    QCOMPARE(detalhe.findChild<QWidget*>(QStringLiteral("ToolBarDetalhe"))->mapTo(m_janela.get(), QPoint()).y(),
             m_janela->LayInicial().myToolBar->mapTo(m_janela.get(), QPoint()).y() + Style::topBarHeight);
    const QStringList esperadas{diaMostrado(20) + QStringLiteral(" Utilização na Padaria Pão Qu       -25,50"),
                                diaMostrado(10) + QStringLiteral(" Taxa                                -1,00")};
    QCOMPARE(detalhe.ListView1->count(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        QCOMPARE(detalhe.ListView1->item(i)->text(), esperadas[i]);
    // No empty line after the statement of uses.
    QCOMPARE(detalhe.Memo1->toPlainText(), esperadas.join(QLatin1Char('\n')));
}

void TestStatements::refusedStatementInPlainBox()
{
    entra(configuracao());
    // The member record no longer matches the stored contact: the back office refuses.
    m_janela->sessao().Amigo.setEmail(QStringLiteral("outra@exemplo.com.br"));
    UiDriver::clica(rotulo(m_janela->LayInicial().btFinanceiro, "lbFinanceiro"));
    QMessageBox* caixa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((caixa = m_janela->findChild<QMessageBox*>(QStringLiteral("CaixaMensagem"))),
                             esperaTrocaMs);
    QCOMPARE(caixa->text(), LedgerRefusal::ContactMessage);
    QVERIFY(caixa->windowTitle().isEmpty());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayDemonstrativo")));
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayMsg")));
    caixa->accept();
}

void TestStatements::answerLinesAsTheyStand()
{
    entra(configuracao());
    // An answer ours never writes, played in the back office's place: a summary field of letters,
    // a detail line of "*" alone, one with another flag, lines not beginning with "*".
    const QByteArray resposta = "0000011144477735\r\n"
                                "R;150000;abc;300;-2550;1200\r\n"
                                "* 1Cr\xe9"
                                "dito da nota\r\n"
                                "*\r\n"
                                "*x2abc\r\n"
                                " * 1escondida\r\n"
                                "texto solto\r\n"
                                "* 0Utiliza\xe7\xe3o\r\n";
    abreResumoCom(resposta);
    PageArea& area = m_janela->paginas();
    StatementSummaryPage& resumo = m_janela->screens().frm6().LayDemonstrativo();
    QCOMPARE(resumo.vCreditos->text(), QStringLiteral("1.500,00"));
    QCOMPARE(resumo.vBonus->text(), QStringLiteral("0,00"));
    QCOMPARE(resumo.vUtilizacoes->text(), QStringLiteral("3,00"));
    QCOMPARE(resumo.vSaldo->text(), QStringLiteral("-25,50"));
    // The visible "Utilizações" row carries the discounts.
    QCOMPARE(resumo.vDescontos->text(), QStringLiteral("12,00"));

    QVERIFY(UiDriver::aguardaSlides(area));
    UiDriver::clica(resumo.lbDetalhes);
    StatementDetailPage& detalhe = m_janela->screens().frm6().LayDetalhe();
    const QStringList esperadas{QStringLiteral("Crédito da nota"), QString(), QStringLiteral("abc"),
                                QStringLiteral("Utilização")};
    QCOMPARE(detalhe.ListView1->count(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        QCOMPARE(detalhe.ListView1->item(i)->text(), esperadas[i]);
        QCOMPARE(detalhe.ListView1->item(i)->foreground().color(),
                 i == 0 ? Style::statementHighlight() : Style::navy());
    }
    QCOMPARE(detalhe.Memo1->toPlainText(), esperadas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// The summary fields read as decimal numbers of cents in the Brazilian form, as no back office
// of ours writes them: "," before the decimals, "." between thousands, rounded to the cent.
void TestStatements::summaryFieldsAsDecimalNumbers()
{
    entra(configuracao());
    abreResumoCom("0000011144477735\r\nR;150050,0;10,0;1.234,5;-2.550,5;150050.0\r\n");
    StatementSummaryPage& resumo = m_janela->screens().frm6().LayDemonstrativo();
    QCOMPARE(resumo.vCreditos->text(), QStringLiteral("1.500,50"));
    QCOMPARE(resumo.vBonus->text(), QStringLiteral("0,10"));
    QCOMPARE(resumo.vUtilizacoes->text(), QStringLiteral("12,35"));
    QCOMPARE(resumo.vSaldo->text(), QStringLiteral("-25,51"));
    // A "." where no thousands end makes no Brazilian number.
    QCOMPARE(resumo.vDescontos->text(), QStringLiteral("0,00"));
}

// A fetch that failed without a text of its own: "Tente mais tarde..." in the plain box, and no
// page opens.
void TestStatements::failureWithoutTextSaysTryLater()
{
    entra(configuracao());
    m_janela->screens().frm6().ConsultaExtratoTerminou(ResultadoTroca::falhou(QString()));
    QMessageBox* caixa = m_janela->findChild<QMessageBox*>(QStringLiteral("CaixaMensagem"));
    QVERIFY(caixa);
    QCOMPARE(caixa->text(), QStringLiteral("Tente mais tarde..."));
    QVERIFY(caixa->windowTitle().isEmpty());
    QVERIFY(!UiDriver::pagina(m_janela->paginas(), QStringLiteral("LayDemonstrativo")));
    caixa->accept();
}

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
