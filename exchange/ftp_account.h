#pragma once

#include "ftp_client.h"
#include "platform/settings_file.h"

// The FTP client settings of one account of the settings file.
FtpSettings ftpSettingsFor(const AccountSettings& account);
