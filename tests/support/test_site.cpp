/*
 * Builds a test's surroundings in one temporary folder: options choose the servers, start()
 * launches them one after another, and settings() turns their addresses and logins into the
 * program's settings, which writeSettingsFile() can store as an INI file. The store is filled by
 * running the admin program through runAdmin(), and checked directly with SQL when it is SQLite.
 * Helpers that fail leave their reason in the shared m_error, which a later admin command
 * overwrites.
 */
#include "test_site.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

// m_databaseUrl uses m_dir, so m_dir must stay declared before it. Without a URL in the options
// the result is like "sqlite:/tmp/abc/members.sqlite".
TestSite::TestSite(const Options& options)
    : m_options(options),
      m_databaseUrl(options.databaseUrl.isEmpty()
                        ? QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("members.sqlite"))
                        : options.databaseUrl),
      m_ftp(FtpTestServer::create(options.ftpKind))
{
    // The root exists from construction on, so files can be put in it before start().
    QDir().mkpath(root());
}

TestSite::TestSite() : TestSite(Options()) {}

// `configure` runs before any member is built, because the member initialisers already need the
// final options: they choose the FTP server's kind and the database URL.
TestSite::TestSite(const std::function<void(Options&)>& configure)
    : TestSite([&] {
          Options options;
          configure(options);
          return options;
      }())
{
}

// Members go in reverse order of declaration: the back office before the mail and FTP servers it
// works with, and the temporary folder after all of them. Keep that order when adding a member.
TestSite::~TestSite() = default;

// Returns false so that callers can write "return fail(...)". It is const, with a mutable m_error,
// because const helpers such as setPhoto() report through it too.
bool TestSite::fail(const QString& error) const
{
    m_error = error;
    return false;
}

// Stops at the first server that fails. Those already started keep running until the site is
// destroyed.
bool TestSite::start()
{
    if (!m_dir.isValid())
        return fail(m_dir.errorString());
    if (m_options.ftp && !m_ftp->start(filePath(QStringLiteral("ftp-server")), root(), m_options.ftpOptions))
        return fail(m_ftp->errorString());
    // Has a work folder of its own, so its files do not mix with those of the first server, but
    // serves the same root.
    if (m_options.secondFtp
        && !m_secondFtp->start(filePath(QStringLiteral("ftp-server-2")), root(), *m_options.secondFtp))
        return fail(m_secondFtp->errorString());
    // The proxy is given the FTP server's host and ports, so that server has to be started before
    // it.
    if (m_options.faultProxy && !m_proxy->start(m_ftp->host(), m_ftp->port(), m_ftp->passivePorts()))
        return fail(m_proxy->errorString());
    if (m_options.mail && !m_mail->start(filePath(QStringLiteral("smtp"))))
        return fail(m_mail->errorString());
    if (!m_options.refusedRecipients.isEmpty()) {
        MailServerOptions refusing;
        refusing.rejectedRecipients = m_options.refusedRecipients;
        if (!m_refusingMail->start(filePath(QStringLiteral("smtp-recusa")), refusing))
            return fail(m_refusingMail->errorString());
    }
    if (m_options.cep && !m_cep->start(filePath(QStringLiteral("cep"))))
        return fail(m_cep->errorString());
    if (m_options.stream && !m_stream->start(filePath(QStringLiteral("stream"))))
        return fail(m_stream->errorString());
    // The back office comes last: its configuration takes the account of the mail server started
    // above. A site without a back office is complete here.
    return !m_options.backOffice || startBackOffice();
}

bool TestSite::startBackOffice()
{
    // A copy, so that starting again does not add the same arguments to the options twice.
    QStringList arguments = m_options.backOfficeArguments;
    // vsftpd stores uploads as the account's system user, who then owns the inbox.
    if (m_options.ftp && m_options.ftpKind == FtpServerKind::Vsftpd)
        arguments << QStringLiteral("--ftp-user") << m_ftp->user();
    // Needs the mail server of the `mail` option, whose account is written into the config.
    if (m_options.backOfficeMail) {
        const QString config = filePath(QStringLiteral("backoffice.conf"));
        const AccountSettings account = m_mail->account();
        // The file is closed at the end of this block, so its content is on disk before the back
        // office starts.
        QFile file(config);
        // The mail user is also the sender (%3 stands twice). User, password and CA file go in
        // with one arg() call, so a "%5" inside a password stays as it is.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("[mail]\nhost=%1\nport=%2\nuser=%3\npassword=\"%4\"\nsender=%3\n"
                                         "tls=required\nca_file=%5\n")
                              .arg(account.host)
                              .arg(account.port)
                              .arg(account.user, account.password, account.caFile)
                              .toUtf8())
                < 0)
            return fail(QStringLiteral("cannot write ") + config);
        arguments << QStringLiteral("--config") << config;
    }
    // The new object replaces the previous one, which is destroyed before start() runs.
    m_backOffice = std::make_unique<BackOfficeProcess>(root(), m_databaseUrl,
                                                       BackOfficeProcess::Options{arguments, QString(), {}});
    return m_backOffice->start() || fail(m_backOffice->output());
}

