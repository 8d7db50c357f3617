/*
 * Turns the command line and the optional settings file into one BackOfficeService::Options, then
 * runs the service on Qt's event loop until a termination signal. The settings file is loaded
 * first, because each later step reads its values through the two lambdas that merge it with the
 * command line. Values are checked before any folder is touched, and the folders before the
 * service starts. READY is logged only after start() has succeeded.
 */
#include "serve_command.h"

#include "backoffice_log.h"
#include "command_options.h"
#include "inbox_owner_check.h"
#include "log_output.h"
#include "serve_config.h"
#include "serve_options.h"
#include "service.h"
#include "service_notifier.h"
#include "signal_listener.h"

#include <QCoreApplication>
#include <QThread>

// Needs an existing QCoreApplication, whose loop it runs. Bad options or settings end in
// ExitCode::Usage, folders or a service that cannot start in ExitCode::Failure, and a loop that
// was asked to quit in ExitCode::Ok.
int ServeCommand::run(const QStringList& arguments)
{
    CommandOptions options(ServeOptions::synopsis());
    // Root and database are required, but may come from the settings file.
    ServeOptions::addTo(options);
    options.add(QStringLiteral("config"), QStringLiteral("FILE"),
                QStringLiteral("an INI file whose section [serve] gives these options under their names"
                               " (root=, database=, ...; the command line wins) and whose section [mail] gives the"
                               " mail account that tells members of password changes"));
    options.addHidden(QStringLiteral("test-stall"), QStringLiteral("claim|commit"));
    if (!options.parse(arguments))
        return options.exitCode();

    ServeConfig config;
    QString error;
    if (!config.loadFrom(options, &error)) {
        CommandOptions::error(error);
        return ExitCode::Usage;
    }
    const auto setting = [&](const QString& name) { return config.setting(options, name); };
    const auto given = [&](const QString& name) { return config.given(options, name); };
    // Tests the merged value, not mere presence, so an empty "root=" in the file counts as
    // missing, and so does an empty --root that hides a filled one there.
    for (const ServeOption& option : ServeOptions::all()) {
        if (option.required && setting(QLatin1String(option.name)).isEmpty()) {
            options.usageError(QStringLiteral("--%1 is required").arg(QLatin1String(option.name)));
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
    // The fallback applies only when the version is not given at all. An empty "version=" counts
    // as given and fails the length check below.
    const QString defaultVersion = QLatin1String(ServeOptions::named(QStringLiteral("version")).value);
    service.version = given(QStringLiteral("version")) ? setting(QStringLiteral("version")) : defaultVersion;
    service.journalKey = setting(QStringLiteral("journal-key"));
    if (!StoreUrl::parse(setting(QStringLiteral("database")), &service.url, &error)) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    // Space (0x20) is refused along with control and non-ASCII characters: "010400" passes, "01
    // 400" does not.
    bool versionOk = service.version.size() == 6;
    for (const QChar c : service.version)
        versionOk = versionOk && c.unicode() > 0x20 && c.unicode() < 0x7f;
    if (!versionOk) {
        options.usageError(
            QStringLiteral("--version must be 6 printable ASCII characters, e.g. %1").arg(defaultVersion));
        return ExitCode::Usage;
    }
    // One core gives 2 workers, three give 3, sixteen give 4. Set before the loop below so that a
    // given --workers replaces it.
    service.workers = qBound(2, QThread::idealThreadCount(), 4);
    // Each whole number within its bounds; a usage error for the first that is not.
    for (const ServeOption& option : ServeOptions::all()) {
        const QString name = QLatin1String(option.name);
        // Text options have no field, and a number that was not given keeps the default already in
        // its field.
        if (!option.field || !given(name))
            continue;
        bool ok = false;
        // Points into `service`, so the number is stored before it is checked; a bad one does no
        // harm because run() returns at once. With --max-age, 1440 is accepted and 1441 refused.
        int* value = option.field(service);
        *value = setting(name).toInt(&ok);
        if (!ok || *value < option.low || *value > option.high) {
            options.usageError(QStringLiteral("--%1 must be a number %2from %3 to %4")
                                   .arg(name, QLatin1String(option.unit))
                                   .arg(option.low)
                                   .arg(option.high));
            return ExitCode::Usage;
        }
    }
    if (given(QStringLiteral("metrics"))) {
        MetricsEndpoint::Address metrics;
        if (!MetricsEndpoint::parse(setting(QStringLiteral("metrics")), &metrics, &error)) {
            options.usageError(error);
            return ExitCode::Usage;
        }
        service.metrics = metrics;
    }
    // Read from the command line alone: this option is not in the table of serve options, so the
    // settings file rejects it as an unknown key.
    const QString stall = options.value(QStringLiteral("test-stall"));
    if (stall == QLatin1String("claim"))
        service.stall = TestStall::AfterClaim;
    else if (stall == QLatin1String("commit"))
        service.stall = TestStall::AfterCommit;
    else if (!stall.isEmpty()) {
        options.usageError(QStringLiteral("unknown stall point"));
        return ExitCode::Usage;
    }

    // The folders are prepared first because the owner check looks at the inbox. The || stops at
    // the first failure, so `error` holds that one's reason.
    const SpoolLayout layout(service.root, service.spool);
    if (!layout.prepareFtpFolders(&error)
        || !InboxOwnerCheck::check(layout.root(), layout.inbox(), setting(QStringLiteral("ftp-user")), &error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }

    // Set before the service exists, so that the warnings start() logs already go there.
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
    // A failed notification is only logged; the service carries on without it.
    if (!ServiceNotifier::notify("READY=1"))
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: cannot tell the service manager that the service is ready");
    QCoreApplication::exec();
    // The requests in hand are finished as the service goes; the others stay claimed, and the
    // next instance on the spool adopts and answers them.
    qCInfo(lcBackofficeService).noquote() << QStringLiteral("stopping");
    // Sent before the return, because leaving run() destroys backOffice and joins its workers,
    // which may still be finishing requests.
    ServiceNotifier::notify("STOPPING=1");
    return ExitCode::Ok;
}
