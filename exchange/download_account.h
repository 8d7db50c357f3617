#pragma once

#include "ftp_client.h"
#include "platform/settings_file.h"

// The program-download account (IdFTPapk), separate from the back-office account: where the
// program file and its signature lie, where the version files lie, and whose signature counts.
struct DownloadAccount
{
    FtpSettings ftp;
    QString directory = QStringLiteral("/"); // the download directory: program file and signature
    QString publisherKey;                    // the publisher's Ed25519 public key, hexadecimal
    // The largest program file it downloads.
    qint64 maxProgramBytes = qint64(SettingsFile::defaults().downloadMaxProgramMiB) * 1024 * 1024;

    // The version files' directory: "versoes" in the download directory.
    QString versionDirectory() const;

    // The [download] section of the settings file.
    static DownloadAccount fromSettings(const Settings& settings);
};
