#include "web_view_module.h"

#include "ui/services/web_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QStringList WebViewModule::defaultFolders()
{
    const QString programa = QCoreApplication::applicationDirPath();
    // The installed folder is given relative to the installed program, so that any prefix works.
    return {programa, QDir::cleanPath(programa + QLatin1Char('/') + QStringLiteral(ZUMLET_WEB_VIEW_DIR))};
}

WebViewModule::WebViewModule(QStringList folders) : m_folders(std::move(folders)) {}

WebViewFactory* WebViewModule::factory(QString* error) const
{
    const QString nome = QStringLiteral(ZUMLET_WEB_VIEW_FILE);
    for (const QString& pasta : m_folders) {
        const QString arquivo = QDir(pasta).filePath(nome);
        if (!QFileInfo(arquivo).isFile())
            continue;
        // The loader keeps the module loaded after it goes; the instance is the same every time.
        QPluginLoader loader(arquivo);
        if (auto* fabrica = qobject_cast<WebViewFactory*>(loader.instance()))
            return fabrica;
        *error = loader.isLoaded()
            ? QStringLiteral("o módulo %1 não é um visualizador de páginas").arg(arquivo)
            : QStringLiteral("o módulo %1 não pôde ser carregado (%2)").arg(arquivo, loader.errorString());
        return nullptr;
    }
    *error = QStringLiteral("o módulo %1 não foi encontrado em %2").arg(nome, m_folders.join(QStringLiteral(", ")));
    return nullptr;
}
