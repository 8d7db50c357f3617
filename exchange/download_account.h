#pragma once

#include "ftp_client.h"

struct Settings;

// The program-download account (IdFTPapk), separate from the back-office account: where the
// program file and its signature lie, where the version files lie, and whose signature counts.
struct DownloadAccount
{
    FtpSettings ftp;
    QString directory = QStringLiteral("/");    // the download directory: program file and signature
    QString publisherKey;                       // the publisher's Ed25519 public key, hexadecimal
    qint64 maxProgramBytes = 128 * 1024 * 1024; // the largest program file it downloads

    // The version files' directory: "versoes" in the download directory.
    QString versionDirectory() const;

    // The [download] section of the settings file.
    static DownloadAccount fromSettings(const Settings& settings);
};
