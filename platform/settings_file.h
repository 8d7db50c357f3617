#pragma once

#include <QString>

// Values of the settings file "zumlet.ini" in the working folder, read once at start.
// A missing file or key gives that key's built-in default.
struct FtpAccountSettings
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tlsRequired = true;
    QString caFile;
};

struct Settings
{
    FtpAccountSettings backoffice;
    QString clientId = QStringLiteral("00000000000"); // ClienteId of every request header

    FtpAccountSettings download;
    QString downloadDirectory;
    QString publisherKey;

    QString mailHost;
    int mailPort = 587;
    QString mailUser;
    QString mailPassword;
    QString mailSender;
    bool mailTlsRequired = true;
    QString mailCaFile;

    QString placeholderEmail = QStringLiteral("amigo@zumlet.org.br");

    QString cepBaseUrl = QStringLiteral("https://viacep.com.br/ws/");
    QString cepCaFile;

    QString paymentUrl;

    QString streamEmbedUrl;
    QString streamPlaylistUrl;
    QString streamCaFile;
};

namespace SettingsFile {

inline constexpr char fileName[] = "zumlet.ini";

// Reads the file at `path`. Malformed values keep their defaults and are listed in `problems`
// (never with a password's value).
Settings read(const QString& path, QStringList* problems = nullptr);

} // namespace SettingsFile
