#pragma once

#include "platform/settings_file.h"
#include "tests/support/test_folder.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm_msg.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>

// The real main window of a screen benchmark, in a working folder of its own, without servers.
struct BenchWindow
{
    TestFolder pasta;
    TfrmMsg frmMsg;
    Tfrm1 janela{Settings{}, frmMsg};

    // Shows the window; false when it never came on screen.
    bool mostra()
    {
        janela.show();
        return QTest::qWaitForWindowExposed(&janela);
    }
};

// The rounds a benchmark repeats: its first argument, else `padrao`.
inline int rodadasPedidas(int argc, char** argv, int padrao)
{
    return argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : padrao;
}
