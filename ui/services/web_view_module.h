#pragma once

#include <QString>
#include <QStringList>

class WebViewFactory;

// Finds and loads the web view module: first beside the program (the build tree, the tests, the
// demo), then in the folder where the package installs it. Loaded once per process.
class WebViewModule
{
public:
    static QStringList defaultFolders();

    explicit WebViewModule(QStringList folders = defaultFolders());

    // The module's view factory, loading the module on the first call; null when it cannot be
    // loaded, with `error` saying why.
    WebViewFactory* factory(QString* error) const;

private:
    QStringList m_folders;
};
