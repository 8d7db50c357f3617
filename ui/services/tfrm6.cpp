/*
 * Asks the back office for the member's statement or usage records over the last 365 days and
 * shows the outcome on a summary page and a detail page. Each request runs through runTransaction,
 * and its completion handler either reports a refusal or goes on to a page. The pages are filled
 * from local files rather than from the transaction result, so the result only decides whether to
 * proceed. The detail page is shared: statement lines and usage lines replace each other in the
 * same list and memo, and whoever shows it must also set the title and greeting.
 */
#include "tfrm6.h"

#include "exchange/exchange_channel.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_summary_line.h"
#include "exchange/statement_transaction.h"
#include "exchange/text_file.h"
#include "session/sessao.h"
#include "ui/services/tfrm6_detail_page.h"
#include "ui/services/tfrm6_summary_page.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int diasDoPeriodo = 365;
constexpr int alturaItem = 40;
constexpr int larguraItem = 1000;

} // namespace

Tfrm6::Tfrm6(const ScreenContext& context)
    : m_context(context), m_layDemonstrativo(std::make_unique<StatementSummaryPage>()),
      m_layDetalhe(std::make_unique<StatementDetailPage>())
{
    // The two captions and the details label all lead to the same handler, so a click on any of
    // them opens the statement details.
    StatementSummaryPage& resumo = *m_layDemonstrativo;
    connect(resumo.backButton(), &QPushButton::clicked, this, &Tfrm6::SpeedButton1Click);
    connect(resumo.cliqueLabel3, &ClickFilter::clicked, this, &Tfrm6::lbGeralDebitosClick);
    connect(resumo.cliqueLbGeralDebitos, &ClickFilter::clicked, this, &Tfrm6::lbGeralDebitosClick);
    connect(resumo.cliqueLbDetalhes, &ClickFilter::clicked, this, &Tfrm6::lbGeralDebitosClick);
    connect(resumo.btUtilizacoes, &QPushButton::clicked, this, &Tfrm6::btUtilizacoesClick);
    connect(m_layDetalhe->backButton(), &QPushButton::clicked, this, &Tfrm6::SpeedButton3Click);
}

// Defaulted here, where both page types are complete, as unique_ptr needs in order to delete them.
Tfrm6::~Tfrm6() = default;

void Tfrm6::defineNovoPeriodo()
{
    // The start is derived from the end, so both carry the same time of day. The span is a fixed
    // count of days, not a calendar year: an end on 10 March of a leap year gives a start on 11
    // March of the year before.
    m_dtFim = QDateTime::currentDateTime();
    m_dtInicio = m_dtFim.addDays(-diasDoPeriodo);
}

void Tfrm6::MostraExtrato()
{
    // The greeting belongs to the detail page, though the summary is what opens first; it is set
    // here so that it is ready when the details are opened.
    m_layDetalhe->MyTitle->setText(QStringLiteral("Olá amigo ") + PrimeiroNome(m_context.session.Amigo.Nome()));
    btExtratoClick();
}

void Tfrm6::btExtratoClick()
{
    defineNovoPeriodo();
    BackOfficeLink& link = m_context.IdFtpX;
    // The request is copied into the work lambda and so does not depend on this local, while the
    // link is captured by reference and must outlive the transaction.
    const PedidoExtrato pedido = PedidoExtrato::para(m_context.session.Amigo, m_dtInicio, m_dtFim);
    m_context.runTransaction(
        this, [&link, pedido] { return ConsultaExtrato(link, pedido); },
        [this](const ResultadoTroca& result) { ConsultaExtratoTerminou(result); });
}

void Tfrm6::ConsultaExtratoTerminou(const ResultadoTroca& result)
{
    if (result.estado != ResultadoTroca::Estado::Aceita) {
        // A plain box without a title, as the statement's refusal has always been shown.
        auto* caixa =
            new QMessageBox(QMessageBox::NoIcon, QString(),
                            result.mensagem.isEmpty() ? QStringLiteral("Tente mais tarde...") : result.mensagem,
                            QMessageBox::Ok, &m_context.mainWindow);
        caixa->setObjectName(QStringLiteral("CaixaMensagem"));
        // open() returns at once, so the box has to live on the heap and delete itself when
        // closed.
        caixa->setAttribute(Qt::WA_DeleteOnClose);
        caixa->open();
        return;
    }
    MostraDemonstrativo();
}

void Tfrm6::MostraDemonstrativo()
{
    // Without a readable statement file the summary is not shown.
    if (LeResumoExtrato())
        m_context.pages.ShowLayoutEfeito(m_layDemonstrativo.get(), PageArea::belowMenuBar);
}

