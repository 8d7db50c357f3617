/*
 * Settles the working folder in two steps: `choose` only looks at the disk and returns the
 * decision, and `enter` then creates the folder if needed and changes the process's current
 * folder. Relative paths resolve against the new folder only after `enter` succeeds.
 */
#include "working_folder.h"

#include "platform_log.h"
#include "settings_file.h"

#include <QDir>
#include <QFileInfo>

WorkingFolder WorkingFolder::choose(const QString& current, const QString& userData, const QString& systemSettings)
{
    const QString here = QDir(current).filePath(QString::fromLatin1(SettingsFile::fileName));
    if (QFileInfo(here).isFile())
        return {current, {here}};
    return {userData, {systemSettings, QDir(userData).filePath(QString::fromLatin1(SettingsFile::fileName))}};
}

bool WorkingFolder::enter(QString* error) const
{
    const QFileInfo info(folder);
    // mkdir creates just the last level, hence mkpath for the parents first. A path that exists
    // but is no folder skips this block and fails at setCurrent below.
    if (!info.exists()) {
        // The parents with the usual mode; the folder itself owner-only from its creation on,
        // since it will hold the member's files.
        QDir().mkpath(info.absolutePath());
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            *error = QStringLiteral("não foi possível criar a pasta %1").arg(folder);
            return false;
        }
    }
    if (!QDir::setCurrent(folder)) {
        *error = QStringLiteral("não foi possível entrar na pasta %1").arg(folder);
        return false;
    }
    qCDebug(lcPlatform).noquote() << QStringLiteral("working folder %1; settings read from %2")
                                         .arg(folder, settingsFiles.join(QStringLiteral(", ")));
    return true;
}
