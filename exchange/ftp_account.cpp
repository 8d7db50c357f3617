#include "ftp_account.h"

FtpSettings ftpSettingsFor(const AccountSettings& account)
{
    FtpSettings s;
    s.host = account.host;
    s.port = account.port;
    s.user = account.user;
    s.password = account.password;
    s.tlsRequired = account.tlsRequired;
    s.caFile = account.caFile;
    return s;
}
