#pragma once

#include "ui/shell/screen_context.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class StatementDetailPage;
class StatementSummaryPage;
struct ResultadoTroca;

// Screen class of the statements: the summary page `LayDemonstrativo` and the details page
// `LayDetalhe`, filled from the statement files that ConsultaExtrato and ConsultaUtilizacoes
// keep in the working folder.
class Tfrm6 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm6(const ScreenContext& context);
    ~Tfrm6() override;

    // The main menu's "Demonstrativo": greets the member on the details page, then btExtratoClick.
    void MostraExtrato();
    // Fetches the statement of the last 365 days and shows the summary page.
    void btExtratoClick();
    // Fetches the statement of uses of the last 365 days and shows it on the details page.
    void btUtilizacoesClick();
    // Fills the details page from "extrato.txt" and shows it.
    void lbGeralDebitosClick();
    // What an accepted fetch shows: the summary read from "extrato.txt", and the statement of
    // uses from "extrato2.txt" on the details page.
    void MostraDemonstrativo();
    void MostraUtilizacoes();

    // The result step of btExtratoClick: a refusal or failure in a plain box ("Tente mais
    // tarde..." for one without a text), else the summary page.
    void ConsultaExtratoTerminou(const ResultadoTroca& result);

    StatementSummaryPage& LayDemonstrativo() { return *m_layDemonstrativo; }
    StatementDetailPage& LayDetalhe() { return *m_layDetalhe; }

private:
    void ConsultaUtilizacoesTerminou(const ResultadoTroca& result);
    bool LeResumoExtrato();
    void CarregaExtrato();
    void CarregaUtilizacoes();
    // Puts the detail lines of a statement file into the list and the text box.
    void carregaDetalhes(const QString& arquivo, bool linhaFinal);
    void defineNovoPeriodo();
    void SpeedButton1Click();
    void SpeedButton3Click();

    ScreenContext m_context;
    std::unique_ptr<StatementSummaryPage> m_layDemonstrativo;
    std::unique_ptr<StatementDetailPage> m_layDetalhe;
    QDateTime m_dtInicio;
    QDateTime m_dtFim;
};
