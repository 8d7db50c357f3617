#include "program_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

// Canonical paths resolve links, so two spellings of one file compare equal. The folder must be
// writable as well, since renames change its entries.
bool isReplaceableProgram(const QString& runningExecutable, const QString& programPath)
{
    const QFileInfo running(runningExecutable);
    const QFileInfo program(programPath);
    return program.isFile() && !running.canonicalFilePath().isEmpty()
        && running.canonicalFilePath() == program.canonicalFilePath() && program.isWritable()
        && QFileInfo(program.absolutePath()).isWritable();
}

namespace {

// The file's bytes on the disk, not only in the cache: a power cut right after the swap must
// not leave a program of unwritten blocks.
bool syncToDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

SwapResult failed(const QString& downloaded, const QString& reason)
{
    QFile::remove(downloaded);
    return {false, reason};
}

} // namespace

SwapResult TrocaExecutavel(const QString& name, const QString& downloaded)
{
    const QDir folder = QFileInfo(downloaded).absoluteDir();
    const QString program = folder.filePath(name);
    const QString aside = folder.filePath(QStringLiteral("__") + name);
    if (!QFileInfo(downloaded).isFile())
        return {false, QStringLiteral("O programa baixado não foi encontrado.")};

    if (!syncToDisk(downloaded))
        return failed(downloaded, QStringLiteral("Não foi possível gravar o programa baixado %1.").arg(downloaded));
    // Left by an earlier update, it would make the rename below fail and skip this update.
    if (QFileInfo::exists(aside) && !QFile::remove(aside))
        return failed(downloaded, QStringLiteral("Não foi possível remover %1.").arg(aside));
    if (!QFile::rename(program, aside))
        return failed(downloaded, QStringLiteral("Não foi possível pôr de lado o programa %1.").arg(program));

    const auto putBack = [&](const QString& reason) {
        QFile::remove(program);
        QFile::rename(aside, program);
        return failed(downloaded, reason);
    };
    if (!QFile::rename(downloaded, program))
        return putBack(QStringLiteral("Não foi possível instalar o novo programa %1.").arg(program));
    QFile installed(program);
    const QFile::Permissions executable =
        (installed.permissions() | QFile::ExeOwner | QFile::ExeUser) & ~(QFile::ExeGroup | QFile::ExeOther);
    if (!installed.setPermissions(executable))
        return putBack(QStringLiteral("Não foi possível tornar executável o programa %1.").arg(program));
    if (!QProcess::startDetached(program, {}, folder.absolutePath()))
        return putBack(QStringLiteral("Não foi possível iniciar o novo programa %1.").arg(program));
    return {true, QString()};
}
