#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ActivityIndicator;
class DimmedPage;
class PageArea;
class QLabel;
class QWidget;
class TfrmMsg;

// The three overlay pages of the main window: the wait overlay `LayAguarde`, the exit
// confirmation `LaySair` and the monthly-fee payment notice `LayAtencao`.
class Tfrm5 : public QObject
{
    Q_OBJECT
public:
    // `janelaPrincipal` is closed by "Sim"; `enderecoPagamento` is the payment page's address.
    Tfrm5(PageArea& paginas, QWidget& janelaPrincipal, TfrmMsg& frmMsg, const QString& enderecoPagamento);
    ~Tfrm5() override;

    // Covers the page area while a worker runs a transaction; the pages below take no input.
    void ShowAguarde();
    void HideAguarde();
    // "Deseja sair ?"
    void MostraSair();
    // The payment notice for `email`, 50 pixels below the top so the menu bar stays visible.
    void MostraAtencao(const QString& email);

    // Delay between "Sim" and the closing of the main window, so the slide-out has run.
    static constexpr int atrasoSaidaMs = 500;

    QWidget* LayAguarde() const;
    QWidget* LaySair() const;
    QWidget* LayAtencao() const;

private:
    void criaAguarde();
    void criaSair();
    void criaAtencao();
    void btSimClick();
    void btNaoClick();
    void btOkClick();
    void SpeedButton2Click();

    PageArea& m_paginas;
    QPointer<QWidget> m_janelaPrincipal;
    TfrmMsg& m_frmMsg;
    QString m_enderecoPagamento;
    std::unique_ptr<DimmedPage> m_layAguarde;
    std::unique_ptr<DimmedPage> m_laySair;
    std::unique_ptr<DimmedPage> m_layAtencao;
    ActivityIndicator* m_aniIndicator1 = nullptr;
    QLabel* m_lbEmail = nullptr;
};
