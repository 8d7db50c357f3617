/*
 * Looks for a newer program version in an FTP listing. The running version's file name is the
 * starting candidate, a matching entry replaces it, and one text comparison at the end decides the
 * outcome. Exceptions from the connection or the listing become the Failed outcome with their
 * text.
 */
#include "version_check.h"

#include "exchange_channel.h"
#include "ftp_client.h"
#include "platform/program_names.h"

VersionCheck VerificaVersao(FtpClient& ftp, const QString& versionDirectory, const QString& currentVersion)
{
    VersionCheck check;
    const QString versaoAtual = ProgramNames::versionFile(currentVersion);
    // With no matching entry the final comparison is between equal names, which leaves the outcome
    // Current.
    check.versaoNova = versaoAtual;
    try {
        ConectaFtp(ftp, FtpClient::TransferType::Ascii);
        if (!ftp.connected())
            return check;
        ftp.changeDir(versionDirectory);
        // The listing order decides, not the names: the last non-empty version file wins.
        for (const FtpEntry& entry : ftp.list()) {
            // Listed as v1.6 and then v1.5, the candidate ends up as v1.5.
            if (!entry.directory && entry.size > 0 && ProgramNames::matchesVersionMask(entry.name))
                check.versaoNova = entry.name;
        }
    } catch (const std::exception& e) {
        check.outcome = VersionCheck::Outcome::Failed;
        check.error = QString::fromUtf8(e.what());
        return check;
    }
    if (QString::compare(check.versaoNova, versaoAtual, Qt::CaseSensitive) > 0)
        check.outcome = VersionCheck::Outcome::Newer;
    return check;
}
