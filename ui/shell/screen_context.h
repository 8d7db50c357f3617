#pragma once

#include "ui/shell/worker.h"

#include <QString>

#include <utility>

class BackOfficeLink;
class PageArea;
class QObject;
class QThreadPool;
struct ResultadoTroca;
class QTimer;
class QWidget;
class Tfrm5;
class TfrmMsg;
struct PlatformServices;
struct Sessao;
struct Settings;

// The screens every other screen shows over its pages: the message page and the overlays. The
// registry of the screens gives them, made on first use.
class ShellScreens
{
public:
    virtual TfrmMsg& frmMsg() = 0;
    virtual Tfrm5& frm5() = 0;

protected:
    ~ShellScreens() = default;
};

// What the screen classes of the main window work with. Everything here is owned by the main
// window `Tfrm1` and lives until the program ends; the screens keep the references.
struct ScreenContext
{
    Sessao& session;
    const Settings& settings;
    const PlatformServices& platform;
    BackOfficeLink& IdFtpX; // the back-office FTP client
    PageArea& pages;        // ShowLayoutEfeito / HideLayoutEfeito
    ShellScreens& screens;  // the message page and the overlays
    QWidget& mainWindow;    // Tfrm1: closing it ends the program
    QTimer& TimerFtpX;      // the keep-alive: stopped around every transaction
    QThreadPool& workers;   // worker threads, waited for when the main window goes

    void Mensagem(const QString& title, const QString& text) const;
    // "Ops!" with the text of a transaction that was not accepted, or the server-unreachable
    // text when it brought none.
    void MensagemDeRecusa(const ResultadoTroca& result) const;
    void ShowAguarde() const;
    void HideAguarde() const;

    // Runs `work` on a worker thread behind the wait overlay; on the user-interface thread the
    // overlay goes and `apply` gets the work's result. The result is dropped when `screen`, the
    // object that asked, is gone by then.
    template<typename Work, typename Apply>
    void runBehindOverlay(QObject* screen, Work work, Apply apply) const
    {
        ShowAguarde();
        RodaEmSegundoPlano(workers, screen, std::move(work),
                           [context = *this, apply = std::move(apply)](auto&&... result) mutable {
                               context.HideAguarde();
                               apply(std::forward<decltype(result)>(result)...);
                           });
    }

    // The steps around every transaction with the back office: the keep-alive stops, the work
    // runs behind the wait overlay, then the overlay goes, the keep-alive starts again and
    // `apply` gets the transaction's result, on the user-interface thread.
    template<typename Work, typename Apply>
    void runTransaction(QObject* screen, Work work, Apply apply) const
    {
        stopKeepAlive();
        runBehindOverlay(screen, std::move(work),
                         [context = *this, apply = std::move(apply)](auto&&... result) mutable {
                             context.startKeepAlive();
                             apply(std::forward<decltype(result)>(result)...);
                         });
    }

private:
    void stopKeepAlive() const;
    void startKeepAlive() const;
};
