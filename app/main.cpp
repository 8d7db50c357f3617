#include "platform/settings_file.h"
#include "ui/shell/tfrm1.h"
#include "ui/shell/tfrm_msg.h"
#include "ui/shell/tfrm_splash.h"
#include "ui/shell/style.h"

#include <QApplication>
#include <QDebug>
#include <QDir>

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
    QApplication app(argumentos, argv);
    Style::install(app);

    QStringList problemas;
    const Settings settings =
        SettingsFile::read(QDir::current().filePath(QString::fromLatin1(SettingsFile::fileName)), &problemas);
    for (const QString& problema : problemas)
        qWarning().noquote() << SettingsFile::fileName << problema;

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
