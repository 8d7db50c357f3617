#pragma once

#include "platform/settings_file.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/cep_server_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/mail_server_process.h"
#include "tests/support/stream_server_process.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// What a test's site runs besides its temporary folder and member store.
struct TestSiteOptions
{
    bool ftp = true; // the FTP server on the site's root folder
    FtpServerKind ftpKind = FtpServerKind::Pyftpdlib;
    FtpServerOptions ftpOptions;
    // A second FTP server on the same root folder with these options (secondFtp()).
    std::optional<FtpServerOptions> secondFtp;
    bool faultProxy = false; // a FaultProxy in front of the FTP server, which the settings name

    bool backOffice = true;          // the real back office serving the root folder
    QStringList backOfficeArguments; // after its own, e.g. {"--invoice-max-age-days", "30"}

    QString databaseUrl; // empty: an SQLite file in the site's folder (e.g. a PostgresServer's URL)

    bool mail = false;           // the SMTP server, with the association's account
    bool backOfficeMail = false; // the back office mails through that server (its --config [mail])
    // Not empty: a second mail server, refusing these recipients at RCPT (refusingMail()).
    QStringList refusedRecipients;
    bool cep = false;    // the postal-code service
    bool stream = false; // the streaming provider
};

// One test's world on loopback: a temporary folder with the FTP root and the member store, and
// the servers its options ask for: the FTP server, the real back office, the mail server, the
// postal-code and streaming stand-ins. The admin commands fill the store; settings() and
// writeSettingsFile() give the program's settings for this site. Everything stops on
// destruction.
class TestSite
{
public:
    using Options = TestSiteOptions;

    // Long enough for one exchange with its nine polls of one second.
    static constexpr int esperaTrocaMs = 30000;
    static inline const QString emailAssociacao = QStringLiteral("contato@zumlet.test");
    static inline const QString clientId = QStringLiteral("12345678901");

    TestSite();
    // A site of other options, set by `configure`: TestSite([](TestSiteOptions& o) { o.mail = true; }).
    explicit TestSite(const std::function<void(Options&)>& configure);
    ~TestSite();
    TestSite(const TestSite&) = delete;
    TestSite& operator=(const TestSite&) = delete;

    // Starts the servers of the options; false with errorString() set.
    bool start();
    // Starts the back office again, e.g. after it was stopped to answer a request by hand.
    bool startBackOffice();
    QString errorString() const { return m_error; }

    QString root() const { return m_dir.filePath(QStringLiteral("ftp")); }
    QString databaseUrl() const { return m_databaseUrl; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    FtpTestServer& ftp() const { return *m_ftp; }
    // The FTP server as the pyftpdlib one (the default kind), with its own controls.
    FtpServerProcess& pyftpdlib() const { return dynamic_cast<FtpServerProcess&>(*m_ftp); }
    FtpServerProcess& secondFtp() const { return *m_secondFtp; }
    FaultProxy& proxy() const { return *m_proxy; }
    BackOfficeProcess& backOffice() const { return *m_backOffice; }
    bool hasBackOffice() const { return m_backOffice != nullptr; }
    MailServerProcess& mail() const { return *m_mail; }
    MailServerProcess& refusingMail() const { return *m_refusingMail; }
    CepServerProcess& cep() const { return *m_cep; }
    StreamServerProcess& stream() const { return *m_stream; }

    // The program's settings for this site: the back office's account (through the proxy when
    // there is one) and the stand-ins that run.
    Settings settings() const;
    // Writes `settings` as a settings file (zumlet.ini) at `path`, e.g. for the working folder of
    // a program run as its own process: each account that names a host, and the services set.
    static bool writeSettingsFile(const QString& path, const Settings& settings);

    // Runs "zumlet-backoffice WORDS... --database URL ARGS..." to its end.
    BackOfficeProcess::Result runAdmin(const QStringList& words, const QStringList& arguments) const;
    // The same; its output goes to `output`, else to a warning when it failed.
    int admin(const QStringList& words, const QStringList& arguments, QString* output = nullptr) const;
    // The same, as a text to compare with QString(): empty when it succeeded, else its exit
    // code and output.
    QString adminFailure(const QStringList& words, const QStringList& arguments) const;
    // Adds a member to the store: `extra` are further options of "member add".
    bool addMember(const QString& document, const QString& password, const QString& name, const QString& email,
                   const QStringList& extra = {}) const;
    // A member with every field filled with fixed data (see the back-office tests' expectations).
    bool addMember(const QString& document, const QString& password, const QString& name) const;
    bool addPartner(const QString& document, const QString& name, const QString& percent,
                    const QString& maxValue) const;
    // Stores `png` as the member's photo.
    bool setPhoto(const QString& document, const QByteArray& png) const;

    // The first value of a statement on the site's SQLite store (read beside a running back
    // office); invalid when it fails or gives no row.
    QVariant sqliteValue(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement on the site's SQLite store; false when it fails.
    bool sqliteExec(const QString& sql, const QVariantList& values = {}) const;

    // Lines of an answer file, split at CR LF, bytes as they are.
    static QList<QByteArray> lines(const QByteArray& answer);

private:
    explicit TestSite(const Options& options);
    bool fail(const QString& error) const;

    Options m_options;
    QTemporaryDir m_dir;
    QString m_databaseUrl;
    std::unique_ptr<FtpTestServer> m_ftp;
    const std::unique_ptr<FtpServerProcess> m_secondFtp = std::make_unique<FtpServerProcess>();
    const std::unique_ptr<FaultProxy> m_proxy = std::make_unique<FaultProxy>();
    const std::unique_ptr<MailServerProcess> m_mail = std::make_unique<MailServerProcess>();
    const std::unique_ptr<MailServerProcess> m_refusingMail = std::make_unique<MailServerProcess>();
    const std::unique_ptr<CepServerProcess> m_cep = std::make_unique<CepServerProcess>();
    const std::unique_ptr<StreamServerProcess> m_stream = std::make_unique<StreamServerProcess>();
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    mutable QString m_error;
};
