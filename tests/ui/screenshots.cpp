// Renders every page of the program into PNG files, for a look at each of them:
//   zumlet_ui_screenshots OUTPUT_FOLDER
// It runs in a temporary working folder with a card line file, the published texts, a partner
// list and two statements, and shows the pages the way the program does, without servers; the
// main menu is shown as after a login.
#include "exchange/exchange_channel.h"
#include "exchange/partner_line.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_summary_line.h"
#include "exchange/text_file.h"
#include "tests/support/card_file.h"
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm2_contact_page.h"
#include "ui/enrolment/tfrm2_personal_page.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/enrolment/tfrm7_confirmation_page.h"
#include "ui/member/partner_list_view.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_partner_list_page.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm6_summary_page.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm8_qr_page.h"
#include "ui/services/tfrm8_thanks_page.h"
#include "ui/services/tfrm_update.h"
#include "ui/services/tfrm_update_offer.h"
#include "ui/services/tfrm_update_progress.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_splash.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// Draws `w` with its child widgets into `name`.png under `folder` and reports the result on
// standard output. A failure comes back as false instead of ending the run: main collects the
// results with `&=`, so one picture that cannot be written does not keep the later ones from being
// tried.
bool salva(QWidget* w, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // QPixmap::save picks the image format from the file suffix, so the ".png" added above also
    // decides what is written.
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The files a member's working folder holds after a login and two statements.
void preparaPasta(const QString& cpf)
{
    // main calls this between tela.init() and tela.open(), so the files are already in place when
    // the main window is made.
    WriteCardFile(cpf, QStringLiteral("20240315"));
    TextFile::write(CaminhoLocal(QStringLiteral("infotv.txt")),
                    {QStringLiteral("Bem-vindo à Zumlet TV!"), QString(),
                     QStringLiteral("A transmissão ao vivo acontece aos domingos, às 16 horas."),
                     QStringLiteral("Mantenha sua mensalidade em dia para aproveitar todas as funções.")});
    PartnerLine padaria{QStringLiteral("11222333000181"),
                        QStringLiteral("Padaria Boa Massa"),
                        50000,
                        500000,
                        QStringLiteral("Avenida Presidente Vargas, 100"),
                        QStringLiteral("Campina"),
                        QStringLiteral("Belém"),
                        QStringLiteral("PA")};
    PartnerLine farmacia{QStringLiteral("11444777000161"),
                         QStringLiteral("Farmácia Saúde Já"),
                         100000,
                         800000,
                         QStringLiteral("Rua dos Mundurucus, 2000"),
                         QStringLiteral("Batista Campos"),
                         QStringLiteral("Belém"),
                         QStringLiteral("PA")};
    TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")), {padaria.write(), farmacia.write()});

    // The statement days are counted back from today, so the pictures show recent entries whenever
    // the program runs; the files therefore differ from one day to the next.
    const QDate hoje = QDate::currentDate();
    // Builds one detail line of a statement. The amount is in centavos and carries its own sign
    // next to the `credito` flag: 1240 stands for a credit of 12,40 and -1850 for a use of 18,50.
    const auto linha = [](bool credito, const QDate& dia, const QString& texto, qint64 centavos) {
        return StatementDetailLine{credito, StatementDetailLine::columns(dia, texto, centavos)}.write();
    };
    StatementSummaryLine resumo;
    // These totals are typed in, not computed, and agree with the detail lines below: credits 1240
    // + 3475 = 4715, bonus 1000, use 1850, and a balance of 4715 + 1000 - 1850 = 3865. Whoever
    // changes a line must change the totals with it.
    resumo.creditos = 4715;
    resumo.bonus = 1000;
    resumo.utilizacoes = 1850;
    resumo.saldo = 3865;
    resumo.descontos = 1850;
    // The one use goes into both files: as the last and newest line of the full statement, and
    // alone in extrato2.txt.
    const QString uso = linha(false, hoje.addDays(-3), QStringLiteral("Utilização Farmácia Saúde Já"), -1850);
    TextFile::write(CaminhoLocal(QStringLiteral("extrato.txt")),
                    {QStringLiteral("00"), resumo.write(),
                     linha(true, hoje.addDays(-40), QStringLiteral("Nota Padaria Boa Massa"), 1240),
                     linha(true, hoje.addDays(-21), QStringLiteral("Nota Farmácia Saúde Já"), 3475),
                     linha(true, hoje.addDays(-10), QStringLiteral("Bônus de boas-vindas"), 1000), uso});
    TextFile::write(CaminhoLocal(QStringLiteral("extrato2.txt")), {uso});
}

} // namespace

