/*
 * Holds the table of serve options and derives from it the registration, the help texts, the
 * synopsis and the list of keys allowed in the settings file. Number rows carry a function that
 * finds their field in an Options object. The same row can therefore read a default from a fresh
 * object and store a given value in the one being filled.
 */
#include "serve_options.h"

#include "command_options.h"

namespace ServeOptions {

const QList<ServeOption>& all()
{
    using O = BackOfficeService::Options;
    // Built once, on first use, and never changed, so references from all() and named() stay valid
    // while the program runs. Rows are filled by position: a text row ends in 0, 0, "" and
    // nullptr, a number row in its bounds, unit and field. The lambdas must capture nothing, or
    // they would not convert to the plain function pointer.
    static const QList<ServeOption> options{
        {"root", "DIR", "the FTP account's root folder (required here or in the settings file)", true, "", 0, 0, "",
         nullptr},
        {"database", "URL", "the member store (required here or in the settings file)", true, "", 0, 0, "", nullptr},
        {"version", "TEXT", "the 6-character version text of login answers (default %1)", false, "010400", 0, 0, "",
         nullptr},
        {"spool", "DIR",
         "claimed and set-aside requests, outside the FTP tree, same filesystem (default: DIR.backoffice beside the "
         "root)",
         false, "", 0, 0, "", nullptr},
        {"workers", "N", "requests answered side by side (default 2 to 4)", false, "", 1, 64, "",
         [](O& o) { return &o.workers; }},
        {"journal-key", "FILE",
         "the secret of the request journal, made owner-only when missing; every instance on one store needs the "
         "same file (default: journal.key in the spool)",
         false, "", 0, 0, "", nullptr},
        {"max-age", "MINUTES",
         "requests waiting longer are set aside unanswered (default %1); those with effects (0801, 0811, 0812) "
         "already after 8 seconds",
         false, "", 1, 24 * 60, "of minutes ", [](O& o) { return &o.maxAgeMinutes; }},
        {"invoice-max-age-days", "N", "invoices emitted longer ago are not credited (default %1)", false, "", 1, 3650,
         "", [](O& o) { return &o.ledger.invoiceMaxAgeDays; }},
        {"registrations-per-machine", "N", "registrations taken from one machine in an hour (default %1)", false, "", 1,
         100000, "", [](O& o) { return &o.registrations.perMachine; }},
        {"registrations-per-hour", "N", "registrations taken in all in an hour (default %1)", false, "", 1, 1000000, "",
         [](O& o) { return &o.registrations.total; }},
        {"invoices-per-day", "N", "invoices a member may submit a day (default %1)", false, "", 1, 10000, "",
         [](O& o) { return &o.ledger.invoicesPerDay; }},
        {"ftp-user", "NAME",
         "the user as whom the FTP server stores uploads, who must own the inbox (default: this service's own user)",
         false, "", 0, 0, "", nullptr},
        {"metrics", "[ADDR:]PORT",
         "serves the service's metrics in Prometheus' text format at /metrics over plain HTTP, without "
         "authentication (ADDR default 127.0.0.1; keep it on loopback or behind a proxy; default: none)",
         false, "", 0, 0, "", nullptr},
    };
    return options;
}

const ServeOption& named(const QString& name)
{
    for (const ServeOption& option : all()) {
        if (name == QLatin1String(option.name))
            return option;
    }
    // Ends the program, since an unknown name here is a mistake in the calling code rather than in
    // the user's input.
    qFatal("no serve option %s", qPrintable(name));
}

QString synopsis()
{
    return CommandOptions::synopsis(QStringLiteral("serve"), all());
}

QString help(const ServeOption& option)
{
    const QString text = QString::fromUtf8(option.help);
    if (!text.contains(QLatin1String("%1")))
        return text;
    // Number defaults come from a default-constructed Options, so the help follows the
    // initializers in the struct: maxAgeMinutes = 10 turns "(default %1)" into "(default 10)".
    // Text rows use their own value, such as "010400".
    BackOfficeService::Options defaults;
    return text.arg(option.field ? QString::number(*option.field(defaults)) : QLatin1String(option.value));
}

void addTo(CommandOptions& options)
{
    for (const ServeOption& option : all())
        options.add(QLatin1String(option.name), QLatin1String(option.valueName), help(option));
}

QStringList names()
{
    // These are the only keys ServeConfig::loadFrom() accepts in [serve]; "config" is registered
    // outside the table and is therefore refused there.
    QStringList names;
    for (const ServeOption& option : all())
        names << QLatin1String(option.name);
    return names;
}

} // namespace ServeOptions
