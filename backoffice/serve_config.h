#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The settings file of "serve --config FILE": an INI file whose section [serve] holds the
// options of the command line under their own names (root=, database=, spool=, ...). An option
// given on the command line wins over the file.
class ServeConfig
{
public:
    // Reads the file; false with a reason when it cannot be read, is malformed, or names a key
    // that is not one of `known` (a misspelt key would otherwise be ignored silently).
    bool load(const QString& path, const QStringList& known, QString* error);

    bool contains(const QString& name) const { return m_values.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }

private:
    QHash<QString, QString> m_values;
};
