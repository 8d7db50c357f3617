/*
 * Signs a whole program file with Ed25519 and writes the detached signature to a separate file,
 * leaving the program itself unchanged.
 */
#include "program_signer.h"

#include "platform/mapped_file.h"
#include "platform/program_names.h"

#include <QSaveFile>

#include <sodium.h>

bool signProgram(const QString& programPath, const QByteArray& secretKey, QString* error)
{
    MappedFile program;
    QString reason;
    if (!program.open(programPath, &reason)) {
        *error = QStringLiteral("cannot read %1: %2").arg(programPath, reason);
        return false;
    }
    unsigned char signature[crypto_sign_BYTES];
    // No key length is passed: libsodium reads crypto_sign_SECRETKEYBYTES bytes, so secretKey must
    // be that long, as KeyFile::readSecret() delivers it.
    crypto_sign_detached(signature, nullptr, program.data(), static_cast<unsigned long long>(program.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));

    // Writes to a temporary file that replaces the target only on commit(), so a failed write
    // leaves an earlier signature as it was.
    QSaveFile file(ProgramNames::signatureFile(programPath));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(signature), sizeof signature) != sizeof signature
        || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}
