/*
 * Keeps the console's options in one static table from which the synopsis, the command-line
 * registration and the list of names are all derived, so the three cannot drift apart.
 */
#include "console_options.h"

#include "backoffice/command_options.h"

namespace ConsoleOptions {

const QList<ConsoleOption>& all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each row gives name, value name, help and whether it is required.
    static const QList<ConsoleOption> options{
        {"database", "URL", "the member store (required here or in the settings file)", true},
        {"listen", "ADDR:PORT",
         "the address and port to serve (required here or in the settings file); without --cert and --key only a "
         "loopback address, for a reverse proxy on the same machine",
         true},
        {"cert", "FILE", "the PEM certificate (chain) of HTTPS; with --key", false},
        {"key", "FILE", "the PEM private key of --cert", false},
        {"root", "DIR", "the FTP account's root folder, where texts and partners' texts are published", false},
        {"public_url", "URL",
         "the address staff type, e.g. the reverse proxy's https://console.example.org; the Origin check and the "
         "cookie's Secure flag follow it (default: the listen address)",
         false},
    };
    return options;
}

QString synopsis()
{
    return CommandOptions::synopsis(QStringLiteral("console"), all());
}

void addTo(CommandOptions& options)
{
    // Names are read as Latin-1 and should stay ASCII; only the help text may hold UTF-8.
    for (const ConsoleOption& option : all())
        options.add(QLatin1String(option.name), QLatin1String(option.valueName), QString::fromUtf8(option.help));
}

QStringList names()
{
    QStringList names;
    for (const ConsoleOption& option : all())
        names << QLatin1String(option.name);
    return names;
}

} // namespace ConsoleOptions
