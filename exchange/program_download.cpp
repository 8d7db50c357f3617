#include "program_download.h"

#include "download_account.h"
#include "exchange_channel.h"
#include "ftp_client.h"
#include "platform/program_names.h"
#include "platform/program_signature.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// Room for a listing out of date, never more than `cap`: the listing comes from the server
// that the signature guards against. The signature decides whether the bytes are the program.
TransferLimits limitsForListedSize(qint64 size, qint64 cap)
{
    constexpr qint64 slack = 1024 * 1024;
    constexpr qint64 slowestBytesPerSecond = 128 * 1024;
    TransferLimits limits;
    limits.maxBytes = size <= (cap - slack) / 2 ? 2 * size + slack : cap;
    limits.deadlineMs =
        int(std::min<qint64>(60000 + limits.maxBytes / slowestBytesPerSecond * 1000, std::numeric_limits<int>::max()));
    return limits;
}

// The first non-empty file of the listing named exactly `name`; size 0 when there is none.
qint64 listedSize(const std::vector<FtpEntry>& entries, const QString& name)
{
    for (const FtpEntry& entry : entries) {
        if (!entry.directory && entry.size > 0 && entry.name == name)
            return entry.size;
    }
    return 0;
}

// Ends the session and drops the progress callback on every way out.
class SessionEnd
{
public:
    explicit SessionEnd(FtpClient& ftp) : m_ftp(ftp) {}
    ~SessionEnd()
    {
        m_ftp.setProgress({});
        m_ftp.disconnect();
    }
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    FtpClient& m_ftp;
};

} // namespace

ProgramDownload downloadProgram(FtpClient& ftp, const DownloadAccount& account, const ProgramProgress& progress,
                                std::stop_token stop)
{
    const QString name = ProgramNames::programFile();
    const QString signatureName = ProgramNames::signatureFile(name);
    ProgramDownload result;
    result.localPath = CaminhoLocal(QStringLiteral("_") + name);
    const QString localSignature = CaminhoLocal(QStringLiteral("_") + signatureName);
    const auto removeLocal = [&] {
        QFile::remove(result.localPath);
        QFile::remove(localSignature);
    };
    const auto ended = [&](ProgramDownload::Outcome outcome, const QString& reason = {}) {
        removeLocal();
        result.outcome = outcome;
        result.reason = reason;
        result.localPath.clear();
        return result;
    };
    removeLocal(); // an earlier file must never be taken for this download

    qint64 size = 0; // of the program file while it is on its way, else 0
    qint64 shown = 0;
    SessionEnd sessionEnd(ftp);
    // Every operation of the session reports progress, so a stop ends whichever is running:
    // throwing from the report makes the client abort the transfer.
    ftp.setProgress([&](qint64 done, qint64) {
        if (stop.stop_requested())
            throw FtpError(FtpError::Kind::Local, QStringLiteral("Atualização cancelada"));
        if (progress && size > 0 && done <= size && done > shown) {
            shown = done;
            progress(done, size);
        }
    });
    try {
        ConectaFtp(ftp, FtpClient::TransferType::Binary);
        if (!ftp.connected())
            return ended(ProgramDownload::Outcome::NoConnection);
        ftp.changeDir(account.directory);
        const qint64 listed = listedSize(ftp.list(), name);
        if (listed == 0)
            return ended(ProgramDownload::Outcome::NoProgram);
        if (listed > account.maxProgramBytes)
            return ended(ProgramDownload::Outcome::Failed,
                         QStringLiteral("O arquivo %1 tem %2 bytes, mais que o limite de %3 bytes")
                             .arg(name)
                             .arg(listed)
                             .arg(account.maxProgramBytes));
        size = listed;
        ftp.download(name, result.localPath, limitsForListedSize(size, account.maxProgramBytes));
        size = 0; // the signature's bytes are not the program's
        try {
            // Bounded well above the 64 bytes of a signature; the check tells a wrong size.
            ftp.download(signatureName, localSignature, {4096, 30000});
        } catch (const FtpError& e) {
            // A signature that is not there is checked as missing; any other failure is the
            // transfer's.
            if (e.kind() != FtpError::Kind::Recusa)
                throw;
        }
    } catch (const std::exception& e) {
        if (stop.stop_requested())
            return ended(ProgramDownload::Outcome::Cancelled);
        return ended(ProgramDownload::Outcome::Failed, QString::fromUtf8(e.what()));
    }
    if (stop.stop_requested())
        return ended(ProgramDownload::Outcome::Cancelled);

    const SignatureCheck check = checkProgramSignature(result.localPath, localSignature, account.publisherKey);
    if (!check.verified)
        return ended(ProgramDownload::Outcome::Rejected, check.reason);
    QFile::remove(localSignature);
    result.outcome = ProgramDownload::Outcome::Ready;
    return result;
}
