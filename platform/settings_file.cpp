/*
 * Builds a `Settings` in layers: the constructor fills in the table's defaults, then `readOver`
 * lays one file after another on top. Both go through `SettingsTable::apply`, so a default is
 * parsed by the same rules as a file's value. `missingServer` works on the finished result and
 * looks at the files again only to word its message.
 */
#include "settings_file.h"

#include "settings_table.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

// The result of `apply` is ignored, so a new row's default must pass its own check; a rejected one
// would leave the field at its plain initial value.
Settings::Settings()
{
    for (const SettingsTable::Key& key : SettingsTable::keys())
        SettingsTable::apply(key, QString::fromUtf8(key.defaultValue), *this);
}

namespace SettingsFile {

const Settings& defaults()
{
    static const Settings settings;
    return settings;
}

// Reads the file over `s`: only the keys the file holds change.
static void readOver(Settings& s, const QString& path, QStringList* problems)
{
    const QSettings ini(path, QSettings::IniFormat);
    for (const SettingsTable::Key& key : SettingsTable::keys()) {
        const QVariant value = ini.value(QLatin1String(key.section) + QLatin1Char('/') + QLatin1String(key.name));
        // A rejected value leaves what `s` already held, be it the default or an earlier file's
        // value. Passwords do not reach this message, as their kind is Text, which `apply` accepts
        // whatever it holds.
        if (value.isValid() && !SettingsTable::apply(key, value, s) && problems)
            *problems << QStringLiteral("[%1] %2: valor inválido \"%3\"")
                             .arg(QLatin1String(key.section), QLatin1String(key.name), value.toString());
    }
}

Settings read(const QString& path, QStringList* problems)
{
    Settings s;
    readOver(s, path, problems);
    return s;
}

Settings read(const QStringList& paths, QStringList* problems)
{
    Settings s;
    for (const QString& path : paths) {
        // Collected separately for each file, so that the path goes only before that file's own
        // problems.
        QStringList found;
        readOver(s, path, &found);
        if (problems) {
            for (const QString& problem : found)
                *problems << path + QStringLiteral(": ") + problem;
        }
    }
    return s;
}

QString missingServer(const Settings& settings, const QStringList& paths)
{
    if (!settings.backoffice.host.trimmed().isEmpty())
        return QString();
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        QString state;
        if (!info.exists())
            state = QStringLiteral("não existe");
        else if (!info.isFile() || !info.isReadable())
            state = QStringLiteral("sem permissão de leitura");
        else if (QSettings(path, QSettings::IniFormat).contains(QStringLiteral("backoffice/host")))
            state = QStringLiteral("host vazio");
        else
            state = QStringLiteral("sem a chave");
        files << QStringLiteral("%1 (%2)").arg(path, state);
    }
    return QStringLiteral("Nenhum servidor configurado: falta a chave host da seção [backoffice]; arquivos "
                          "procurados: %1. Um exemplo com todas as chaves: %2")
        .arg(files.join(QStringLiteral(", ")), QLatin1String(exampleFile));
}

} // namespace SettingsFile
