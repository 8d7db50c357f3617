#include "serve_config.h"

#include <QFile>
#include <QSettings>

bool ServeConfig::load(const QString& path, const QStringList& known, QString* error)
{
    // QSettings reads a missing or unreadable file as an empty one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        *error = QStringLiteral("%1 is not a valid settings file").arg(path);
        return false;
    }
    const QStringList sections = ini.childGroups();
    for (const QString& section : sections) {
        if (section != QLatin1String("serve")) {
            *error = QStringLiteral("%1: unknown section [%2]").arg(path, section);
            return false;
        }
    }
    if (!ini.childKeys().isEmpty()) {
        *error = QStringLiteral("%1: %2 is outside the section [serve]").arg(path, ini.childKeys().first());
        return false;
    }
    ini.beginGroup(QStringLiteral("serve"));
    const QStringList keys = ini.childKeys();
    for (const QString& key : keys) {
        if (!known.contains(key)) {
            *error = QStringLiteral("%1: unknown key \"%2\" in [serve]").arg(path, key);
            return false;
        }
        const QVariant v = ini.value(key);
        // An unquoted value with commas comes back as a list; put it together again.
        m_values.insert(key,
                        v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString());
    }
    return true;
}
