#pragma once

class BackOfficeLink;
class PageArea;
class QThreadPool;
class QTimer;
class Tfrm5;
class TfrmMsg;
struct Sessao;
struct Settings;

// What the screen classes of the main window work with. Everything here is owned by the main
// window `Tfrm1` and lives until the program ends; the screens keep the references.
struct ScreenContext
{
    Sessao& sessao;
    const Settings& settings;
    BackOfficeLink& IdFtpX;         // the back-office FTP client
    PageArea& paginas;              // ShowLayoutEfeito / HideLayoutEfeito
    TfrmMsg& frmMsg;                // Mensagem
    Tfrm5& frm5;                    // ShowAguarde / HideAguarde
    QTimer& TimerFtpX;              // the keep-alive: stopped around every transaction
    QThreadPool& trabalhadores;     // worker threads, waited for when the main window goes
};
