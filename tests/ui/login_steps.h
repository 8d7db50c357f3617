#pragma once

#include "exchange/exchange_channel.h"
#include "exchange/text_file.h"
#include "tests/ui/ui_driver.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm1_main_menu_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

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

// The main menu offline, with the hidden entries shown, as after an earlier login on this
// machine (its card line file is written into the working folder) when the back office cannot
// be reached; null when the menu did not open.
inline std::unique_ptr<Tfrm1> MenuSemServidor(TfrmMsg& frmMsg, const QString& cpf)
{
    if (!TextFile::write(
            CaminhoLocal(cpf + QStringLiteral(".txt")),
            {QStringLiteral("000") + cpf + QStringLiteral(";00000004711;Maria               ;0;20261221;0930")}))
        return nullptr;
    Settings s;
    s.backoffice.host = QStringLiteral("127.0.0.1");
    s.backoffice.port = 1;
    s.showHiddenEntries = true;
    auto janela = std::make_unique<Tfrm1>(s, frmMsg);
    janela->show();
    if (!QTest::qWaitForWindowExposed(janela.get()))
        return nullptr;
    janela->sessao().Amigo.setCpfCnpj(cpf);
    janela->btMenuClick();
    if (!UiDriver::aguardaSlides(janela->paginas())
        || UiDriver::paginaNoTopo(janela->paginas()) != &janela->LayInicial())
        return nullptr;
    return janela;
}
