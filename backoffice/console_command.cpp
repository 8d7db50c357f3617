/*
 * Starts the console, runs it until a termination signal, and returns the exit code. All settings
 * are checked before the store is opened or a port taken: a bad setting ends with Usage, a store
 * or port that cannot be opened with Failure. The store, sessions, router, pages and server are
 * then built in that order, later ones receiving references to earlier ones. As locals they are
 * destroyed in reverse once the event loop returns, so the order of their declarations matters.
 */
#include "console_command.h"

#include "backoffice_log.h"
#include "command_options.h"
#include "console/connection_deadline.h"
#include "console/console_listen.h"
#include "console/console_options.h"
#include "console/console_pages.h"
#include "console/console_router.h"
#include "console/console_server.h"
#include "console/staff_sessions.h"
#include "log_output.h"
#include "serve_config.h"
#include "service_notifier.h"
#include "signal_listener.h"
#include "store.h"

#include <QCoreApplication>
#include <QTcpServer>

int ConsoleCommand::run(const QStringList& arguments)
{
    CommandOptions options(ConsoleOptions::synopsis());
    ConsoleOptions::addTo(options);
    options.add(QStringLiteral("config"), QStringLiteral("FILE"),
                QStringLiteral("an INI file whose section [console] gives these options under their names"
                               " (database=, listen=, ...; the command line wins)"));
    // Tests shorten the idle expiry of sessions and the life of a connection.
    options.addHidden(QStringLiteral("session-idle-seconds"), QStringLiteral("N"));
    options.addHidden(QStringLiteral("connection-seconds"), QStringLiteral("N"));
    if (!options.parse(arguments))
        return options.exitCode();

    ServeConfig config;
    QString error;
    if (options.isSet(QStringLiteral("config"))
        && !config.load(options.value(QStringLiteral("config")), QStringLiteral("console"), ConsoleOptions::names(),
                        &error)) {
        CommandOptions::error(error);
        return ExitCode::Usage;
    }
    const auto setting = [&](const QString& name) { return config.setting(options, name); };
    // Checked on the merged settings, not by the parser, so that a required option may come from
    // the file alone. An empty value counts as missing.
    for (const ConsoleOption& option : ConsoleOptions::all()) {
        if (option.required && setting(QLatin1String(option.name)).isEmpty()) {
            options.usageError(QStringLiteral("--%1 is required").arg(QLatin1String(option.name)));
            return ExitCode::Usage;
        }
    }
    ConsoleListen listen;
    if (!ConsoleListen::make(setting(QStringLiteral("listen")), setting(QStringLiteral("cert")),
                             setting(QStringLiteral("key")), setting(QStringLiteral("public_url")), &listen, &error)) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    StoreUrl url;
    if (!StoreUrl::parse(setting(QStringLiteral("database")), &url, &error)) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    // A test hook's number of seconds (at least 1), else the default.
    const auto seconds = [&](const QString& name, int fallback) {
        // toInt() gives 0 for text that is not a number, so "abc", "0" and "-5" all become 1.
        return options.isSet(name) ? qMax(1, options.value(name).toInt()) : fallback;
    };

    LogOutput::toStandardOutput();
    const std::unique_ptr<Store> store = Store::open(url, &error);
    if (!store) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }
    // Only the idle time can be shortened; the total life of a session keeps its default of 12
    // hours.
    StaffSessions sessions(seconds(QStringLiteral("session-idle-seconds"), int(StaffSessions::IdleSeconds)));
    ConsoleRouter router(*store, sessions, listen.origin);
    ConsolePages pages(*store, sessions, listen, setting(QStringLiteral("root")));
    pages.addTo(router);
    ConsoleServer server(router);
    // Comes before listen(), so that the certificate is in place when the first connection
    // arrives.
    if (listen.tls)
        server.sslSetup(listen.certificate, listen.key, QSsl::TlsV1_2OrLater);
    // A result of 0 means that no port was opened. The pages were registered above, so the first
    // request already finds them.
    if (server.listen(listen.address, listen.port) == 0) {
        CommandOptions::error(QStringLiteral("cannot listen on %1").arg(setting(QStringLiteral("listen"))));
        return ExitCode::Failure;
    }
    ConnectionDeadline deadline(&server,
                                seconds(QStringLiteral("connection-seconds"), ConsoleServer::ConnectionSeconds));
    SignalListener termination;
    // Quitting the event loop, rather than the process, lets exec() return, so that the stop is
    // announced and the destructors run.
    QObject::connect(&termination, &SignalListener::terminationRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    qCInfo(lcBackofficeService).noquote()
        << QStringLiteral("READY console on %1 (%2)")
               .arg(setting(QStringLiteral("listen")), listen.tls ? QStringLiteral("HTTPS") : QStringLiteral("HTTP"));
    // Sent only once the port is open; each failure above returns without announcing readiness.
    ServiceNotifier::notify("READY=1");
    QCoreApplication::exec();
    ServiceNotifier::notify("STOPPING=1");
    return ExitCode::Ok;
}
