// Opening the partner list of 10 000 partner lines, in the real window: from the click on the
// main menu's "Parceiros" (the file read, the list filled) to the list's first painted frame.
// Goal: within 100 ms. Beside it, for reference, the same names put into a QListWidget with its
// updates off (no file read, no page slide), which is the other way such a list could be filled.
// Usage: bench_partners [RUNS]

#include "bench/ui/first_paint.h"
#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/support/card_file.h"
#include "tests/support/test_folder.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/partner_list_view.h"
#include "ui/member/tfrm4.h"
#include "ui/member/tfrm4_partner_list_page.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/screens.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_main_menu_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double metaMs = 100.0;
constexpr int parceiros = 10000;

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QStringList arquivoDeParceiros()
{
    QStringList linhas{QStringLiteral("000001114447773501.4"), QStringLiteral("0;20261221;0930")};
    for (int i = 1; i <= parceiros; ++i)
        linhas << QStringLiteral("@;1122233300%1;Parceiro número %2;5,0000;150,0000;Rua das Flores %2;Centro;Belém;PA")
                      .arg(i % 10000, 4, 10, QLatin1Char('0'))
                      .arg(i);
    return linhas;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
#ifdef ZUMLET_SANITIZED
    std::printf("note: built with AddressSanitizer; times are inflated (use a build without it)\n");
#endif
    TestFolder pasta;
    const QStringList linhas = arquivoDeParceiros();
    const QString cpf = QStringLiteral("11144477735");
    if (!TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")), linhas)
        || !WriteCardFile(cpf, QStringLiteral("20261221"))) {
        std::fprintf(stderr, "cannot write the partner file\n");
        return 1;
    }

    // The window without a back office: the menu opens from the card line file.
    Settings settings;
    settings.backoffice.host = QStringLiteral("127.0.0.1");
    settings.backoffice.port = 1;
    settings.showHiddenEntries = true;
    TfrmMsg frmMsg;
    Tfrm1 janela(settings, frmMsg);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela) || !UiDriver::aguardaSlides(janela.paginas()))
        return 1;
    janela.sessao().Amigo.setCpfCnpj(cpf);
    janela.btMenuClick();
    if (!UiDriver::aguardaSlides(janela.paginas()))
        return 1;

    QElapsedTimer relogio;
    relogio.start();
    PartnerListPage& pagina = janela.screens().frm4().LayParceiros();
    auto* pintura = new PrimeiraPintura(pagina.lvView1->viewport(), relogio);
    MenuEntryRow* entrada = janela.LayInicial().btParceiro;
    std::vector<double> abrir, preencher;
    for (int i = 0; i < runs; ++i) {
        pintura->arma();
        const qint64 inicio = relogio.nsecsElapsed();
        UiDriver::clica(entrada->rotulo());
        const qint64 preenchida = relogio.nsecsElapsed();
        if (!QTest::qWaitFor([&] { return pintura->quando >= 0; }, 10000)
            || pagina.lvView1->model()->rowCount() != parceiros) {
            std::fprintf(stderr, "run %d: the list was not painted with %d rows\n", i + 1, parceiros);
            return 1;
        }
        abrir.push_back((pintura->quando - inicio) / 1e6);
        preencher.push_back((preenchida - inicio) / 1e6);
        UiDriver::clica(pagina.backButton());
        if (!UiDriver::aguardaSlides(janela.paginas()))
            return 1;
    }
    std::printf("partner list of %d lines, %d openings (offscreen), median:\n", parceiros, runs);
    std::printf("  click to first painted frame      %8.1f ms   goal <= %.0f ms  (worst %.1f ms)\n", mediana(abrir),
                metaMs, *std::max_element(abrir.begin(), abrir.end()));
    std::printf("  of which reading and filling      %8.1f ms\n", mediana(preencher));

    // Reference: the same names, already read, into a shown list widget with its updates off,
    // to its first painted frame.
    QStringList nomes;
    for (const QString& linha : linhas) {
        if (linha.startsWith(QLatin1Char('@')))
            nomes << linha.section(QLatin1Char(';'), 2, 2).trimmed();
    }
    QListWidget lista;
    lista.resize(440, 540);
    lista.show();
    if (!QTest::qWaitForWindowExposed(&lista))
        return 1;
    auto* pinturaLista = new PrimeiraPintura(lista.viewport(), relogio);
    std::vector<double> widget;
    for (int i = 0; i < runs; ++i) {
        lista.clear();
        QCoreApplication::processEvents();
        pinturaLista->arma();
        const qint64 inicio = relogio.nsecsElapsed();
        lista.setUpdatesEnabled(false);
        for (const QString& nome : std::as_const(nomes))
            lista.addItem(nome);
        lista.setUpdatesEnabled(true);
        if (!QTest::qWaitFor([&] { return pinturaLista->quando >= 0; }, 10000))
            return 1;
        widget.push_back((pinturaLista->quando - inicio) / 1e6);
    }
    std::printf("  reference: names already read into a QListWidget, updates off, to its first paint %8.1f ms\n",
                mediana(widget));
    return 0;
}
