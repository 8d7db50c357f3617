#pragma once

#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Shows the main window and logs the member in through the login page, as the member does;
// true when the main menu opened logged in within `timeoutMs`.
inline bool EntraPelaJanela(Tfrm1& janela, const QString& documento, const QString& senha, int timeoutMs = 30000)
{
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela) || !UiDriver::aguardaSlides(janela.paginas()))
        return false;
    LoginPage& login = janela.LayLogin();
    UiDriver::digita(login.edtCpfCnpj, documento);
    UiDriver::digita(login.edtSenha, senha);
    UiDriver::clica(login.btEntrar);
    if (!QTest::qWaitFor([&] { return UiDriver::pagina(janela.paginas(), QStringLiteral("LayInicial")) != nullptr; },
                         timeoutMs))
        return false;
    return janela.sessao().flgLogado && UiDriver::aguardaSlides(janela.paginas());
}
