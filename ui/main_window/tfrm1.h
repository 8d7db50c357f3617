#pragma once

#include "platform/settings_file.h"
#include "rules/document_entry.h"
#include "session/sessao.h"
#include "ui/main_window/screens.h"
#include "ui/shell/platform_services.h"
#include "ui/shell/screen_context.h"

#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <memory>

class BackOfficeLink;
class FtpClient;
struct ResultadoLogin;
struct VersionCheck;
class LoginPage;
class MainMenuPage;
class MenuEntryRow;
class PageArea;
class TfrmMsg;

// The main window: the login page `LayLogin`, the main menu `LayInicial` and the page area in
// which every page of the program is shown. It owns the session values, the back-office FTP
// client `IdFtpX`, the screen context and the registry of the other screen classes, gives its
// two pages their behaviour and routes the menu's entries to the screens; closing it ends the
// program.
class Tfrm1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int intervaloFtpXMs = 30000;
    static constexpr int intervaloVerAppMs = 500;

    // `platform`: the platform services the screens call (a test may take one away).
    Tfrm1(const Settings& settings, TfrmMsg& frmMsg, const PlatformServices& platform = PlatformServices());
    ~Tfrm1() override;

    void ShowLayoutEfeito(QWidget* aLay, int PosY);
    void HideLayoutEfeito(QWidget* aLay, bool Efeito);
    // Opens the main menu; also run after a login.
    void btMenuClick();
    // What the main window does with other screens' outcomes (the registry connects them).
    // A new member is not logged in: the main menu opens as for anyone not logged in.
    void CadastroConcluido();
    // The main menu greets the member by the name just changed.
    void PerfilAlterado(const QString& nome);
    // After the contact mail the main menu opens again.
    void ContatoEnviado();

    Sessao& sessao() { return m_sessao; }
    BackOfficeLink& IdFtpX() { return *m_IdFtpX; }
    PageArea& paginas() { return *m_paginas; }
    QTimer& TimerFtpX() { return m_timerFtpX; }
    QTimer& TimerVerApp() { return m_timerVerApp; }
    LoginPage& LayLogin() { return *m_layLogin; }
    MainMenuPage& LayInicial() { return *m_layInicial; }
    Screens& screens() { return m_screens; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void conecta();
    DocumentKind documentKind() const;
    void LayLoginShow();

    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtCpfCnpjKeyDown();
    void edtSenhaKeyDown();
    void Image16Click();
    void btEntrarClick();
    void recCadTorcedorClick();
    void ConsultaAmigoTerminou(const ResultadoLogin& result);
    void lbEsqueceuSenhaClick();
    void lbPerfilClick();
    void lbFaleClick();
    void lbContribuicaoClick();
    void lbInforClick();
    void lbPrivacidadeClick();
    void lbAvisosClick();
    void lbFinanceiroClick();
    void lbCarteirinhaClick();
    void lbParceiroClick();
    void mostraParceiros(MenuEntryRow* entrada, bool informarNota);
    void lbZumletAoVivoClick();
    void btSairClick();
    void TimerFtpXTimer();
    void TimerVerAppTimer();
    void VerificaVersaoTerminou(const VersionCheck& check);
    void mostraTexto(const QString& arquivo, const QString& titulo);

    const Settings m_settings;
    const PlatformServices m_platform;
    TfrmMsg& m_frmMsg;
    Sessao m_sessao;
    std::unique_ptr<BackOfficeLink> m_IdFtpX;
    // The program-download client of the version check; stays connected between checks.
    std::unique_ptr<FtpClient> m_IdFTPapk;
    bool m_verificandoVersao = false;
    QTimer m_timerFtpX;
    QTimer m_timerVerApp;
    PageArea* m_paginas;
    std::unique_ptr<LoginPage> m_layLogin;
    std::unique_ptr<MainMenuPage> m_layInicial;
    const ScreenContext m_context;
    Screens m_screens;
    // Declared last: destroyed (and waited for) first, while everything its workers use exists.
    QThreadPool m_trabalhadores;
};
