/*
 * Copies the named files into the publication folder one after another. The folders are prepared
 * once beforehand, and a failure there ends the run, while a failure with one file is reported and
 * the next file is still tried.
 */
#include "publish_command.h"

#include "command_options.h"
#include "safe_file.h"
#include "spool_layout.h"

#include <QFile>
#include <QFileInfo>

int PublishCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("publish --root DIR FILE..."));
    options.add(QStringLiteral("root"), QStringLiteral("DIR"), QStringLiteral("the FTP account's root folder"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    const QStringList files = options.positional();
    if (files.isEmpty()) {
        options.usageError(QStringLiteral("name at least one file to publish"));
        return ExitCode::Usage;
    }

    const SpoolLayout layout(options.value(QStringLiteral("root")));
    QString error;
    if (!layout.prepareFtpFolders(&error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }
    // Turns to Failure at the first file that fails and is never set back, so a later success
    // cannot hide it from a calling script.
    int result = ExitCode::Ok;
    for (const QString& file : files) {
        QByteArray bytes;
        QString reason;
        // The folder part is dropped: /home/data/list.txt is published as list.txt.
        const QString name = QFileInfo(file).fileName();
        if (!SafeFile::readRegular(QFile::encodeName(file), MaxBytes, &bytes, &reason)) {
            CommandOptions::error(QStringLiteral("cannot publish %1: %2").arg(file, reason));
            result = ExitCode::Failure;
            continue;
        }
        const QString target = layout.publication() + QLatin1Char('/') + name;
        // The order matters: the owner can be changed once the file exists under its final name,
        // and the || skips that step when the write failed, leaving the write's own error to be
        // printed.
        if (!SafeFile::writeAtomically(layout.publication(), target, bytes, &error)
            || !SafeFile::takeFolderOwner(target, &error)) {
            CommandOptions::error(error);
            result = ExitCode::Failure;
            continue;
        }
        CommandOptions::print(QStringLiteral("published %1 (%2 bytes)").arg(name).arg(bytes.size()));
    }
    return result;
}
