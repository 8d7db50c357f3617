/*
 * Reads the settings file strictly and answers for each option whether the command line or the
 * file decides it. load() refuses unknown sections and keys before it returns true, and keeps the
 * values of one section in m_values. setting() and given() then lay the command line over these
 * values. The mail account is not kept: readMail() reads the file again from m_path, so it needs a
 * successful load() first.
 */
#include "serve_config.h"

#include "command_options.h"
#include "serve_options.h"
#include "services/mail_message.h"

#include "platform/settings_table.h"

#include <QFile>
#include <QSettings>

namespace {

// The keys of the program's [mail] section.
bool isMailKey(const QString& name)
{
    for (const SettingsTable::Key& key : SettingsTable::keys()) {
        if (qstrcmp(key.section, "mail") == 0 && name == QLatin1String(key.name))
            return true;
    }
    return false;
}

} // namespace

bool ServeConfig::load(const QString& path, const QString& section, const QStringList& known, QString* error)
{
    // QSettings reads a missing or unreadable file as an empty one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Opening only proved that the file can be read; QSettings opens it again by its path.
    file.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        *error = QStringLiteral("%1 is not a valid settings file").arg(path);
        return false;
    }
    const QStringList sections = ini.childGroups();
    for (const QString& name : sections) {
        if (name != QLatin1String("serve") && name != QLatin1String("console") && name != QLatin1String("mail")) {
            *error = QStringLiteral("%1: unknown section [%2]").arg(path, name);
            return false;
        }
    }
    // From here on a failure leaves the object partly filled, so a caller must not use it after
    // false.
    m_path = path;
    m_hasMail = sections.contains(QStringLiteral("mail"));
    ini.beginGroup(QStringLiteral("mail"));
    for (const QString& key : ini.childKeys()) {
        if (!isMailKey(key)) {
            *error = QStringLiteral("%1: unknown key \"%2\" in [mail]").arg(path, key);
            return false;
        }
    }
    ini.endGroup();
    // Back at the top level, childKeys() lists keys written above the first section header, and
    // those of [General], which QSettings treats as top level.
    if (!ini.childKeys().isEmpty()) {
        *error = QStringLiteral("%1: %2 is outside the section [%3]").arg(path, ini.childKeys().first(), section);
        return false;
    }
    ini.beginGroup(section);
    const QStringList keys = ini.childKeys();
    for (const QString& key : keys) {
        if (!known.contains(key)) {
            *error = QStringLiteral("%1: unknown key \"%2\" in [%3]").arg(path, key, section);
            return false;
        }
        const QVariant v = ini.value(key);
        // An unquoted value with commas comes back as a list; put it together again.
        m_values.insert(key,
                        v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString());
    }
    return true;
}

bool ServeConfig::readMail(MailSettings* mail, QString* error) const
{
    // Reports only the first problem found. *mail is overwritten even when the result is false.
    QStringList problems;
    *mail = mailSettingsFor(SettingsFile::read(m_path, &problems));
    if (mail->account.host.isEmpty())
        problems << QStringLiteral("[mail] needs host=");
    if (!MailMessage::isValidAddress(mail->sender))
        problems << QStringLiteral("[mail] needs sender= with the association's address");
    if (problems.isEmpty())
        return true;
    *error = QStringLiteral("%1: %2").arg(m_path, problems.first());
    return false;
}

bool ServeConfig::loadFrom(const CommandOptions& options, QString* error)
{
    // Without --config this succeeds and leaves the object empty, so every setting comes from the
    // command line.
    return !options.isSet(QStringLiteral("config"))
        || load(options.value(QStringLiteral("config")), ServeOptions::names(), error);
}

QString ServeConfig::setting(const CommandOptions& options, const QString& name) const
{
    // With --spool /a and spool=/b in the file the result is /a. An option set to an empty text
    // still hides the file's value.
    return options.isSet(name) || !contains(name) ? options.value(name) : value(name);
}

bool ServeConfig::given(const CommandOptions& options, const QString& name) const
{
    // True for an empty value too, which lets callers tell "given as empty" from "not given".
    return options.isSet(name) || contains(name);
}
