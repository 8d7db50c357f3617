// Every caption whole in the real window: the buttons of the profile, the CPF / CNPJ choice,
// the invoice's date and time, the greeting of a long name and the confirmation page of a long
// e-mail address. No server takes part: the pages are shown as their screens show them.
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm2_personal_page.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/enrolment/tfrm7_confirmation_page.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_profile_page.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_typed_page.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// The rectangle of the pixels of `colour` in a picture of the widget, empty when there is none.
QRect pixelsDaCor(QWidget* widget, const QColor& colour)
{
    const QImage imagem = widget->grab().toImage();
    const qreal escala = imagem.devicePixelRatio();
    QRect achados;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 60)
                achados |= QRect(int(x / escala), int(y / escala), 1, 1);
        }
    return achados;
}

// A caption is whole when its pixels keep clear of the edges of the control that draws it.
void captionInteira(QWidget* widget, const QColor& colour, int margem)
{
    const QRect caption = pixelsDaCor(widget, colour);
    QVERIFY2(!caption.isEmpty(), qPrintable(widget->objectName()));
    QVERIFY2(widget->rect().adjusted(margem, margem, -margem, -margem).contains(caption),
             qPrintable(QStringLiteral("%1: caption %2,%3 %4x%5 in %6x%7")
                            .arg(widget->objectName())
                            .arg(caption.x())
                            .arg(caption.y())
                            .arg(caption.width())
                            .arg(caption.height())
                            .arg(widget->width())
                            .arg(widget->height())));
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void profileButtonsShowTheirWholeCaptions();
    void uncheckedRadioButtonDrawsItsIndicator();
    void invoiceDateAndTimeInTheEntriesFont();
    void longGreetingEndsElided();
    void longEmailKeepsTheConfirmationPageWidth();

private:
    PageArea& area() { return m_janela->paginas(); }

    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};

void TestCaptions::initTestCase()
{
    // As the program starts: the theme's font and the style sheet.
    Style::install(*qApp);
}

void TestCaptions::init()
{
    m_pasta = std::make_unique<TestFolder>();
    QVERIFY(m_pasta->isValid());
    m_frmMsg = std::make_unique<TfrmMsg>();
    Settings settings;
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    m_janela = std::make_unique<Tfrm1>(settings, *m_frmMsg);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    QVERIFY(UiDriver::aguardaSlides(area()));
}

void TestCaptions::cleanup()
{
    m_janela.reset();
    m_frmMsg.reset();
    m_pasta.reset();
}

void TestCaptions::profileButtonsShowTheirWholeCaptions()
{
    m_janela->sessao().flgLogado = true;
    Tfrm4& frm4 = m_janela->screens().frm4();
    frm4.MostraPerfil();
    QVERIFY(UiDriver::aguardaSlides(area()));
    ProfilePage& p = frm4.LayPerfil();
    // Khaki on navy, clear of the rounded corners.
    for (QPushButton* botao : {p.btnCamera, p.btnFotos, p.RecCarteirinha, p.btAlterar, p.btSenha})
        captionInteira(botao, Style::khaki(), 3);
}

void TestCaptions::uncheckedRadioButtonDrawsItsIndicator()
{
    m_janela->screens().frm2().MostraCadastro();
    QVERIFY(UiDriver::aguardaSlides(area()));
    PersonalDataPage& p1 = m_janela->screens().frm2().LayCad1();
    for (QRadioButton* escolha : {p1.rbCpf, p1.rbCnpj}) {
        QStyleOptionButton opcao;
        opcao.initFrom(escolha);
        const QRect indicador = escolha->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opcao, escolha);
        const QRect navy = pixelsDaCor(escolha, Style::navy());
        // The indicator's ring is navy around its whole square.
        QVERIFY2(navy.contains(indicador.adjusted(2, 2, -2, -2)), qPrintable(escolha->text()));
    }
    QVERIFY(!p1.rbCnpj->isChecked());
}

