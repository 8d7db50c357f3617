#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>
#include <QString>

#include <memory>

class ExitConfirmation;
class PaymentNotice;
class QWidget;
class WaitOverlay;

// The three overlay pages of the main window: the wait overlay `LayAguarde`, the exit
// confirmation `LaySair` and the monthly-fee payment notice `LayAtencao`.
class Tfrm5 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm5(const ScreenContext& context);
    ~Tfrm5() override;

    // Covers the page area while a worker runs a transaction; the pages below take no input.
    // The overlay holds the keyboard while it is up and, when it goes, gives it back to the
    // control that had it (the one the member was moving to when leaving a field started it).
    void ShowAguarde();
    void HideAguarde();
    // "Deseja sair ?"
    void MostraSair();
    // The payment notice for `email`, below the main menu's bar.
    void MostraAtencao(const QString& email);

    // Delay between "Sim" and the closing of the main window, so the slide-out has run.
    static constexpr int atrasoSaidaMs = 500;

    QWidget* LayAguarde() const;
    QWidget* LaySair() const;
    QWidget* LayAtencao() const;

private:
    void btSimClick();
    void btNaoClick();
    void btOkClick();
    void SpeedButton2Click();

    ScreenContext m_context;
    std::unique_ptr<WaitOverlay> m_layAguarde;
    std::unique_ptr<ExitConfirmation> m_laySair;
    std::unique_ptr<PaymentNotice> m_layAtencao;
};
