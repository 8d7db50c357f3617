#include "serve_command.h"

#include "command_options.h"
#include "request_log.h"
#include "service.h"
#include "signal_listener.h"

#include <QCoreApplication>
#include <QThread>

int ServeCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("serve --root DIR --database URL [--version TEXT] [--spool DIR] [--workers N]"
                                          " [--journal-key FILE] [--max-age MINUTES] [--invoice-max-age-days N]"));
    options.add(QStringLiteral("root"), QStringLiteral("DIR"), QStringLiteral("the FTP account's root folder"), true);
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("version"), QStringLiteral("TEXT"),
                QStringLiteral("the 6-character version text of login answers"), false, QStringLiteral("010400"));
    options.add(QStringLiteral("spool"), QStringLiteral("DIR"),
                QStringLiteral("claimed and set-aside requests, outside the FTP tree, same filesystem"
                               " (default: DIR.backoffice beside the root)"));
    options.add(QStringLiteral("workers"), QStringLiteral("N"), QStringLiteral("requests answered side by side (default 2 to 4)"));
    options.add(QStringLiteral("journal-key"), QStringLiteral("FILE"),
                QStringLiteral("the secret of the request journal, made owner-only when missing; every instance on"
                               " one store needs the same file (default: journal.key in the spool)"));
    options.add(QStringLiteral("max-age"), QStringLiteral("MINUTES"),
                QStringLiteral("requests waiting longer are set aside unanswered (default 10)"));
    options.add(QStringLiteral("invoice-max-age-days"), QStringLiteral("N"),
                QStringLiteral("invoices emitted longer ago are not credited (default 180)"));
    options.addHidden(QStringLiteral("test-stall"), QStringLiteral("claim|commit"));
    if (!options.parse(arguments))
        return options.exitCode();

    BackOfficeService::Options service;
    service.root = options.value(QStringLiteral("root"));
    service.spool = options.value(QStringLiteral("spool"));
    service.version = options.value(QStringLiteral("version"));
    service.journalKey = options.value(QStringLiteral("journal-key"));
    QString error;
    if (!StoreUrl::parse(options.value(QStringLiteral("database")), &service.url, &error)) {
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
    if (options.isSet(QStringLiteral("workers"))) {
        bool ok = false;
        service.workers = options.value(QStringLiteral("workers")).toInt(&ok);
        if (!ok || service.workers < 1 || service.workers > 64) {
            options.usageError(QStringLiteral("--workers must be a number from 1 to 64"));
            return ExitCode::Usage;
        }
    }
    if (options.isSet(QStringLiteral("max-age"))) {
        bool ok = false;
        service.maxAgeMinutes = options.value(QStringLiteral("max-age")).toInt(&ok);
        if (!ok || service.maxAgeMinutes < 1 || service.maxAgeMinutes > 24 * 60) {
            options.usageError(QStringLiteral("--max-age must be a number of minutes from 1 to 1440"));
            return ExitCode::Usage;
        }
    }
    if (options.isSet(QStringLiteral("invoice-max-age-days"))) {
        bool ok = false;
        service.ledger.invoiceMaxAgeDays = options.value(QStringLiteral("invoice-max-age-days")).toInt(&ok);
        if (!ok || service.ledger.invoiceMaxAgeDays < 1 || service.ledger.invoiceMaxAgeDays > 3650) {
            options.usageError(QStringLiteral("--invoice-max-age-days must be a number from 1 to 3650"));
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
    QCoreApplication::exec();
    log.message(QStringLiteral("stopping"));
    return ExitCode::Ok;
}
