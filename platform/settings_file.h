#pragma once

#include <QString>
#include <QStringList>

// Values of the settings file "zumlet.ini" (see platform/working_folder.h), read once at start.
// A missing file or key gives that key's built-in default, which the settings table
// (platform/settings_table.h) holds with every key's section, name and check.
// One server account: FTP (back office, program download) or SMTP.
struct AccountSettings
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    bool tlsRequired = true;
    QString caFile;
};

struct Settings
{
    // Every key at its built-in default.
    Settings();

    AccountSettings backoffice;
    QString clientId; // ClienteId of every request header

    AccountSettings download;
    QString downloadDirectory;
    QString publisherKey;
    int downloadMaxProgramMiB = 0; // the largest program file an update downloads

    AccountSettings mail;
    QString mailSender; // the association's contact address

    QString placeholderEmail;

    QString cepBaseUrl;
    QString cepCaFile;

    QString paymentUrl;

    QString streamEmbedUrl;
    QString streamPlaylistUrl;
    QString streamCaFile;
    // Hosts the broadcast's web view may go to besides the embed page's own origin.
    QStringList streamAllowedHosts;

    // Shows the menu entries that this configuration keeps hidden ("Parceiros", "Informar Nota",
    // "Demonstrativo", "Promoções").
    bool showHiddenEntries = false;
};

namespace SettingsFile {

inline constexpr char fileName[] = "zumlet.ini";
// Every key with a comment, installed with the package.
inline constexpr char exampleFile[] = "/usr/share/doc/zumlet-tv/zumlet.ini.example";

// Every key at its built-in default, made once.
const Settings& defaults();
// Reads the file at `path`. Malformed values keep their defaults and are listed in `problems`
// (never with a password's value).
Settings read(const QString& path, QStringList* problems = nullptr);
// Reads the files in order, each key of a later file over the same key of an earlier one; a
// missing file adds nothing. Each problem starts with its file's path.
Settings read(const QStringList& paths, QStringList* problems);
// Empty when the settings name the back office's server; otherwise why not, for the log: the
// missing key, each file looked for and what it lacked, and where the example file is.
QString missingServer(const Settings& settings, const QStringList& paths);

} // namespace SettingsFile
