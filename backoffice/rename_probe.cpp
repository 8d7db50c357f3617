/*
 * Finds out whether files can be renamed from one folder into another by doing it once with an
 * empty temporary file. Trying it is more telling than comparing device numbers, since two mounts
 * of one filesystem share a number and still refuse the rename.
 */
#include "rename_probe.h"

#include "safe_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace RenameProbe {

namespace {

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

bool check(const QString& from, const QString& to, QString* error)
{
    // A dot name: the inbox's watchers take only "*.ans" files.
    QByteArray source = QFile::encodeName(from + QStringLiteral("/.rename-probe-XXXXXX"));
    // mkstemp() writes the name it chose over the X letters in place, so source is the real path
    // from here on.
    const int fd = ::mkstemp(source.data());
    if (fd < 0) {
        *error = QStringLiteral("cannot create a file in %1: %2").arg(from, systemError(errno));
        return false;
    }
    ::close(fd);
    // The slash comes along with the name: /ftp/.rename-probe-a1b2c3 gives the target folder plus
    // /.rename-probe-a1b2c3.
    const QByteArray target = QFile::encodeName(to) + source.mid(source.lastIndexOf('/'));
    if (SafeFile::moveWithoutReplacing(source, target)) {
        // Back again, so that the file goes where only this service looks.
        ::unlink(SafeFile::moveWithoutReplacing(target, source) ? source.constData() : target.constData());
        return true;
    }
    // Saved at once, because the unlink() that follows can overwrite errno.
    const int failure = errno;
    ::unlink(source.constData());
    if (failure == EXDEV)
        *error = QStringLiteral("%1 and %2 are on different mounts, so a rename between them fails (EXDEV), and"
                                " requests are claimed and answered by renames: put the FTP root and the spool under"
                                " one mount (two bind mounts of one filesystem, such as two ReadWritePaths= of a unit,"
                                " are two mounts)")
                     .arg(from, to);
    else
        *error = QStringLiteral("cannot rename a file from %1 into %2: %3").arg(from, to, systemError(failure));
    return false;
}

} // namespace RenameProbe
