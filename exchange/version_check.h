#pragma once

#include <QString>

class FtpClient;

// What the version check found on the program-download account.
struct VersionCheck
{
    enum class Outcome {
        Current, // nothing newer listed, or the account could not be reached: nothing to offer
        Newer,   // `versaoNova` sorts after the running version's file: offer the update
        Failed,  // the listing failed: show `error`
    };
    Outcome outcome = Outcome::Current;
    QString versaoNova; // VersaoNova: the last non-empty version file listed, else VersaoAtual
    QString error;
};

// Lists the version directory with `ftp` (IdFTPapk of the login screen; connected when needed
// and left connected) and compares the last non-empty version file of the listing with the
// running version's file "ZumletTVv" + `currentVersion` as texts, character code by character
// code. So "ZumletTVv1.10" does not sort after "ZumletTVv1.4". Never throws.
VersionCheck VerificaVersao(FtpClient& ftp, const QString& versionDirectory, const QString& currentVersion);
