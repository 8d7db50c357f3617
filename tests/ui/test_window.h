#pragma once

#include "platform/settings_file.h"
#include "tests/support/test_folder.h"
#include "ui/shell/platform_services.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm_msg.h"

#include <QString>

#include <memory>

class PageArea;
class QPushButton;

// The main window of a screen test, the way the program makes it: the test's init() calls
// init() (a fresh working folder as the current directory, a message box), a test function
// opens the window on its site's settings, and the test's cleanup() calls cleanup().
class TestWindow
{
public:
    // What open() waits for after showing the window.
    enum class Espera { Exposta, Assentada }; // exposed; exposed and its first page settled

    // A fresh working folder and message box; false when the folder could not be made.
    bool init();
    // The window, the message box and the folder go, in that order.
    void cleanup();

    // Makes the main window on `settings` and shows it; true when it got as far as `espera`.
    bool open(const Settings& settings, const PlatformServices& platform = PlatformServices(),
              Espera espera = Espera::Assentada);
    // Opens the window and logs the member in through the login page, as the member does;
    // true when the main menu opened logged in within `timeoutMs`.
    bool openLoggedIn(const Settings& settings, const QString& documento, const QString& senha, int timeoutMs = 30000);
    // The main menu offline, with the hidden entries shown, as after an earlier login on this
    // machine (its card line file is written into the working folder) when the back office
    // cannot be reached; true when the menu opened.
    bool openOfflineMenu(const QString& cpf);
    // The main menu of the shown window as after a login of `cpf` (its card line file is written
    // into the working folder), with every entry enabled; true when its slide ended.
    bool showLoggedInMenu(const QString& cpf);
    // Types the document and password into the login page of the shown window and presses
    // "Entrar"; true when the main menu opened after an accepted login.
    bool login(const QString& cpf, const QString& senha, int timeoutMs = 30000);
    // Presses `botao` and waits until the message page is shown with the wait overlay gone;
    // the message as "title / text", or "(no message)". The message page then closes, or stays
    // on top with `Mensagem::Fica`.
    enum class Mensagem { Fecha, Fica };
    QString mensagemDepoisDe(QPushButton* botao, Mensagem depois = Mensagem::Fecha);
    // Closes the window (the folder and message box stay).
    void close() { m_janela.reset(); }

    bool isOpen() const { return m_janela != nullptr; }
    Tfrm1& janela() const { return *m_janela; }
    PageArea& paginas() const;
    TfrmMsg& frmMsg() const { return *m_frmMsg; }
    TestFolder& pasta() const { return *m_pasta; }

private:
    void digitaLogin(const QString& documento, const QString& senha);

    std::unique_ptr<TestFolder> m_pasta;
    std::unique_ptr<TfrmMsg> m_frmMsg;
    std::unique_ptr<Tfrm1> m_janela;
};
