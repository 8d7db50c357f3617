#include "safe_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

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

} // namespace

bool readRegular(const QByteArray& path, qint64 maxBytes, QByteArray* bytes, QString* reason)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = errno == ELOOP ? QStringLiteral("symbolic link") : QStringLiteral("cannot open: %1").arg(systemError());
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        *reason = QStringLiteral("cannot stat: %1").arg(systemError());
    else if (!S_ISREG(info.st_mode)) {
        *reason = S_ISDIR(info.st_mode) ? QStringLiteral("directory") : QStringLiteral("not a regular file");
        ok = false;
    } else if (info.st_size > maxBytes) {
        *reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        ok = false;
    }
    if (ok) {
        bytes->clear();
        char buffer[8192];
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

bool writeAtomically(const QString& tempDir, const QString& target, const QByteArray& bytes, QString* error)
{
    QByteArray temp = QFile::encodeName(tempDir + QStringLiteral("/part-XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *error = QStringLiteral("cannot create a temporary file in %1: %2").arg(tempDir, systemError());
        return false;
    }
    bool ok = ::fchmod(fd, 0640) == 0 && writeAll(fd, bytes);
    if (!ok)
        *error = QStringLiteral("cannot write a temporary file in %1: %2").arg(tempDir, systemError());
    if (::close(fd) != 0 && ok) {
        *error = QStringLiteral("cannot write a temporary file in %1: %2").arg(tempDir, systemError());
        ok = false;
    }
    if (ok && ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("cannot rename the temporary file to %1: %2").arg(target, systemError());
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

bool sameFilesystem(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev;
}

} // namespace SafeFile
