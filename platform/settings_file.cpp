#include "settings_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

namespace {

class Reader
{
public:
    Reader(const QString& path, QStringList* problems) : m_ini(path, QSettings::IniFormat), m_problems(problems) {}

    void text(const char* key, QString& target)
    {
        const QVariant v = m_ini.value(QLatin1String(key));
        // An unquoted value with commas comes back as a list; put it together again.
        if (v.typeId() == QMetaType::QStringList)
            target = v.toStringList().join(QLatin1Char(','));
        else if (v.isValid())
            target = v.toString();
    }

    void number(const char* key, int& target, int min, int max)
    {
        const QVariant v = m_ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok && n >= min && n <= max)
            target = n;
        else
            problem(key, v.toString());
    }

    // A list separated by commas or blanks.
    void words(const char* key, QStringList& target)
    {
        QString joined;
        text(key, joined);
        if (m_ini.contains(QLatin1String(key)))
            target = joined.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    }

    void digits(const char* key, QString& target, int length)
    {
        const QVariant v = m_ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        const QString s = v.toString().trimmed();
        static const QRegularExpression pattern(QStringLiteral("^[0-9]+$"));
        if (s.size() == length && pattern.match(s).hasMatch())
            target = s;
        else
            problem(key, v.toString());
    }

    void flag(const char* key, bool& target)
    {
        const QVariant v = m_ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true"))
            target = true;
        else if (s == QLatin1String("false"))
            target = false;
        else
            problem(key, v.toString());
    }

    void tls(const char* key, bool& target)
    {
        const QVariant v = m_ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("required"))
            target = true;
        else if (s == QLatin1String("off"))
            target = false;
        else
            problem(key, v.toString());
    }

    void account(AccountSettings& a)
    {
        text("host", a.host);
        number("port", a.port, 1, 65535);
        text("user", a.user);
        text("password", a.password);
        tls("tls", a.tlsRequired);
        text("ca_file", a.caFile);
    }

    void beginGroup(const char* section) { m_ini.beginGroup(QLatin1String(section)); }
    void endGroup() { m_ini.endGroup(); }

private:
    void problem(const char* key, const QString& value)
    {
        if (m_problems)
            *m_problems
                << QStringLiteral("[%1] %2: valor inválido \"%3\"").arg(m_ini.group(), QLatin1String(key), value);
    }

    QSettings m_ini;
    QStringList* m_problems;
};

} // namespace

namespace SettingsFile {

// Reads the file over `s`: only the keys the file holds change.
static void readOver(Settings& s, const QString& path, QStringList* problems)
{
    Reader r(path, problems);

    r.beginGroup("backoffice");
    r.account(s.backoffice);
    r.digits("client_id", s.clientId, 11);
    r.endGroup();

    r.beginGroup("download");
    r.account(s.download);
    r.text("directory", s.downloadDirectory);
    r.text("publisher_key", s.publisherKey);
    r.number("max_program_mib", s.downloadMaxProgramMiB, 1, 4096);
    r.endGroup();

    r.beginGroup("mail");
    r.account(s.mail);
    r.text("sender", s.mailSender);
    r.endGroup();

    r.beginGroup("member");
    r.text("placeholder_email", s.placeholderEmail);
    r.endGroup();

    r.beginGroup("cep");
    r.text("base_url", s.cepBaseUrl);
    r.text("ca_file", s.cepCaFile);
    r.endGroup();

    r.beginGroup("payment");
    r.text("url", s.paymentUrl);
    r.endGroup();

    r.beginGroup("stream");
    r.text("embed_url", s.streamEmbedUrl);
    r.text("playlist_url", s.streamPlaylistUrl);
    r.text("ca_file", s.streamCaFile);
    r.words("allowed_hosts", s.streamAllowedHosts);
    r.endGroup();

    r.beginGroup("menu");
    r.flag("show_hidden", s.showHiddenEntries);
    r.endGroup();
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
