/*
 * Prepares the files a test server starts from and reads back the JSON it writes. The writing
 * helpers report failure through error, which must not be null; the reading ones return something
 * empty instead, so a missing file looks the same as one without content.
 */
#include "server_files.h"

#include "tests/support/self_signed_certificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace ServerFiles {

bool ensureCertificate(const QString& folder, const QString& prefix, QString* certFile, QString* keyFile,
                       QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    const QDir dir(folder);
    *certFile = dir.absoluteFilePath(prefix + QStringLiteral("-cert.pem"));
    *keyFile = dir.absoluteFilePath(prefix + QStringLiteral("-key.pem"));
    // An existing pair is reused, so a restart in the same folder keeps the certificate that
    // clients already have. If either file is missing or empty, size() is 0 and both are made
    // anew.
    if (QFileInfo(*certFile).size() > 0 && QFileInfo(*keyFile).size() > 0)
        return true;
    return makeSelfSignedCertificate(*certFile, *keyFile, error);
}

bool writeSecret(const QString& path, const QString& text, QString* error)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8() + '\n';
    // Access is cut down to the owner before the text goes in, not after.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && file.write(bytes) == bytes.size();
    if (!written)
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return written;
}

QJsonObject readObject(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QList<QJsonObject> readObjectLines(const QString& path)
{
    QList<QJsonObject> objects;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return objects;
    // The newline at the end of the file yields an empty last piece, which is skipped. A line that
    // is not a JSON object still adds an empty one.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    return objects;
}

} // namespace ServerFiles
