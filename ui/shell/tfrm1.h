#pragma once

#include "platform/settings_file.h"
#include "session/sessao.h"

#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <memory>

class BackOfficeLink;
struct ResultadoLogin;
class LoginPage;
class MainMenuPage;
class PageArea;
class Tfrm5;
class Tfrm7;
class TfrmMsg;
struct ScreenContext;

// The main window: the login page `LayLogin`, the main menu `LayInicial` and the page area in
// which every page of the program is shown. It owns the session values, the back-office FTP
// client `IdFtpX` and the other screen classes; closing it ends the program.
class Tfrm1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int intervaloFtpXMs = 30000;
    static constexpr int intervaloVerAppMs = 500;

    Tfrm1(const Settings& settings, TfrmMsg& frmMsg, QWidget* parent = nullptr);
    ~Tfrm1() override;

    void ShowLayoutEfeito(QWidget* aLay, int PosY);
    void HideLayoutEfeito(QWidget* aLay, bool Efeito);
    // Opens the main menu; also run after a login.
    void btMenuClick();

    Sessao& sessao() { return m_sessao; }
    BackOfficeLink& IdFtpX() { return *m_IdFtpX; }
    PageArea& paginas() { return *m_paginas; }
    QTimer& TimerFtpX() { return m_timerFtpX; }
    QTimer& TimerVerApp() { return m_timerVerApp; }
    LoginPage& LayLogin() { return *m_layLogin; }
    MainMenuPage& LayInicial() { return *m_layInicial; }
    // The screen classes made when the window is first shown (null before).
    Tfrm5* frm5() { return m_frm5.get(); }
    Tfrm7* frm7() { return m_frm7.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    ScreenContext contexto();
    void criaTelas();
    void conecta();

    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtCpfCnpjKeyDown();
    void edtSenhaKeyDown();
    void Image16Click();
    void btEntrarClick();
    void ConsultaAmigoTerminou(const ResultadoLogin& result);
    void lbContribuicaoClick();
    void lbInforClick();
    void lbPrivacidadeClick();
    void lbAvisosClick();
    void btSairClick();
    void TimerFtpXTimer();
    void mostraTexto(const QString& arquivo, const QString& titulo);

    const Settings m_settings;
    TfrmMsg& m_frmMsg;
    Sessao m_sessao;
    std::unique_ptr<BackOfficeLink> m_IdFtpX;
    QTimer m_timerFtpX;
    QTimer m_timerVerApp;
    PageArea* m_paginas;
    std::unique_ptr<LoginPage> m_layLogin;
    std::unique_ptr<MainMenuPage> m_layInicial;
    std::unique_ptr<Tfrm5> m_frm5;
    std::unique_ptr<Tfrm7> m_frm7;
    // Declared last: destroyed (and waited for) first, while everything its workers use exists.
    QThreadPool m_trabalhadores;
};
