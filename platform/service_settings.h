#pragma once

#include "settings_file.h"

#include <QString>

// What each outside service takes from the settings, with its built-in defaults from the
// settings table, and how long it may wait.

// The association's mail account and how long the mail dialogue may wait for the server.
struct MailSettings
{
    // STARTTLS required unless tls=off.
    AccountSettings account = SettingsFile::defaults().mail;
    QString sender;        // the association's contact address, also the From address
    int timeoutMs = 30000; // connecting, and each reply of the server
};

// Where the postal-code service is and how long a lookup may wait for it.
struct CepServiceSettings
{
    // Ends in "/ws/".
    QString baseUrl = SettingsFile::defaults().cepBaseUrl;
    QString caFile;         // extra CAs to trust (PEM); empty: the system's store
    int timeoutMs = 15000;  // a lookup with no progress for this long ends with an error
    int deadlineMs = 15000; // a lookup not done after this long ends with an error, however slow
};

// Where the live stream's playlist is and how long the check may wait for it.
struct StreamCheckSettings
{
    QString playlistUrl;    // the HLS manifest with its query parameters
    QString caFile;         // extra CAs to trust (PEM); empty: the system's store
    int timeoutMs = 30000;  // no progress for this long ends the check
    int deadlineMs = 30000; // a check not done after this long ends, however slow the server
};

MailSettings mailSettingsFor(const Settings& settings);
CepServiceSettings cepServiceSettingsFor(const Settings& settings);
StreamCheckSettings streamCheckSettingsFor(const Settings& settings);