int main(int argc, char* argv[])
{
    // QApplication takes the options meant for Qt itself, such as -platform, out of argc and argv.
    // It has to be made before argc is tested, so that only the program's own argument is counted.
    QApplication app(argc, argv);
    Style::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Made absolute before the working folder is prepared, so that a relative OUTPUT_FOLDER means
    // the folder the program was started in.
    const QString saida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(saida);
    TestWindow tela;
    if (!tela.init())
        return 1;
    const QString cpf = QStringLiteral("11144477735");
    preparaPasta(cpf);

    bool ok = true;
    {
        // The callable handed to the splash yields a null pointer, and the main window is opened
        // separately further down. The two pictures catch the splash about 400 ms and 1200 ms
        // after it is shown; qWait keeps the event loop running, so it goes on drawing in between.
        auto* splash = new TFrmSplash([] { return nullptr; });
        splash->show();
        QTest::qWait(400);
        ok &= salva(splash, saida, QStringLiteral("01_splash_inicio"));
        QTest::qWait(800);
        ok &= salva(splash, saida, QStringLiteral("02_splash"));
        splash->hide();
        delete splash;
    }

    Settings settings;
    // Port 1 on loopback is an address where no server is expected to answer, so an exchange that
    // a page starts fails on this machine instead of reaching a real back office.
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    settings.paymentUrl = QStringLiteral("https://pagamento.zumlet.org.br/");
    if (!tela.open(settings, PlatformServices(), TestWindow::Espera::Exposta))
        return 1;
    Tfrm1& w = tela.janela();
    TfrmMsg& frmMsg = tela.frmMsg();
    PageArea& area = w.paginas();
    Screens& telas = w.screens();
    // Shows a page the way `mostra` does, saves the window and takes the page away again.
    const auto pagina = [&](const QString& nome, const std::function<void()>& mostra) {
        mostra();
        // The picture is taken only after the slides have ended, or it would catch the page
        // halfway in.
        UiDriver::aguardaSlides(area);
        ok &= salva(&w, saida, nome);
        // Takes away whatever page is current at this point, so `mostra` must leave its own page
        // as the current one. Pages shown outside this helper stay up below the later ones until
        // they are hidden by name, as LayCad1 and LayCad2 are after picture 11.
        area.HideLayoutEfeito(area.LayoutAtual(), false);
    };
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("03_login"));

    LoginPage& login = w.LayLogin();
    // The fields are filled only for the picture; "Entrar" is never pressed. The logged-in state
    // is set by hand further down, with the same document number.
    UiDriver::digita(login.edtCpfCnpj, QStringLiteral("111.444.777-35"));
    UiDriver::digita(login.edtSenha, QStringLiteral("segredo"));
    ok &= salva(&w, saida, QStringLiteral("04_login_preenchido"));

    pagina(QStringLiteral("05_aguarde"), [&] { telas.frm5().ShowAguarde(); });
    pagina(QStringLiteral("06_mensagem"), [&] {
        frmMsg.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Servidor não acessível, funções limitadas..."));
    });
    pagina(QStringLiteral("07_recuperar_senha"), [&] { telas.frm3().MostraRecuperarSenha(); });

    // The registration, with the confirmation page of a long e-mail address.
    Tfrm2& cadastro = telas.frm2();
    cadastro.MostraCadastro();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("08_cadastro_dados"));
    area.ShowLayoutEfeito(&cadastro.LayCad2(), PageArea::wholeArea);
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("09_cadastro_contato"));
    // Set before the confirmation page is shown, and replaced by a short address once the
    // registration pictures are done.
    w.sessao().Amigo.setEmail(QStringLiteral("maria.aparecida.dos.santos.oliveira.cavalcanti@associacao-exemplo.org"));
    pagina(QStringLiteral("10_confirmar_email"), [&] {
        area.ShowLayoutEfeito(telas.frm7().LayConfirmaTelefone(), PageArea::wholeArea);
        telas.frm7().lbReenviarSMSClick();
        // Without a mail server the send fails; the page below its message is the one shown.
        ok &= QTest::qWaitFor([&] { return area.contem(frmMsg.LayMsg()); }, 5000);
        // The message has to go before `pagina` carries on: otherwise picture 10 would show the
        // message, and the helper would then take the message away and leave the confirmation page
        // up.
        area.HideLayoutEfeito(frmMsg.LayMsg(), false);
    });
    pagina(QStringLiteral("11_cadastro_senha"), [&] { cadastro.MostraSenha(); });
    area.HideLayoutEfeito(&cadastro.LayCad2(), false);
    area.HideLayoutEfeito(&cadastro.LayCad1(), false);

    Sessao& sessao = w.sessao();
    // Fills in by hand the member that a login would have supplied, under the document number the
    // card file was written for. The birth date is written year, month, day: 19850412 is 12 April
    // 1985.
    sessao.Amigo.setCpfCnpj(cpf);
    sessao.Amigo.setIdent(QStringLiteral("00000004711"));
    sessao.Amigo.setNome(QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"));
    sessao.Amigo.setEmail(QStringLiteral("maria@exemplo.com.br"));
    sessao.Amigo.setNascimento(QStringLiteral("19850412"));
    sessao.Amigo.setSexo(QStringLiteral("F"));
    sessao.Amigo.setDDD(QStringLiteral("91"));
    sessao.Amigo.setFone(QStringLiteral("987654321"));
    TCEP endereco;
    endereco.setCep(QStringLiteral("66010-000"));
    endereco.setLocalidade(QStringLiteral("Belém"));
    endereco.setUf(QStringLiteral("PA"));
    endereco.setBairro(QStringLiteral("Campina"));
    endereco.setNumero(QStringLiteral("100"));
    sessao.Amigo.setCEP(endereco);
    // Must be set before btMenuClick, which shows the menu for the current login state; picture 28
    // repeats the call with the flag cleared to get the offline menu.
    sessao.flgLogado = true;
    area.HideLayoutEfeito(&login, false);
    w.btMenuClick();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("12_menu"));

    pagina(QStringLiteral("13_mensalidade"),
           [&] { telas.frm5().MostraAtencao(QStringLiteral("maria@exemplo.com.br")); });
    pagina(QStringLiteral("14_informacoes"), [&] {
        telas.frm7().MostraTexto(CaminhoLocal(QStringLiteral("infotv.txt")), QStringLiteral("Informações"));
    });

    // The member area.
    Tfrm4& membro = telas.frm4();
    // The greeting as a saved profile leaves it.
    w.LayInicial().MyTitle->setText(QStringLiteral("Olá amigo ") + sessao.Amigo.Nome());
    pagina(QStringLiteral("15_perfil"), [&] { membro.MostraPerfil(); });
    pagina(QStringLiteral("16_carteirinha"), [&] { telas.frm3().RecCarteirinhaClick(); });
    pagina(QStringLiteral("17_trocar_senha"), [&] { telas.frm3().MostraCadSenha(); });
    sessao.flgInformarNota = false;
    membro.btParceirosClick();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("18_parceiros"));
    PartnerListView* lista = membro.LayParceiros().lvView1;
    // Emits the list's own signal in place of a mouse click. Rows count from zero, so this is the
    // second entry and relies on preparaPasta having written two partners.
    pagina(QStringLiteral("19_parceiro"), [&] { emit lista->accessoryClicked(lista->model()->index(1, 0)); });
    area.HideLayoutEfeito(&membro.LayParceiros(), false);
    pagina(QStringLiteral("20_fale_conosco"), [&] { membro.MostraFaleComAgente(); });

    // The services: statements and invoices.
    Tfrm6& extratos = telas.frm6();
    extratos.MostraDemonstrativo();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("21_demonstrativo"));
    pagina(QStringLiteral("22_detalhes"), [&] { extratos.lbGeralDebitosClick(); });
    area.HideLayoutEfeito(&extratos.LayDemonstrativo(), false);
    pagina(QStringLiteral("23_utilizacoes"), [&] { extratos.MostraUtilizacoes(); });
    Tfrm8& notas = telas.frm8();
    // Hands over the partner directly, without going through the list; the number is the formatted
    // form of the bakery's 11222333000181 in parceiros.txt.
    notas.ParceiroEscolhido(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Padaria Boa Massa"));
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("24_nota_qrcode"));
    notas.LayInformaNota().RectDigitar->click();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("25_nota_digitar"));
    // Removes only the typing page. LayInformaNota stays below it and under the thanks page of
    // picture 26, which is shown directly without any invoice being sent, and is then hidden by
    // name.
    area.HideLayoutEfeito(area.LayoutAtual(), false);
    pagina(QStringLiteral("26_nota_recebida"),
           [&] { area.ShowLayoutEfeito(&notas.LayNotaRecebida(), PageArea::wholeArea); });
    area.HideLayoutEfeito(&notas.LayInformaNota(), false);

    pagina(QStringLiteral("27_sair"), [&] { telas.frm5().MostraSair(); });
    // The exit question of picture 27 is never answered, so the login is ended by clearing the
    // flag here.
    sessao.flgLogado = false;
    w.btMenuClick();
    UiDriver::aguardaSlides(area);
    ok &= salva(&w, saida, QStringLiteral("28_menu_offline"));

    // The update window over the main window: the offer once its entrance has run, then the
    // download under way.
    TfrmUpdate& atualizacao = telas.frmUpdate();
    atualizacao.Oferece(QStringLiteral("1.5"), w.geometry());
    QTest::qWait(2500);
    ok &= salva(&atualizacao.janela(), saida, QStringLiteral("29_atualizacao"));
    UpdateProgress& progresso = atualizacao.progresso();
    progresso.lbApk->setText(QStringLiteral("Atualizando Zumlet TV"));
    progresso.show();
    // Both parts belong to the same update window, and the picture is of that whole window, so the
    // progress part must be raised above the offer to be seen.
    progresso.raise();
    // No download runs; the progress handler is called directly, first with 0 and then with 40
    // against 100, so the picture shows a state partway through. The wait after it gives the
    // window time to redraw.
    atualizacao.IdFTPapkWork(0, 100);
    atualizacao.IdFTPapkWork(40, 100);
    QTest::qWait(400);
    ok &= salva(&atualizacao.janela(), saida, QStringLiteral("30_atualizando"));

    // Zero means that each picture was written and that the expected message of picture 10
    // appeared in time; a missing argument has already ended the program with 2.
    return ok ? 0 : 1;
}