Settings TestSite::settings() const
{
    Settings s;
    // With a proxy only host and port change; user, password and CA file are still those of the
    // FTP server behind it.
    s.backoffice.host = m_options.faultProxy ? m_proxy->host() : m_ftp->host();
    s.backoffice.port = m_options.faultProxy ? m_proxy->port() : m_ftp->port();
    s.backoffice.user = m_ftp->user();
    s.backoffice.password = m_ftp->password();
    s.backoffice.caFile = m_ftp->caFile();
    s.clientId = clientId;
    // A service that does not run leaves its fields as Settings made them.
    if (m_options.mail) {
        s.mail = m_mail->account();
        s.mailSender = emailAssociacao;
    }
    if (m_options.cep) {
        s.cepBaseUrl = m_cep->baseUrl();
        s.cepCaFile = m_cep->caFile();
    }
    if (m_options.stream) {
        s.streamEmbedUrl = m_stream->embedUrl();
        s.streamPlaylistUrl = m_stream->playlistUrl();
        s.streamCaFile = m_stream->caFile();
    }
    return s;
}

namespace {

// Leaves the group open so that the caller can add keys of its own to the same section, such as
// "sender" in [mail]. The caller must then call endGroup(), or the next group would be nested in
// this one.
void writeAccount(QSettings& ini, const QString& group, const AccountSettings& account)
{
    ini.beginGroup(group);
    ini.setValue(QStringLiteral("host"), account.host);
    ini.setValue(QStringLiteral("port"), account.port);
    ini.setValue(QStringLiteral("user"), account.user);
    ini.setValue(QStringLiteral("password"), account.password);
    ini.setValue(QStringLiteral("tls"), account.tlsRequired ? QStringLiteral("required") : QStringLiteral("off"));
    ini.setValue(QStringLiteral("ca_file"), account.caFile);
}

} // namespace

bool TestSite::writeSettingsFile(const QString& path, const Settings& s)
{
    // QSettings merges with a file that exists, so sections of earlier settings would survive
    // without this.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    if (!s.backoffice.host.isEmpty()) {
        writeAccount(ini, QStringLiteral("backoffice"), s.backoffice);
        ini.setValue(QStringLiteral("client_id"), s.clientId);
        ini.endGroup();
    }
    if (!s.download.host.isEmpty()) {
        writeAccount(ini, QStringLiteral("download"), s.download);
        ini.setValue(QStringLiteral("directory"), s.downloadDirectory);
        ini.setValue(QStringLiteral("publisher_key"), s.publisherKey);
        ini.endGroup();
    }
    if (!s.mail.host.isEmpty()) {
        writeAccount(ini, QStringLiteral("mail"), s.mail);
        ini.setValue(QStringLiteral("sender"), s.mailSender);
        ini.endGroup();
    }
    // The CA file decides here, not the URL: a base URL alone writes no [cep] section.
    if (!s.cepCaFile.isEmpty()) {
        ini.beginGroup(QStringLiteral("cep"));
        ini.setValue(QStringLiteral("base_url"), s.cepBaseUrl);
        ini.setValue(QStringLiteral("ca_file"), s.cepCaFile);
        ini.endGroup();
    }
    if (!s.streamEmbedUrl.isEmpty()) {
        ini.beginGroup(QStringLiteral("stream"));
        ini.setValue(QStringLiteral("embed_url"), s.streamEmbedUrl);
        ini.setValue(QStringLiteral("playlist_url"), s.streamPlaylistUrl);
        ini.setValue(QStringLiteral("ca_file"), s.streamCaFile);
        ini.endGroup();
    }
    // Writes the file now. Otherwise that would wait for the destructor, too late for status() to
    // report a failed write.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

BackOfficeProcess::Result TestSite::runAdmin(const QStringList& words, const QStringList& arguments) const
{
    return BackOfficeProcess::runAdmin(words + QStringList{QStringLiteral("--database"), m_databaseUrl} + arguments);
}

int TestSite::admin(const QStringList& words, const QStringList& arguments, QString* output) const
{
    const BackOfficeProcess::Result result = runAdmin(words, arguments);
    // Kept on success too, so errorString() gives the output of the last command whatever its
    // result.
    m_error = result.output;
    // A caller that takes the output deals with a failure itself, so no warning is printed.
    if (output)
        *output = result.output;
    else if (result.exitCode != 0)
        qWarning("%s", qPrintable(result.output));
    return result.exitCode;
}

