/*
 * Puts one program version on an FTP account. checkFiles first refuses bad input without opening a
 * connection, then publish writes the version file into a temporary directory and sends program,
 * signature and version file over a single connection. The signature is only read here, so it must
 * already lie beside the program. Failures come back as false plus an error text, while the report
 * callback hears about each file once it has its final name.
 */
#include "release_publisher.h"

#include "exchange/download_account.h"
#include "exchange/ftp_client.h"
#include "platform/program_names.h"
#include "platform/program_signature.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Uploads under a name no program looks for, then renames into place.
void uploadInPlace(FtpClient& ftp, const QString& localPath, const QString& name)
{
    // An interrupted transfer leaves only an "envio-" file behind, for example "envio-" plus the
    // program's name; the final name is touched by the rename alone.
    const QString temporary = QStringLiteral("envio-") + name;
    ftp.upload(localPath, temporary);
    ftp.rename(temporary, name);
}

} // namespace

// The account is kept by reference and must outlive this object. The report must be callable,
// since publish invokes it without testing for an empty function.
ReleasePublisher::ReleasePublisher(const DownloadAccount& account, Report report)
    : m_account(account), m_report(std::move(report))
{
}

bool ReleasePublisher::checkFiles(const QString& version, const QString& programPath, QString* error) const
{
    // "1.5" and "1.5.2b" pass; "", "v1" and "1." do not. As no slash or space gets through, the
    // version can become part of a file name, and as it is plain ASCII, toLatin1 in publish loses
    // nothing.
    static const QRegularExpression versionText(QStringLiteral("^[0-9]+(\\.[0-9A-Za-z]+)*$"));
    if (!versionText.match(version).hasMatch()) {
        *error = QStringLiteral("the version \"%1\" is not of the form 1.5").arg(version);
        return false;
    }
    const QFileInfo program(programPath);
    if (!program.isFile() || program.size() == 0) {
        *error = QStringLiteral("%1 is not a program file").arg(programPath);
        return false;
    }
    if (m_account.publisherKey.trimmed().isEmpty()) {
        *error = QStringLiteral("[download] publisher_key is not set: programs could not check the signature");
        return false;
    }
    // Every program would reject a file that does not verify: never publish one.
    const SignatureCheck check =
        checkProgramSignature(programPath, ProgramNames::signatureFile(programPath), m_account.publisherKey);
    if (!check.verified) {
        *error = QStringLiteral("the signature of %1 does not verify against publisher_key (run sign first): %2")
                     .arg(programPath, check.reason);
        return false;
    }
    return true;
}

bool ReleasePublisher::publish(const QString& version, const QString& programPath, QString* error)
{
    if (!checkFiles(version, programPath, error))
        return false;
    QTemporaryDir staging;
    const QString versionName = ProgramNames::versionFile(version);
    QFile versionFile(staging.filePath(versionName));
    const QByteArray line = version.toLatin1() + "\r\n";
    // The order matters: the file is opened only when the temporary directory exists. The flush
    // pushes buffered bytes out here, so that a full disk is noticed now and not during the
    // upload. For "1.5" the line is 5 bytes long.
    if (!staging.isValid() || !versionFile.open(QIODevice::WriteOnly) || versionFile.write(line) != line.size()
        || !versionFile.flush()) {
        *error = QStringLiteral("cannot write the version file: %1").arg(versionFile.errorString());
        return false;
    }
    // Closed before the upload opens it again by path. The directory and the file vanish when
    // publish returns, so the upload has to finish inside this method.
    versionFile.close();

    const QString programName = ProgramNames::programFile();
    try {
        FtpClient ftp(m_account.ftp);
        // A text-mode transfer may rewrite line ends, and the signature covers every byte of the
        // program.
        ftp.setTransferType(FtpClient::TransferType::Binary);
        ftp.connect();
        // Both directories first: nothing is uploaded when either is missing.
        ftp.changeDir(m_account.versionDirectory());
        // This second change also leaves the session in the directory where the next two files go.
        ftp.changeDir(m_account.directory);
        uploadInPlace(ftp, programPath, programName);
        m_report(QStringLiteral("uploaded %1/%2").arg(m_account.directory, programName));
        uploadInPlace(ftp, ProgramNames::signatureFile(programPath), ProgramNames::signatureFile(programName));
        m_report(QStringLiteral("uploaded %1/%2").arg(m_account.directory, ProgramNames::signatureFile(programName)));
        ftp.changeDir(m_account.versionDirectory());
        uploadInPlace(ftp, versionFile.fileName(), versionName);
        m_report(
            QStringLiteral("published version %1 as %2/%3").arg(version, m_account.versionDirectory(), versionName));
        ftp.disconnect();
    } catch (const FtpError& e) {
        *error = e.message();
        // Nothing is rolled back: files renamed before the failure stay on the server.
        return false;
    }
    return true;
}
