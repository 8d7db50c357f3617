// zumlet-release: the publisher's tool for program versions.
//   keygen --key FILE                           new key pair; prints the public key
//   sign --key FILE PROGRAM                     writes PROGRAM.sig
//   publish --config INI --version V PROGRAM    uploads program, signature and version file

#include "exchange/download_account.h"
#include "key_file.h"
#include "platform/settings_file.h"
#include "program_signer.h"
#include "release_publisher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <sodium.h>

namespace {

// Exit codes: 2 marks a wrong command line, 1 an operation that failed.
constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

const char kUsageText[] = "usage: zumlet-release keygen --key FILE\n"
                          "       zumlet-release sign --key FILE PROGRAM\n"
                          "       zumlet-release publish --config INI --version VERSION PROGRAM\n";

void say(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    // Flushed per line so that progress shows at once even when the output goes to a pipe.
    std::fflush(stdout);
}

// Returns the exit code, so a caller can report and leave in one statement. Only kUsage adds the
// usage text.
int fail(const QString& text, int code = kFailure)
{
    std::fputs(qPrintable(QStringLiteral("zumlet-release: error: %1\n").arg(text)), stderr);
    if (code == kUsage)
        std::fputs(kUsageText, stderr);
    return code;
}

// The command's options, each required, and how many program files it takes (0 or 1).
struct Command
{
    // Names without dashes: "key" is given as --key on the command line.
    QStringList options;
    int programs = 0;
};

// Registers the command's options, then checks the arguments against them. On false, problem holds
// the reason and main() ends with the usage text.
bool parse(const QStringList& arguments, const Command& command, QCommandLineParser& parser, QString* problem)
{
    // The third argument, such as KEY, is what makes the option take a value; without it --key
    // would be a mere switch.
    for (const QString& name : command.options)
        parser.addOption(QCommandLineOption(name, QString(), name.toUpper()));
    // The parser skips the first entry as the program's name, and main() has already removed it.
    // parse() is used rather than process(), which would end the program itself on an error.
    if (!parser.parse(QStringList{QStringLiteral("zumlet-release")} + arguments)) {
        *problem = parser.errorText();
        return false;
    }
    for (const QString& name : command.options) {
        // Empty both when the option is missing and when it is given as "--key=", so the commands
        // can rely on having a value.
        if (parser.value(name).isEmpty()) {
            *problem = QStringLiteral("--%1 is required").arg(name);
            return false;
        }
    }
    // The exact count lets sign() and publish() take constFirst() without checking for an empty
    // list.
    if (parser.positionalArguments().size() != command.programs) {
        *problem =
            command.programs ? QStringLiteral("name one program file") : QStringLiteral("no file names are taken");
        return false;
    }
    return true;
}

// Running it again with the same FILE fails and leaves the first key in place, because
// KeyFile::create() opens new files only.
int keygen(const QCommandLineParser& parser)
{
    QString publicKey;
    QString error;
    if (!KeyFile::create(parser.value(QStringLiteral("key")), &publicKey, &error))
        return fail(error);
    say(QStringLiteral("publisher_key = %1").arg(publicKey));
    return kOk;
}

int sign(const QCommandLineParser& parser)
{
    const QString program = parser.positionalArguments().constFirst();
    QByteArray secretKey;
    QString error;
    // The && keeps signProgram() from running on a key that was not read; whichever step fails
    // fills error.
    const bool signedOk = KeyFile::readSecret(parser.value(QStringLiteral("key")), &secretKey, &error)
        && signProgram(program, secretKey, &error);
    // Wiped before the result is looked at, so both ways out are covered. If the key file could
    // not be opened, the array is empty and nothing is written.
    sodium_memzero(secretKey.data(), size_t(secretKey.size()));
    if (!signedOk)
        return fail(error);
    say(QStringLiteral("signed %1 -> %1.sig").arg(program));
    return kOk;
}

// Checks the settings before a publisher is made, so a bad configuration ends the command before
// publishing starts.
int publish(const QCommandLineParser& parser)
{
    const QString config = parser.value(QStringLiteral("config"));
    if (!QFileInfo(config).isFile())
        return fail(QStringLiteral("cannot read the settings file %1").arg(config));
    QStringList problems;
    const Settings settings = SettingsFile::read(config, &problems);
    // A single problem is enough to stop; all of them are reported in one line, joined by "; ".
    if (!problems.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(config, problems.join(QStringLiteral("; "))));
    const DownloadAccount account = DownloadAccount::fromSettings(settings);
    if (account.ftp.host.isEmpty())
        return fail(QStringLiteral("%1: [download] host is not set").arg(config));

    // The publisher reports through say(), so its messages go to standard output while errors go
    // through fail().
    ReleasePublisher publisher(account, &say);
    QString error;
    if (!publisher.publish(parser.value(QStringLiteral("version")), parser.positionalArguments().constFirst(), &error))
        return fail(error);
    return kOk;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Needed before any other libsodium call. It returns 1 when already initialised, so only a
    // negative result is a failure.
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium could not be initialised"));
    // From "zumlet-release sign --key k.txt prog" this leaves name "sign" and the arguments --key,
    // k.txt and prog.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString name = arguments.isEmpty() ? QString() : arguments.takeFirst();

    // One row per command: its name, its required options with the number of program files, and
    // its function. A new command needs a row here and a line in kUsageText.
    const struct
    {
        const char* name;
        Command command;
        int (*run)(const QCommandLineParser&);
    } commands[] = {
        {"keygen", {{QStringLiteral("key")}, 0}, &keygen},
        {"sign", {{QStringLiteral("key")}, 1}, &sign},
        {"publish", {{QStringLiteral("config"), QStringLiteral("version")}, 1}, &publish},
    };
    for (const auto& entry : commands) {
        if (name != QLatin1String(entry.name))
            continue;
        QCommandLineParser parser;
        QString problem;
        if (!parse(arguments, entry.command, parser, &problem))
            return fail(problem, kUsage);
        // What the command returns becomes the exit code of the process.
        return entry.run(parser);
    }
    // Help that was asked for goes to standard output with code 0, whereas fail() prints the usage
    // on standard error.
    if (name == QLatin1String("--help") || name == QLatin1String("help")) {
        std::fputs(kUsageText, stdout);
        return kOk;
    }
    // The name is empty when the tool was started without arguments.
    return fail(name.isEmpty() ? QStringLiteral("name a command") : QStringLiteral("unknown command %1").arg(name),
                kUsage);
}