QString TestSite::adminFailure(const QStringList& words, const QStringList& arguments) const
{
    // Passing a buffer keeps admin() quiet. Exit code 2 with the output "unknown" becomes "exit 2:
    // unknown".
    QString output;
    const int exitCode = admin(words, arguments, &output);
    return exitCode == 0 ? QString() : QStringLiteral("exit %1: %2").arg(exitCode).arg(output);
}

bool TestSite::addMember(const QString& document, const QString& password, const QString& name, const QString& email,
                         const QStringList& extra) const
{
    // Further options follow the four fixed ones. Only exit code 0 counts as added.
    return admin({QStringLiteral("member"), QStringLiteral("add")},
                 QStringList{QStringLiteral("--cpfcnpj"), document, QStringLiteral("--password"), password,
                             QStringLiteral("--name"), name, QStringLiteral("--email"), email}
                     + extra)
        == 0;
}

bool TestSite::addMember(const QString& document, const QString& password, const QString& name) const
{
    return addMember(document, password, name, QStringLiteral("socio@example.com"),
                     {QStringLiteral("--sexo"),    QStringLiteral("M"),          QStringLiteral("--nascimento"),
                      QStringLiteral("19800215"),  QStringLiteral("--cep"),      QStringLiteral("01310100"),
                      QStringLiteral("--uf"),      QStringLiteral("SP"),         QStringLiteral("--cidade"),
                      QStringLiteral("São Paulo"), QStringLiteral("--ibge"),     QStringLiteral("3550308"),
                      QStringLiteral("--bairro"),  QStringLiteral("Bela Vista"), QStringLiteral("--pais"),
                      QStringLiteral("55"),        QStringLiteral("--ddd"),      QStringLiteral("11"),
                      QStringLiteral("--fone"),    QStringLiteral("987654321"),  QStringLiteral("--numero"),
                      QStringLiteral("1578")});
}

bool TestSite::addPartner(const QString& document, const QString& name, const QString& percent,
                          const QString& maxValue) const
{
    return admin({QStringLiteral("partner"), QStringLiteral("add")},
                 {QStringLiteral("--cpfcnpj"), document, QStringLiteral("--nome"), name, QStringLiteral("--percentual"),
                  percent, QStringLiteral("--valormax"), maxValue, QStringLiteral("--logradouro"),
                  QStringLiteral("Rua Augusta 10"), QStringLiteral("--bairro"), QStringLiteral("Consolação"),
                  QStringLiteral("--localidade"), QStringLiteral("São Paulo"), QStringLiteral("--uf"),
                  QStringLiteral("SP")})
        == 0;
}

bool TestSite::setPhoto(const QString& document, const QByteArray& png) const
{
    // One file per document: a second photo for the same member overwrites the first.
    const QString path = m_dir.filePath(QStringLiteral("photo-%1.png").arg(document));
    QFile file(path);
    // A short write is a failure too, so a cut image is not handed to the command.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return fail(QStringLiteral("cannot write ") + path);
    // Flushes the bytes before another process reads the file.
    file.close();
    return admin({QStringLiteral("photo"), QStringLiteral("set")},
                 {QStringLiteral("--cpfcnpj"), document, QStringLiteral("--file"), path})
        == 0;
}

namespace {

// Runs `sql` on the SQLite file at `path`; the first value of its first row when `value` is given.
bool onSqlite(const QString& path, const QString& sql, const QVariantList& values, QVariant* value)
{
    // The connection name is fixed, so calls must not overlap. The inner block destroys the query
    // and the database handle before removeDatabase(), which would otherwise warn that the
    // connection is still in use.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("site-check"));
        db.setDatabaseName(path);
        // Waits up to 10 seconds for a lock that the running back office holds, instead of failing
        // at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.prepare(sql);
            for (const QVariant& v : values)
                query.addBindValue(v);
            ok = ok && query.exec();
            // No row is still a success: the value is then an invalid QVariant.
            if (ok && value)
                *value = query.next() ? query.value(0) : QVariant();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("site-check"));
    return ok;
}

} // namespace

QVariant TestSite::sqliteValue(const QString& sql, const QVariantList& values) const
{
    QVariant value;
    // mid(7) cuts "sqlite:" off the URL and leaves the file path, so this works only for a site
    // whose store is SQLite.
    return onSqlite(m_databaseUrl.mid(7), sql, values, &value) ? value : QVariant();
}

bool TestSite::sqliteExec(const QString& sql, const QVariantList& values) const
{
    return onSqlite(m_databaseUrl.mid(7), sql, values, nullptr);
}

QList<QByteArray> TestSite::lines(const QByteArray& answer)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty rest, which is dropped, leaving "a" and
    // "b". Just one empty end is removed, so a blank last line stays; an empty answer gives an
    // empty list.
    QList<QByteArray> result = answer.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    for (QByteArray& line : result) {
        // Takes one CR at most; a line that ended in a bare LF is left unchanged.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return result;
}
