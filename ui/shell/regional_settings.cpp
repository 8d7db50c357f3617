/*
 * Sets the default locale before looking for the translation, so amounts and dates are Brazilian
 * even when the file cannot be loaded.
 */
#include "regional_settings.h"

#include "ui/shell/ui_log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace RegionalSettings {

void install(QCoreApplication& app)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    // Debian's qt6-translations-l10n installs them beside Qt's other files.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by `app`, because installTranslator does not take ownership and the translator must
    // outlive its use.
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        qCWarning(lcUi).noquote() << QStringLiteral("Traduções do Qt (qtbase_pt_BR.qm) não encontradas em %1; "
                                                    "instale o pacote qt6-translations-l10n")
                                         .arg(pasta);
        // Otherwise the empty translator would stay a child of `app`.
        delete traducao;
        return;
    }
    app.installTranslator(traducao);
}

} // namespace RegionalSettings
