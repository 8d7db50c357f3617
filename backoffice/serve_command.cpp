#include "serve_command.h"

#include "backoffice_log.h"
#include "command_options.h"
#include "inbox_owner_check.h"
#include "log_output.h"
#include "serve_config.h"
#include "service.h"
#include "service_notifier.h"
#include "signal_listener.h"

#include <QCoreApplication>
#include <QThread>

QStringList ServeCommand::settingNames()
{
    return {QStringLiteral("root"),
            QStringLiteral("database"),
            QStringLiteral("version"),
            QStringLiteral("spool"),
            QStringLiteral("workers"),
            QStringLiteral("journal-key"),
            QStringLiteral("max-age"),
            QStringLiteral("invoice-max-age-days"),
            QStringLiteral("registrations-per-machine"),
            QStringLiteral("registrations-per-hour"),
            QStringLiteral("invoices-per-day"),
            QStringLiteral("ftp-user")};
}

int ServeCommand::run(const QStringList& arguments)
{
    CommandOptions options(
        QStringLiteral("serve --root DIR --database URL [--config FILE] [--version TEXT] [--spool DIR]"
                       " [--workers N] [--journal-key FILE] [--max-age MINUTES] [--invoice-max-age-days N]"
                       " [--registrations-per-machine N] [--registrations-per-hour N] [--invoices-per-day N]"
                       " [--ftp-user NAME]"));
    // Root and database are required, but may come from the settings file.
    options.add(QStringLiteral("root"), QStringLiteral("DIR"),
                QStringLiteral("the FTP account's root folder (required here or in the settings file)"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"),
                QStringLiteral("the member store (required here or in the settings file)"));
    options.add(QStringLiteral("version"), QStringLiteral("TEXT"),
                QStringLiteral("the 6-character version text of login answers (default 010400)"));
    options.add(QStringLiteral("spool"), QStringLiteral("DIR"),
                QStringLiteral("claimed and set-aside requests, outside the FTP tree, same filesystem"
                               " (default: DIR.backoffice beside the root)"));
    options.add(QStringLiteral("workers"), QStringLiteral("N"),
                QStringLiteral("requests answered side by side (default 2 to 4)"));
    options.add(QStringLiteral("journal-key"), QStringLiteral("FILE"),
                QStringLiteral("the secret of the request journal, made owner-only when missing; every instance on"
                               " one store needs the same file (default: journal.key in the spool)"));
    options.add(QStringLiteral("max-age"), QStringLiteral("MINUTES"),
                QStringLiteral("requests waiting longer are set aside unanswered (default 10); those with"
                               " effects (0801, 0811, 0812) already after 8 seconds"));
    options.add(QStringLiteral("invoice-max-age-days"), QStringLiteral("N"),
                QStringLiteral("invoices emitted longer ago are not credited (default 180)"));
    options.add(QStringLiteral("registrations-per-machine"), QStringLiteral("N"),
                QStringLiteral("registrations taken from one machine in an hour (default 5)"));
    options.add(QStringLiteral("registrations-per-hour"), QStringLiteral("N"),
                QStringLiteral("registrations taken in all in an hour (default 100)"));
    options.add(QStringLiteral("invoices-per-day"), QStringLiteral("N"),
                QStringLiteral("invoices a member may submit a day (default 20)"));
    options.add(QStringLiteral("ftp-user"), QStringLiteral("NAME"),
                QStringLiteral("the user as whom the FTP server stores uploads, who must own the inbox"
                               " (default: this service's own user)"));
    options.add(QStringLiteral("config"), QStringLiteral("FILE"),
                QStringLiteral("an INI file whose section [serve] gives these options under their names"
                               " (root=, database=, ...; the command line wins) and whose section [mail] gives the"
                               " mail account that tells members of password changes"));
    options.addHidden(QStringLiteral("test-stall"), QStringLiteral("claim|commit"));
    if (!options.parse(arguments))
        return options.exitCode();

    ServeConfig config;
    QString error;
    if (options.isSet(QStringLiteral("config"))
        && !config.load(options.value(QStringLiteral("config")), settingNames(), &error)) {
        CommandOptions::error(error);
        return ExitCode::Usage;
    }
    // The command line's value, else the file's; empty when neither gives it.
    const auto setting = [&](const QString& name) {
        return options.isSet(name) || !config.contains(name) ? options.value(name) : config.value(name);
    };
    const auto given = [&](const QString& name) { return options.isSet(name) || config.contains(name); };
    for (const QString& name : {QStringLiteral("root"), QStringLiteral("database")}) {
        if (setting(name).isEmpty()) {
            options.usageError(QStringLiteral("--%1 is required").arg(name));
            return ExitCode::Usage;
        }
    }

    BackOfficeService::Options service;
    if (config.hasMail()) {
        MailSettings mail;
        if (!config.readMail(&mail, &error)) {
            CommandOptions::error(error);
            return ExitCode::Usage;
        }
        service.mail = mail;
    }
    service.root = setting(QStringLiteral("root"));
    service.spool = setting(QStringLiteral("spool"));
    service.version = given(QStringLiteral("version")) ? setting(QStringLiteral("version")) : QStringLiteral("010400");
    service.journalKey = setting(QStringLiteral("journal-key"));
    if (!StoreUrl::parse(setting(QStringLiteral("database")), &service.url, &error)) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    bool versionOk = service.version.size() == 6;
    for (const QChar c : service.version)
        versionOk = versionOk && c.unicode() > 0x20 && c.unicode() < 0x7f;
    if (!versionOk) {
        options.usageError(QStringLiteral("--version must be 6 printable ASCII characters, e.g. 010400"));
        return ExitCode::Usage;
    }
    service.workers = qBound(2, QThread::idealThreadCount(), 4);
    // A whole number setting within bounds; false (with the usage error shown) when it is not.
    const auto bounded = [&](const QString& name, int low, int high, const QString& unit, int* value) {
        if (!given(name))
            return true;
        bool ok = false;
        *value = setting(name).toInt(&ok);
        if (ok && *value >= low && *value <= high)
            return true;
        options.usageError(QStringLiteral("--%1 must be a number %2from %3 to %4").arg(name, unit).arg(low).arg(high));
        return false;
    };
    if (!bounded(QStringLiteral("workers"), 1, 64, QString(), &service.workers)
        || !bounded(QStringLiteral("max-age"), 1, 24 * 60, QStringLiteral("of minutes "), &service.maxAgeMinutes)
        || !bounded(QStringLiteral("invoice-max-age-days"), 1, 3650, QString(), &service.ledger.invoiceMaxAgeDays)
        || !bounded(QStringLiteral("registrations-per-machine"), 1, 100000, QString(),
                    &service.registrations.perMachine)
        || !bounded(QStringLiteral("registrations-per-hour"), 1, 1000000, QString(), &service.registrations.total)
        || !bounded(QStringLiteral("invoices-per-day"), 1, 10000, QString(), &service.ledger.invoicesPerDay))
        return ExitCode::Usage;
    const QString stall = options.value(QStringLiteral("test-stall"));
    if (stall == QLatin1String("claim"))
        service.stall = TestStall::AfterClaim;
    else if (stall == QLatin1String("commit"))
        service.stall = TestStall::AfterCommit;
    else if (!stall.isEmpty()) {
        options.usageError(QStringLiteral("unknown stall point"));
        return ExitCode::Usage;
    }

    const SpoolLayout layout(service.root, service.spool);
    if (!layout.prepareFtpFolders(&error)
        || !InboxOwnerCheck::check(layout.root(), layout.inbox(), setting(QStringLiteral("ftp-user")), &error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }

    LogOutput::toStandardOutput();
    BackOfficeService backOffice(service);
    if (!backOffice.start(&error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }
    SignalListener termination;
    QObject::connect(&termination, &SignalListener::terminationRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    qCInfo(lcBackofficeService).noquote()
        << QStringLiteral("READY instance %1, inbox %2, spool %3")
               .arg(backOffice.instanceId(), backOffice.layout().inbox(), backOffice.layout().spool());
    if (!ServiceNotifier::notify("READY=1"))
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: cannot tell the service manager that the service is ready");
    QCoreApplication::exec();
    // The requests in hand are finished as the service goes; the others stay claimed, and the
    // next instance on the spool adopts and answers them.
    qCInfo(lcBackofficeService).noquote() << QStringLiteral("stopping");
    ServiceNotifier::notify("STOPPING=1");
    return ExitCode::Ok;
}
