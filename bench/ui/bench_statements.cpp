// A long statement on the statements screen: from the answer file "extrato.txt" with 5 000
// detail lines (made by the back office's own statement maker from a SQLite ledger) to the
// details page painted in a real main window ("Detalhes" of the summary page), repeated;
// goal: within 150 ms.
// Usage: bench_statements [ROUNDS]

#include "backoffice/answer.h"
#include "backoffice/ledger_repository.h"
#include "backoffice/ledger_statement.h"
#include "backoffice/store.h"
#include "backoffice/store_transaction.h"
#include "backoffice/store_url.h"
#include "bench/ui/bench_window.h"
#include "exchange/exchange_channel.h"
#include "exchange/statement_transaction.h"
#include "tests/ui/ui_driver.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm6_detail_page.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/screens.h"
#include "ui/shell/style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int linhasDetalhe = 5000;
constexpr double metaMs = 150.0;
const QString documento = QStringLiteral("00011144477735");

// Tells whether a widget was painted since the last reset.
class Pintura : public QObject
{
public:
    explicit Pintura(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    bool pintado = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            pintado = true;
        return false;
    }
};

double ms(qint64 ns)
{
    return ns / 1e6;
}

// A year of entries of every kind, with descriptions of every length, through the back office's
// ledger; the answer it would put into the outbox is written as "extrato.txt".
bool escreveExtrato(const QString& pasta, QString* erro)
{
    StoreUrl url;
    if (!StoreUrl::parse(QStringLiteral("sqlite:") + pasta + QStringLiteral("/ledger.sqlite"), &url, erro))
        return false;
    const std::unique_ptr<Store> store = Store::open(url, erro);
    if (!store)
        return false;
    const QStringList descricoes{QStringLiteral("Nota Padaria Boa Massa"), QStringLiteral("Bônus de aniversário"),
                                 QStringLiteral("Utilização na Farmácia Saúde Já, Avenida Nazaré"),
                                 QStringLiteral("Taxa")};
    const LedgerEntry::Kind tipos[] = {LedgerEntry::Kind::Credit, LedgerEntry::Kind::Bonus, LedgerEntry::Kind::Use};
    const QDate fim = QDate::currentDate();
    try {
        StoreTransaction transacao(*store);
        LedgerRepository ledger(*store);
        for (int i = 0; i < linhasDetalhe; ++i)
            ledger.add({documento, tipos[i % 3], 1 + (i * 7919) % 2500000, fim.addDays(-(i % 360)),
                        descricoes[i % descricoes.size()]});
        transacao.commit();
        const QStringList linhas = LedgerStatement::full(*store, documento, fim.addDays(-365), fim);
        QFile arquivo(CaminhoLocal(ArquivoExtrato));
        const QByteArray bytes = Answer::accepted(documento, linhas).encode(QString());
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size()) {
            *erro = arquivo.errorString();
            return false;
        }
    } catch (const StoreError& e) {
        *erro = e.message;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    const int rodadas = rodadasPedidas(argc, argv, 20);
    BenchWindow bancada;
    QString erro;
    if (!bancada.pasta.isValid() || !escreveExtrato(bancada.pasta.path(), &erro)) {
        std::fprintf(stderr, "no statement file: %s\n", qPrintable(erro));
        return 1;
    }
    if (!bancada.mostra())
        return 1;
    Tfrm1& janela = bancada.janela;
    Tfrm6& frm6 = janela.screens().frm6();
    StatementDetailPage& detalhe = frm6.LayDetalhe();
    PageArea& area = janela.paginas();
    // The text box lies over the list: it is what the member sees of the details.
    Pintura texto(detalhe.Memo1->viewport());

    std::vector<double> preenchimentos;
    std::vector<double> pinturas;
    QElapsedTimer relogio;
    for (int r = 0; r < rodadas; ++r) {
        texto.pintado = false;
        relogio.start();
        frm6.lbGeralDebitosClick();
        preenchimentos.push_back(ms(relogio.nsecsElapsed()));
        while (!texto.pintado && relogio.elapsed() < 10000)
            QCoreApplication::processEvents();
        pinturas.push_back(ms(relogio.nsecsElapsed()));
        if (!texto.pintado || detalhe.ListView1->count() != linhasDetalhe) {
            std::fprintf(stderr, "the details page showed %d lines, not painted in time: %s\n",
                         detalhe.ListView1->count(), texto.pintado ? "no" : "yes");
            return 1;
        }
        area.HideLayoutEfeito(&detalhe, false);
        if (!UiDriver::aguardaSlides(area))
            return 1;
    }
    const double primeira = pinturas.front();
    const double primeiroPreenchimento = preenchimentos.front();
    std::sort(preenchimentos.begin(), preenchimentos.end());
    std::sort(pinturas.begin(), pinturas.end());
#ifdef ZUMLET_SANITIZED
    std::printf("(sanitized build: figures are slower than a release build)\n");
#endif
    std::printf("statement of %d detail lines, answer file to painted details page, %d rounds: "
                "first %.1f ms, median %.1f ms, max %.1f ms (goal: within %.0f ms); "
                "of it filling the list and the text box: first %.1f ms, median %.1f ms\n",
                linhasDetalhe, rodadas, primeira, pinturas[pinturas.size() / 2], pinturas.back(), metaMs,
                primeiroPreenchimento, preenchimentos[preenchimentos.size() / 2]);
    return 0;
}
