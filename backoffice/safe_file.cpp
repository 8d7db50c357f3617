/*
 * Reads, writes, renames and checks files through POSIX calls, so that a reader gets bytes from an
 * ordinary file of limited size and a written file gets its final name only when complete. Bytes
 * go through writeNew into a temporary file, which publish then renames, either at once
 * (writeAtomically) or when the caller chooses (stage, then publish). Error texts are built from
 * errno, so each is made before another system call can change it. The functions share no state.
 */
#include "safe_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace SafeFile {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// write may take fewer bytes than offered, so the loop goes on from `done`: if 4096 of 10000 bytes
// are taken, the next call offers 5904. An interrupted call is repeated, and a return of 0 counts
// as failure, so the loop cannot spin.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Gives the open file the group of `folder` where this process may (root, or a member of that
// group); otherwise the file keeps this process's group.
void takeGroupOf(int fd, const QString& folder)
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0) {
        // The -1 leaves the owner unchanged. A refusal is no error: the file stays with the group
        // it was created with.
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    }
}

} // namespace

bool readRegular(const QByteArray& path, qint64 maxBytes, QByteArray* bytes, QString* reason,
                 std::optional<uid_t> owner, bool* missing)
{
    // O_NOFOLLOW makes a symbolic link in the last path component fail with ELOOP, and O_NONBLOCK
    // opens a FIFO without waiting for a writer. The checks below use fstat on this descriptor, so
    // they describe the very file that is read, even if the path is renamed meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (missing)
        *missing = fd < 0 && errno == ENOENT;
    if (fd < 0) {
        *reason =
            errno == ELOOP ? QStringLiteral("symbolic link") : QStringLiteral("cannot open: %1").arg(systemError());
        return false;
    }
    struct stat info
    {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        *reason = QStringLiteral("cannot stat: %1").arg(systemError());
    else if (!S_ISREG(info.st_mode)) {
        *reason = S_ISDIR(info.st_mode) ? QStringLiteral("directory") : QStringLiteral("not a regular file");
        ok = false;
    } else if (owner && info.st_nlink > 1) {
        *reason = QStringLiteral("hard link (%1 names)").arg(info.st_nlink);
        ok = false;
    } else if (owner && info.st_uid != *owner) {
        *reason = QStringLiteral("owned by user %1, not by the inbox's owner %2").arg(info.st_uid).arg(*owner);
        ok = false;
    } else if (info.st_size > maxBytes) {
        *reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        ok = false;
    }
    if (ok) {
        bytes->clear();
        char buffer[8192];
        // st_size was only a snapshot, so the size is checked again after each chunk: with a cap
        // of 10000, a growing file passes at 8192 bytes and is refused once the second chunk takes
        // it over. After a failure here `bytes` may hold part of the content; only a true result
        // makes it usable.
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *reason = QStringLiteral("cannot read: %1").arg(systemError());
                ok = false;
                break;
            }
            if (n == 0)
                break;
            bytes->append(buffer, n);
            if (bytes->size() > maxBytes) { // grew while being read
                *reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

namespace {

// A new file made by mkstemps from `pattern` (its six X before `suffixLength` characters),
// readable by owner and group, with the group of `groupFolder`, holding `bytes`; empty with the
// error when it cannot be written completely.
QByteArray writeNew(QByteArray pattern, int suffixLength, const QString& groupFolder, const QByteArray& bytes,
                    QString* error)
{
    const QString folder = QFileInfo(QFile::decodeName(pattern)).absolutePath();
    const int fd = ::mkstemps(pattern.data(), suffixLength);
    if (fd < 0) {
        *error = QStringLiteral("cannot create a temporary file in %1: %2").arg(folder, systemError());
        return QByteArray();
    }
    takeGroupOf(fd, groupFolder);
    // mkstemps creates the file as 0600, so the group gets its read bit only after takeGroupOf has
    // settled which group that is.
    bool ok = ::fchmod(fd, 0640) == 0 && writeAll(fd, bytes);
    if (!ok)
        *error = QStringLiteral("cannot write a temporary file in %1: %2").arg(folder, systemError());
    // close comes first in the condition so that the descriptor is released in either case. Its
    // error counts too, since some filesystems report a failed write only here.
    if (::close(fd) != 0 && ok) {
        *error = QStringLiteral("cannot write a temporary file in %1: %2").arg(folder, systemError());
        ok = false;
    }
    if (ok)
        return pattern;
    ::unlink(pattern.constData());
    return QByteArray();
}

} // namespace

bool writeAtomically(const QString& tempDir, const QString& target, const QByteArray& bytes, QString* error)
{
    const QByteArray temp = writeNew(QFile::encodeName(tempDir + QStringLiteral("/part-XXXXXX")), 0,
                                     QFileInfo(target).absolutePath(), bytes, error);
    return !temp.isEmpty() && publish(temp, target, error);
}

QByteArray stage(const QString& folder, const QByteArray& bytes, QString* error)
{
    // 5 is the length of ".part"; mkstemps needs the six X directly before that suffix.
    return writeNew(QFile::encodeName(folder + QStringLiteral("/.staged-XXXXXX.part")), 5, folder, bytes, error);
}

bool publish(const QByteArray& staged, const QString& target, QString* error)
{
    // rename replaces an existing target in one step. On failure the staged file is deleted, so
    // the same path cannot be published again.
    if (::rename(staged.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QStringLiteral("cannot rename the temporary file to %1: %2").arg(target, systemError());
    ::unlink(staged.constData());
    return false;
}

bool mayTakeGroupOf(const QString& folder)
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    if (::geteuid() == 0 || info.st_gid == ::getegid())
        return true;
    // The first call only counts the supplementary groups, the second fetches them. A failed call
    // (-1) counts as 0 groups.
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
}

bool createPrivate(const QString& path, QString* error)
{
    // With O_EXCL an existing path gives EEXIST, which is a success here: its mode and owner stay
    // as they are.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return true;
        *error = QStringLiteral("cannot create %1: %2").arg(path, systemError());
        return false;
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok)
        *error = QStringLiteral("cannot make %1 owner-only: %2").arg(path, systemError());
    ::close(fd);
    return ok && takeFolderOwner(path, error);
}

bool takeFolderOwner(const QString& path, QString* error)
{
    if (::geteuid() != 0)
        return true;
    struct stat folder
    {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0
        || ::lchown(encoded.constData(), folder.st_uid, folder.st_gid) != 0) {
        *error = QStringLiteral("cannot give %1 the owner of its folder: %2").arg(path, systemError());
        return false;
    }
    return true;
}

unsigned openToOthers(const QString& path)
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Mode 0640 has 040 in common with 077, so 0640 is returned; 0600 has nothing in common and
    // gives 0.
    return (info.st_mode & 077) != 0 ? info.st_mode & 07777 : 0;
}

bool moveWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    // The kernel tests for `to` and renames in one step, so no other process can create it in
    // between.
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

} // namespace SafeFile
