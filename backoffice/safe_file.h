#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

// File operations that hostile inbox content cannot turn against the service: no following of
// symbolic links, no blocking on FIFOs, a size cap, and answers that appear complete or not at all.
namespace SafeFile {

// Reads a regular file of at most `maxBytes` bytes. False with a reason when `path` is a
// symbolic link, a directory, a FIFO or anything but a regular file, or is too large. With an
// `owner`, also when the file has another owner or more than one name (a hard link to a file
// that was never uploaded). With `missing`, tells whether it failed because `path` did not exist.
bool readRegular(const QByteArray& path, qint64 maxBytes, QByteArray* bytes, QString* reason,
                 std::optional<uid_t> owner = std::nullopt, bool* missing = nullptr);

// Writes `bytes` into a new file in `tempDir` and renames it to `target` (which must be on the
// same filesystem), so that readers of the target's folder never see a partial file.
// The file is readable by owner and group, and takes the group of the target's folder where
// this process may give it (a set-group-id folder of the FTP daemon's group), so that the FTP
// daemon can serve it when it runs as another user of that group.
bool writeAtomically(const QString& tempDir, const QString& target, const QByteArray& bytes, QString* error);

// The first half of writeAtomically: writes `bytes` into a new file in `folder`, hidden and
// named "*.part" (readers take neither for an answer), and returns its path; empty with the
// error when the folder cannot take it (full, unwritable, missing).
QByteArray stage(const QString& folder, const QByteArray& bytes, QString* error);
// The second half: renames a staged file to `target` in the same folder.
bool publish(const QByteArray& staged, const QString& target, QString* error);

// Renames `from` to `to` unless `to` exists; false when the source is gone or the target exists
// (errno tells which).
bool moveWithoutReplacing(const QByteArray& from, const QByteArray& to);

// True when files this process writes can take the group of `folder` (root, or a member of it).
bool mayTakeGroupOf(const QString& folder);

// Creates an empty file for the owner only (whatever the umask) unless `path` exists; see
// takeFolderOwner.
bool createPrivate(const QString& path, QString* error);

// Run as root (an admin command), gives the file the owner and group of its folder, as the
// files that the service makes there have: the store's folder and the account's folders belong
// to the users that must use what is made in them. Does nothing for any other user.
bool takeFolderOwner(const QString& path, QString* error);

// The permission bits of an existing `path` when anyone but its owner may read or write it;
// 0 otherwise (also when it does not exist).
unsigned openToOthers(const QString& path);

} // namespace SafeFile