void TestCaptions::invoiceDateAndTimeInTheEntriesFont()
{
    Tfrm8& frm8 = m_janela->screens().frm8();
    frm8.ParceiroEscolhido(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Padaria Boa Massa"));
    QVERIFY(UiDriver::aguardaSlides(area()));
    UiDriver::clica(frm8.LayInformaNota().RectDigitar);
    QVERIFY(UiDriver::aguardaSlides(area()));
    InvoiceTypedPage& nota = frm8.LayDigitarNota();
    QCOMPARE(UiDriver::paginaNoTopo(area()), &nota);
    const QFontInfo entrada(nota.cnpjEmit->font());
    for (QAbstractSpinBox* dataHora :
         {static_cast<QAbstractSpinBox*>(nota.dataEmit), static_cast<QAbstractSpinBox*>(nota.horaEmit)}) {
        const QFontInfo fonte(dataHora->font());
        QCOMPARE(fonte.family(), entrada.family());
        QCOMPARE(fonte.pixelSize(), entrada.pixelSize());
        QVERIFY(QFontMetrics(dataHora->font()).horizontalAdvance(dataHora->text()) < dataHora->width());
    }
}

void TestCaptions::longGreetingEndsElided()
{
    // What a saved profile puts on the main menu's bar.
    m_janela->sessao().Amigo.setNome(QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA CAVALCANTI"));
    m_janela->sessao().flgLogado = true;
    m_janela->btMenuClick();
    QVERIFY(UiDriver::aguardaSlides(area()));
    MainMenuPage& menu = m_janela->LayInicial();
    menu.MyTitle->setText(QStringLiteral("Olá amigo ") + m_janela->sessao().Amigo.Nome());
    auto* emblema = menu.findChild<QLabel*>(QStringLiteral("imgLogoBarra"));
    QVERIFY(emblema);
    QVERIFY(!menu.MyTitle->geometry().intersects(emblema->geometry()));
    QVERIFY(menu.MyTitle->geometry().right() < menu.myToolBar->width());
    captionInteira(menu.MyTitle, Style::khaki(), 1);
    QCOMPARE(menu.MyTitle->text(), QStringLiteral("Olá amigo MARIA APARECIDA DOS SANTOS OLIVEIRA CAVALCANTI"));
}

void TestCaptions::longEmailKeepsTheConfirmationPageWidth()
{
    const QString email = QStringLiteral("maria.aparecida.dos.santos.oliveira.cavalcan@associacao-exemplo.org.br");
    QCOMPARE(email.size(), 70);
    m_janela->sessao().Amigo.setEmail(email);
    Tfrm7& frm7 = m_janela->screens().frm7();
    ConfirmationPage& c = *frm7.LayConfirmaTelefone();
    area().ShowLayoutEfeito(&c, PageArea::wholeArea);
    frm7.lbReenviarSMSClick();
    // No mail server here: the send fails and its message goes.
    QTRY_VERIFY(area().contem(m_frmMsg->LayMsg()));
    area().HideLayoutEfeito(m_frmMsg->LayMsg(), false);
    QVERIFY(UiDriver::aguardaSlides(area()));
    QCOMPARE(c.lbTelefone->text(), email);

    auto* rolagem = c.findChild<QScrollArea*>(QStringLiteral("ScrollConfirma"));
    QVERIFY(rolagem);
    QVERIFY(rolagem->widget()->width() <= rolagem->viewport()->width());
    QVERIFY(c.lbTelefone->width() <= 311);
    const QRect janela = m_janela->rect();
    for (QWidget* controle :
         {static_cast<QWidget*>(c.lbTelefone), static_cast<QWidget*>(c.lbReenviarSMS), static_cast<QWidget*>(c.edtNum1),
          static_cast<QWidget*>(c.edtNum4), static_cast<QWidget*>(c.btValidar)})
        QVERIFY2(janela.contains(QRect(controle->mapTo(m_janela.get(), QPoint()), controle->size())),
                 qPrintable(controle->objectName()));
    // "Reenviar E-mail" is drawn whole.
    captionInteira(c.lbReenviarSMS, Style::navy(), 0);
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
