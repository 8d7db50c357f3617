#include "serve_command.h"

#include "command_options.h"
#include "request_log.h"
#include "serve_config.h"
#include "service.h"
#include "service_notifier.h"
#include "signal_listener.h"

#include <QCoreApplication>
#include <QThread>

int ServeCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("serve --root DIR --database URL [--config FILE] [--version TEXT] [--spool DIR]"
                                          " [--workers N] [--journal-key FILE] [--max-age MINUTES]"));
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
    options.add(QStringLiteral("workers"), QStringLiteral("N"), QStringLiteral("requests answered side by side (default 2 to 4)"));
    options.add(QStringLiteral("journal-key"), QStringLiteral("FILE"),
                QStringLiteral("the secret of the request journal, made owner-only when missing; every instance on"
                               " one store needs the same file (default: journal.key in the spool)"));
    options.add(QStringLiteral("max-age"), QStringLiteral("MINUTES"),
                QStringLiteral("requests waiting longer are set aside unanswered (default 10)"));
    options.add(QStringLiteral("config"), QStringLiteral("FILE"),
                QStringLiteral("an INI file whose section [serve] gives these options under their names"
                               " (root=, database=, ...); the command line wins"));
    options.addHidden(QStringLiteral("test-stall"), QStringLiteral("claim|commit"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QStringList fileOptions{QStringLiteral("root"),    QStringLiteral("database"),    QStringLiteral("version"),
                                  QStringLiteral("spool"),   QStringLiteral("workers"),     QStringLiteral("journal-key"),
                                  QStringLiteral("max-age")};
    ServeConfig config;
    QString error;
    if (options.isSet(QStringLiteral("config")) && !config.load(options.value(QStringLiteral("config")), fileOptions, &error)) {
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
    if (given(QStringLiteral("workers"))) {
        bool ok = false;
        service.workers = setting(QStringLiteral("workers")).toInt(&ok);
        if (!ok || service.workers < 1 || service.workers > 64) {
            options.usageError(QStringLiteral("--workers must be a number from 1 to 64"));
            return ExitCode::Usage;
        }
    }
    if (given(QStringLiteral("max-age"))) {
        bool ok = false;
        service.maxAgeMinutes = setting(QStringLiteral("max-age")).toInt(&ok);
        if (!ok || service.maxAgeMinutes < 1 || service.maxAgeMinutes > 24 * 60) {
            options.usageError(QStringLiteral("--max-age must be a number of minutes from 1 to 1440"));
            return ExitCode::Usage;
        }
    }
    const QString stall = options.value(QStringLiteral("test-stall"));
    if (stall == QLatin1String("claim"))
        service.stall = TestStall::AfterClaim;
    else if (stall == QLatin1String("commit"))
        service.stall = TestStall::AfterCommit;
    else if (!stall.isEmpty()) {
        options.usageError(QStringLiteral("unknown stall point"));
        return ExitCode::Usage;
    }

    RequestLog log;
    BackOfficeService backOffice(service, log);
    if (!backOffice.start(&error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }
    SignalListener termination;
    QObject::connect(&termination, &SignalListener::terminationRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    log.message(QStringLiteral("READY instance %1, inbox %2, spool %3")
                    .arg(backOffice.instanceId(), backOffice.layout().inbox(), backOffice.layout().spool()));
    if (!ServiceNotifier::notify("READY=1"))
        log.message(QStringLiteral("WARNING: cannot tell the service manager that the service is ready"));
    QCoreApplication::exec();
    // The requests in hand are finished as the service goes; the others stay claimed, and the
    // next instance on the spool adopts and answers them.
    log.message(QStringLiteral("stopping"));
    ServiceNotifier::notify("STOPPING=1");
    return ExitCode::Ok;
}
