#include "platform/platform_log.h"
#include "platform/settings_file.h"
#include "platform/working_folder.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/accessible_roles.h"
#include "ui/shell/regional_settings.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/tfrm_splash.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <memory>

#include <unistd.h>

int main(int argc, char* argv[])
{
    // The program takes no command line: the toolkit sees only the program's name.
    (void)argc;
    int argumentos = 1;
    // Qt WebEngine (the live broadcast) shares OpenGL contexts and refuses to run as root with
    // its sandbox on; users are not root, CI may be.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Each line is its message, as before the categories; a debug line starts with its category.
    qSetMessagePattern(QStringLiteral("%{if-debug}%{category}: %{endif}%{message}"));
    QApplication app(argumentos, argv);
    // The data folder's name, whatever the program file is called.
    QApplication::setApplicationName(QStringLiteral("ZumletTV"));
    // Ties the windows to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("br.org.zumlet.ZumletTV"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zumlet/emblema.svg")));
    Style::install(app);
    AccessibleRoles::install();
    RegionalSettings::install(app);

    const WorkingFolder place =
        WorkingFolder::choose(QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                              QString::fromLatin1(WorkingFolder::systemSettingsFile));
    QString erro;
    if (!place.enter(&erro)) {
        qCCritical(lcPlatform).noquote() << erro;
        return 1;
    }
    QStringList problemas;
    const Settings settings = SettingsFile::read(place.settingsFiles, &problemas);
    for (const QString& problema : problemas)
        qCWarning(lcPlatform).noquote() << problema;
    // A login would only answer "Erro desconhecido": say here what is missing, and where.
    if (const QString falta = SettingsFile::missingServer(settings, place.settingsFiles); !falta.isEmpty())
        qCWarning(lcPlatform).noquote() << falta;

    TfrmMsg frmMsg;
    std::unique_ptr<Tfrm1> frm1;
    auto* splash = new TFrmSplash([&] {
        if (!frm1)
            frm1 = std::make_unique<Tfrm1>(settings, frmMsg);
        return frm1.get();
    });
    splash->show();
    return app.exec();
}
