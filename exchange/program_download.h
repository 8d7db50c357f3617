#pragma once

#include <QString>

#include <functional>
#include <stop_token>

class FtpClient;
struct DownloadAccount;

// How a download of the program file ended.
struct ProgramDownload
{
    enum class Outcome {
        NoConnection, // the account could not be reached: nothing to show
        NoProgram,    // no non-empty program file listed: nothing to show
        Failed,       // the transfer failed: show `reason`
        Rejected,     // the signature did not verify: show `reason`
        Ready,        // `localPath` holds the verified program, for TrocaExecutavel
        Cancelled,    // the member stopped it: nothing to show
    };
    Outcome outcome = Outcome::NoConnection;
    QString reason;
    QString localPath; // xLocal, "_ZumletTV" in the working folder
};

// Bytes of the program file transferred so far, and the listed size. Reports above the size
// (a listing out of date) are not passed on, and neither are repeats.
using ProgramProgress = std::function<void(qint64 done, qint64 size)>;

// Downloads the program file and its signature "ZumletTV.sig" from the download directory with
// `ftp` (IdFTPapk of the update window, binary) into the working folder as "_ZumletTV" and
// checks the signature against the account's publisher key. Only a verified file stays; a
// partial, rejected or earlier "_ZumletTV" is removed. A stop requested through `stop` ends the
// transfer at its next progress report. Disconnects at the end. Never throws.
ProgramDownload downloadProgram(FtpClient& ftp, const DownloadAccount& account, const ProgramProgress& progress = {},
                                std::stop_token stop = {});
