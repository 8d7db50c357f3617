// The program's side of bench_ui's memory figure: a real login through the login page, then the
// idle main menu; prints its resident memory in kB. Linked as bench_ui_floor is, to ZumletTV's
// targets alone (no Qt Test, no test support), so that the two processes differ only in what
// the program does.
// Usage: bench_ui_menu HOST PORT USER PASSWORD CA-FILE CPF MEMBER-PASSWORD
// Run by bench_ui; prints nothing of interest on its own.

#include "bench/ui/program_start.h"
#include "exchange/exchange_channel.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/page_area.h"
#include "ui/shell/regional_settings.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Types `text` into `edit` a key at a time, as a member would.
void digita(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
    }
}

// Whether every page of `area` has ended its slide.
bool paginasParadas(PageArea& area)
{
    const auto pages = area.LayPrincipal()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* page : pages)
        if (page->isVisible() && page->x() != 0)
            return false;
    return true;
}

bool menuAberto(PageArea& area)
{
    auto* menu = area.LayPrincipal()->findChild<QWidget*>(QStringLiteral("LayInicial"), Qt::FindDirectChildrenOnly);
    return menu && menu->isVisible() && paginasParadas(area);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    RegionalSettings::install(app);
    if (argc < 8)
        return 2;
    QTemporaryDir pasta;
    if (!pasta.isValid() || !QDir::setCurrent(pasta.path()))
        return 1;
    Settings settings;
    settings.backoffice.host = QString::fromLocal8Bit(argv[1]);
    settings.backoffice.port = QByteArray(argv[2]).toInt();
    settings.backoffice.user = QString::fromLocal8Bit(argv[3]);
    settings.backoffice.password = QString::fromLocal8Bit(argv[4]);
    settings.backoffice.caFile = QString::fromLocal8Bit(argv[5]);
    settings.clientId = QStringLiteral("12345678901");
    TfrmMsg frmMsg;
    Tfrm1 janela(settings, frmMsg);
    janela.show();
    if (!esperaExposta(janela) || !esperaAte([&] { return paginasParadas(janela.paginas()); }, 5000))
        return 1;
    digita(janela.LayLogin().edtCpfCnpj, QString::fromLocal8Bit(argv[6]));
    digita(janela.LayLogin().edtSenha, QString::fromLocal8Bit(argv[7]));
    janela.LayLogin().btEntrar->click();
    if (!esperaAte([&] { return menuAberto(janela.paginas()); }, 60000))
        return 1;
    if (!esperaAte([] { return QFile::exists(CaminhoLocal(QStringLiteral("infotv.txt"))); }, 30000))
        return 1;
    return imprimeResidenteAposOcio();
}
