#pragma once

#include <QByteArray>
#include <QString>

// File operations that hostile inbox content cannot turn against the service: no following of
// symbolic links, no blocking on FIFOs, a size cap, and answers that appear complete or not at all.
namespace SafeFile {

// Reads a regular file of at most `maxBytes` bytes. False with a reason when `path` is a
// symbolic link, a directory, a FIFO or anything but a regular file, or is too large.
bool readRegular(const QByteArray& path, qint64 maxBytes, QByteArray* bytes, QString* reason);

// Writes `bytes` into a new file in `tempDir` and renames it to `target` (which must be on the
// same filesystem), so that readers of the target's folder never see a partial file.
// The file is readable by owner and group (the FTP server's).
bool writeAtomically(const QString& tempDir, const QString& target, const QByteArray& bytes, QString* error);

// Same device (filesystem) for both existing paths.
bool sameFilesystem(const QString& a, const QString& b);

} // namespace SafeFile