bool Tfrm6::LeResumoExtrato()
{
    const QString arquivo = CaminhoLocal(ArquivoExtrato);
    // A missing file ends quietly, whereas one that exists but cannot be read gives a message.
    if (!QFileInfo::exists(arquivo))
        return false;
    QStringList linhas;
    QString erro;
    if (!TextFile::read(arquivo, &linhas, &erro)) {
        m_context.Mensagem(QStringLiteral("Ops!"), erro);
        return false;
    }
    // A field that is not a number of cents shows as 0,00; the reason is of no use to the member.
    StatementSummaryLine resumo;
    QString motivo;
    // The totals are taken from the file's second line. For a shorter file value(1) gives an empty
    // string, where at(1) would be out of range.
    StatementSummaryLine::read(linhas.value(1), &resumo, &motivo);
    StatementSummaryPage& pagina = *m_layDemonstrativo;
    pagina.vCreditos->setText(StatementDetailLine::amount(resumo.creditos));
    pagina.vBonus->setText(StatementDetailLine::amount(resumo.bonus));
    pagina.vUtilizacoes->setText(StatementDetailLine::amount(resumo.utilizacoes));
    pagina.vSaldo->setText(StatementDetailLine::amount(resumo.saldo));
    pagina.vDescontos->setText(StatementDetailLine::amount(resumo.descontos));
    return true;
}

// Works from the statement file already on disk, without a new request.
void Tfrm6::lbGeralDebitosClick()
{
    m_layDetalhe->ImageView->setVisible(false);
    CarregaExtrato();
    m_layDetalhe->title()->setText(QStringLiteral("Detalhes"));
    m_layDetalhe->mostraSaudacao(true);
    m_context.pages.ShowLayoutEfeito(m_layDetalhe.get(), PageArea::wholeArea);
}

void Tfrm6::CarregaExtrato()
{
    carregaDetalhes(ArquivoExtrato, true);
}

void Tfrm6::CarregaUtilizacoes()
{
    carregaDetalhes(ArquivoUtilizacoes, false);
}

// Fills the list and the memo with the same lines. The list is cleared only once the file has been
// read, so a missing or unreadable file leaves the earlier content in place.
void Tfrm6::carregaDetalhes(const QString& arquivo, bool linhaFinal)
{
    const QString caminho = CaminhoLocal(arquivo);
    if (!QFileInfo::exists(caminho))
        return;
    QStringList linhas;
    QString erro;
    if (!TextFile::read(caminho, &linhas, &erro)) {
        m_context.Mensagem(QStringLiteral("Ops!"), erro);
        return;
    }
    QListWidget* lista = m_layDetalhe->ListView1;
    lista->clear();
    // Repainting is held back during the fill; a return added before it is switched on again would
    // leave the list frozen.
    lista->setUpdatesEnabled(false);
    QStringList texto;
    for (const QString& linha : linhas) {
        StatementDetailLine detalhe;
        QString motivo;
        // A line that does not parse is left out of both the list and the memo, and the rest still
        // load.
        if (!StatementDetailLine::read(linha, &detalhe, &motivo))
            continue;
        texto << detalhe.text;
        // Made whole before it joins the list: an item inside the list looks itself up among
        // all the others at every change, which makes a long statement slow to fill.
        auto* item = new QListWidgetItem(detalhe.text);
        item->setSizeHint(QSize(larguraItem, alturaItem));
        item->setForeground(detalhe.highlighted ? Style::statementHighlight() : Style::navy());
        lista->addItem(item);
    }
    // The extra empty entry makes the joined text end in a line break: "A" and "B" become "A\nB\n"
    // instead of "A\nB".
    if (linhaFinal)
        texto << QString();
    m_layDetalhe->Memo1->setPlainText(texto.join(QLatin1Char('\n')));
    lista->setUpdatesEnabled(true);
}

void Tfrm6::btUtilizacoesClick()
{
    // The period is renewed here too, so this request does not depend on the statement having been
    // asked for first.
    defineNovoPeriodo();
    BackOfficeLink& link = m_context.IdFtpX;
    const PedidoExtrato pedido = PedidoExtrato::para(m_context.session.Amigo, m_dtInicio, m_dtFim);
    m_context.runTransaction(
        this, [&link, pedido] { return ConsultaUtilizacoes(link, pedido); },
        [this](const ResultadoTroca& result) { ConsultaUtilizacoesTerminou(result); });
}

void Tfrm6::ConsultaUtilizacoesTerminou(const ResultadoTroca& result)
{
    if (result.estado != ResultadoTroca::Estado::Aceita) {
        m_context.MensagemDeRecusa(result);
        return;
    }
    MostraUtilizacoes();
}

// Reuses the detail page, so it sets everything that lbGeralDebitosClick sets differently: the
// title, the greeting, which is off here, and the area, which leaves the menu bar uncovered.
void Tfrm6::MostraUtilizacoes()
{
    m_layDetalhe->ImageView->setVisible(false);
    CarregaUtilizacoes();
    m_layDetalhe->title()->setText(QStringLiteral("Utilizações"));
    m_layDetalhe->mostraSaudacao(false);
    m_context.pages.ShowLayoutEfeito(m_layDetalhe.get(), PageArea::belowMenuBar);
}

void Tfrm6::SpeedButton1Click()
{
    m_context.pages.HideLayoutEfeito(m_layDemonstrativo.get(), true);
}

void Tfrm6::SpeedButton3Click()
{
    m_context.pages.HideLayoutEfeito(m_layDetalhe.get(), true);
}
