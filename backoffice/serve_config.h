#pragma once

#include "services/mail_sender.h"

class CommandOptions;

#include <QHash>
#include <QString>
#include <QStringList>

// The settings file of "serve --config FILE": an INI file whose section [serve] holds the
// options of the command line under their own names (root=, database=, spool=, ...). An option
// given on the command line wins over the file. An optional section [mail] gives the mail
// account, with the keys of the program's [mail] (host, port, user, password, sender, tls,
// ca_file). The same file's section [console] holds the options of "console", read by that
// command the same way.
class ServeConfig
{
public:
    // Reads the file; false with a reason when it cannot be read, is malformed, or names a key
    // that is not one of `known` (a misspelt key would otherwise be ignored silently).
    bool load(const QString& path, const QStringList& known, QString* error)
    {
        return load(path, QStringLiteral("serve"), known, error);
    }
    // The same for the options of `section` ("serve" or "console").
    bool load(const QString& path, const QString& section, const QStringList& known, QString* error);

    // Loads the file of `options`' --config, when it names one; the keys are serve's options.
    bool loadFrom(const CommandOptions& options, QString* error);

    bool contains(const QString& name) const { return m_values.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }
    // The command line's value, else the file's; empty when neither gives it.
    QString setting(const CommandOptions& options, const QString& name) const;
    bool given(const CommandOptions& options, const QString& name) const;

    bool hasMail() const { return m_hasMail; }
    // The [mail] section; false with a reason when a value is malformed, or the host or the
    // sender's address is missing.
    bool readMail(MailSettings* mail, QString* error) const;

private:
    QString m_path;
    QHash<QString, QString> m_values;
    bool m_hasMail = false;
};
