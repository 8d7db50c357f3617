// The program's regional settings on a machine whose locale is C.UTF-8 (the test runs under
// LANG=LC_ALL=C.UTF-8): with the start-up settings of the program, amounts, dates and typed
// amounts are Brazilian, and Qt's own texts of the picture chooser and of an entry's menu are
// Portuguese.
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/support/test_folder.h"
#include "tests/ui/login_steps.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/partner_list_view.h"
#include "ui/member/partner_row_delegate.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_partner_detail_page.h"
#include "ui/member/tfrm4_partner_list_page.h"
#include "ui/member/tfrm4_profile_page.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_typed_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/shell/regional_settings.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

const QString cpfMembro = QStringLiteral("11144477735");

QStringList textosDe(const QMenu& menu)
{
    QStringList textos;
    for (const QAction* acao : menu.actions())
        if (!acao->isSeparator())
            textos << acao->text();
    return textos;
}

} // namespace

class TestRegionalSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void amountsAndDatesAreBrazilian();
    void typedAmountsAreReadTheBrazilianWay();
    void standardTextsArePortuguese();

private:
    PageArea& area() { return m_janela->paginas(); }
    void abreNotaDigitada();

    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestRegionalSettings::initTestCase()
{
    // The machine's own settings know nothing of Brazil.
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
    RegionalSettings::install(*qApp);
}

// The main menu offline, after a login on this machine, with one partner of the last login.
void TestRegionalSettings::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")),
                            {QStringLiteral("0000011144477735010400"),
                             QStringLiteral("@;11444777000161;Farmácia Saúde Já;10,0000;1234,5000;Rua A;Centro;"
                                            "Belém;PA")}));
    m_frmMsg = std::make_unique<TfrmMsg>();
    m_janela = MenuSemServidor(*m_frmMsg, cpfMembro);
    QVERIFY(m_janela);
}

void TestRegionalSettings::cleanup()
{
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

void TestRegionalSettings::abreNotaDigitada()
{
    Tfrm8& frm8 = m_janela->screens().frm8();
    frm8.ParceiroEscolhido(QStringLiteral("11.444.777/0001-61"), QStringLiteral("Farmácia Saúde Já"));
    QVERIFY(UiDriver::aguardaSlides(area()));
    UiDriver::clica(frm8.LayInformaNota().RectDigitar);
    QVERIFY(UiDriver::aguardaSlides(area()));
    QCOMPARE(UiDriver::paginaNoTopo(area()), &frm8.LayDigitarNota());
}

void TestRegionalSettings::amountsAndDatesAreBrazilian()
{
    // A partner's maximum: "." between thousands, "," before the cents.
    UiDriver::clica(m_janela->LayInicial().btParceiro->rotulo());
    QVERIFY(UiDriver::aguardaSlides(area()));
    Tfrm4& frm4 = m_janela->screens().frm4();
    PartnerListView* lista = frm4.LayParceiros().lvView1;
    const QModelIndex linha = lista->model()->index(0, 0);
    const QRect seta = PartnerRowDelegate::accessoryRect(lista->visualRect(linha), lista->layoutDirection());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, seta.center());
    QVERIFY(UiDriver::aguardaSlides(area()));
    QCOMPARE(UiDriver::paginaNoTopo(area()), &frm4.LayParceiroDetail());
    QCOMPARE(frm4.LayParceiroDetail().lbValor->text(), QStringLiteral("R$ 1.234,50"));

    // The invoice's amounts as they are typed, and its date, day first.
    abreNotaDigitada();
    InvoiceTypedPage& nota = m_janela->screens().frm8().LayDigitarNota();
    UiDriver::digita(nota.valorEmit, QStringLiteral("123456"));
    QCOMPARE(nota.valorEmit->text(), QStringLiteral("1.234,56"));
    QCOMPARE(nota.valorEmit->placeholderText(), QStringLiteral("0,00"));
    QCOMPARE(nota.dataEmit->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// Typed amounts are read with the separators they are shown with: a discount of 200,00 is more
// than a value of 100,00, and neither reads as nothing.
void TestRegionalSettings::typedAmountsAreReadTheBrazilianWay()
{
    abreNotaDigitada();
    InvoiceTypedPage& nota = m_janela->screens().frm8().LayDigitarNota();
    UiDriver::digita(nota.descontoEmit, QStringLiteral("20000"));
    UiDriver::digita(nota.valorEmit, QStringLiteral("10000"));
    QCOMPARE(nota.descontoEmit->text(), QStringLiteral("200,00"));
    QCOMPARE(nota.valorEmit->text(), QStringLiteral("100,00"));
    UiDriver::clica(nota.Rectangle11);
    QVERIFY(UiDriver::pagina(area(), QStringLiteral("LayMsg")));
    QCOMPARE(m_frmMsg->texto(), QStringLiteral("O desconto não pode ser maior que o valor nota."));
}

void TestRegionalSettings::standardTextsArePortuguese()
{
    // An entry's own menu.
    abreNotaDigitada();
    const std::unique_ptr<QMenu> menu(
        m_janela->screens().frm8().LayDigitarNota().valorEmit->createStandardContextMenu());
    QCOMPARE(textosDe(*menu),
             (QStringList{"&Desfazer\tCtrl+Z", "&Refazer\tCtrl+Y", "Recor&tar\tCtrl+X", "&Copiar\tCtrl+C",
                          "C&olar\tCtrl+V", "Excluir", "Selecionar tudo\tCtrl+A"}));

    // The profile's picture chooser.
    m_janela->sessao().flgLogado = true;
    Tfrm4& frm4 = m_janela->screens().frm4();
    frm4.MostraPerfil();
    QVERIFY(UiDriver::aguardaSlides(area()));
    UiDriver::clica(frm4.LayPerfil().btnFotos);
    QTRY_VERIFY(frm4.escolhaDeFoto());
    QFileDialog* escolha = frm4.escolhaDeFoto();
    const auto rotulo = [escolha](const char* nome) {
        return escolha->findChild<QLabel*>(QLatin1String(nome))->text();
    };
    QCOMPARE(rotulo("lookInLabel"), QStringLiteral("Procurar em:"));
    QCOMPARE(rotulo("fileNameLabel"), QStringLiteral("&Nome do arquivo:"));
    QCOMPARE(rotulo("fileTypeLabel"), QStringLiteral("Arquivos do tipo:"));
    QStringList botoes;
    for (const QPushButton* botao : escolha->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
        botoes << botao->text();
    botoes.sort();
    QCOMPARE(botoes, (QStringList{"&Abrir", "Cancelar"}));
    escolha->reject();
}

QTEST_MAIN(TestRegionalSettings)
#include "test_regional_settings.moc"
