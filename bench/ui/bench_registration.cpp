// Typing on the registration pages: the handling of every keystroke (the edit's own work, the
// page's enabling rules and the formatting of phone and postal code), typed into the real
// pages of a real main window; goal: each keystroke under 1 ms.
// Usage: bench_registration [ROUNDS]

#include "bench/ui/bench_window.h"
#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm2_contact_page.h"
#include "ui/enrolment/tfrm2_personal_page.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr double metaTeclaMs = 1.0;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    const int rodadas = rodadasPedidas(argc, argv, 20);
    BenchWindow bancada;
    if (!bancada.mostra())
        return 1;
    Tfrm1& janela = bancada.janela;
    Tfrm2& frm2 = janela.screens().frm2();
    janela.paginas().ShowLayoutEfeito(&frm2.LayCad1(), PageArea::wholeArea);
    janela.paginas().ShowLayoutEfeito(&frm2.LayCad2(), PageArea::wholeArea);

    const std::vector<std::pair<QLineEdit*, QString>> campos{
        {frm2.LayCad1().edtCpfCnpj, QStringLiteral("52998224725")},
        {frm2.LayCad1().edtNome, QStringLiteral("maria aparecida souza")},
        {frm2.LayCad2().edtFone, QStringLiteral("91987654321")},
        {frm2.LayCad2().edtEmail, QStringLiteral("maria@exemplo.com.br")},
        {frm2.LayCad2().edtCEP, QStringLiteral("66035000")},
        {frm2.LayCad2().edtNumero, QStringLiteral("455b")},
    };
    std::vector<double> tempos;
    QElapsedTimer relogio;
    for (int r = 0; r < rodadas; ++r) {
        for (const auto& [campo, texto] : campos) {
            campo->clear();
            for (const QChar c : texto) {
                relogio.start();
                QTest::keyClick(campo, c.toLatin1());
                tempos.push_back(relogio.nsecsElapsed() / 1e6);
            }
        }
    }
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    const double p99 = tempos[tempos.size() * 99 / 100];
#ifdef ZUMLET_SANITIZED
    std::printf("(sanitized build: figures are slower than a release build)\n");
#endif
    std::printf(
        "registration keystroke: %zu keys, median %.3f ms, p99 %.3f ms, max %.3f ms (goal: each under %.1f ms)\n",
        tempos.size(), mediana, p99, tempos.back(), metaTeclaMs);
    return 0;
}
