#include "download_account.h"

#include "ftp_account.h"
#include "platform/settings_file.h"

#include <QDir>

QString DownloadAccount::versionDirectory() const
{
    return QDir::cleanPath(directory + QStringLiteral("/versoes"));
}

DownloadAccount DownloadAccount::fromSettings(const Settings& settings)
{
    DownloadAccount account;
    account.ftp = ftpSettingsFor(settings.download);
    account.ftp.responseTimeoutMs = 30000; // the account's transfer timeout
    if (!settings.downloadDirectory.trimmed().isEmpty())
        account.directory = QDir::cleanPath(QStringLiteral("/") + settings.downloadDirectory.trimmed());
    account.publisherKey = settings.publisherKey;
    account.maxProgramBytes = qint64(settings.downloadMaxProgramMiB) * 1024 * 1024;
    return account;
}
