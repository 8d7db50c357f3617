#include "publish_command.h"

#include "admin_store.h"
#include "backoffice/operations/text_publication.h"
#include "command_options.h"
#include "safe_file.h"
#include "spool_layout.h"

#include <QFile>
#include <QFileInfo>

int PublishCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("publish --root DIR [--database URL] FILE..."));
    options.add(QStringLiteral("root"), QStringLiteral("DIR"), QStringLiteral("the FTP account's root folder"), true);
    options.add(QStringLiteral("database"), QStringLiteral("URL"),
                QStringLiteral("the member store whose audit trail records each publication"));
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
    std::unique_ptr<Store> store;
    if (options.isSet(QStringLiteral("database"))) {
        store = openAdminStore(options.value(QStringLiteral("database")));
        if (!store)
            return ExitCode::Failure;
    }
    TextPublication publication(layout, store.get(), Actor::commandLine());
    int result = ExitCode::Ok;
    for (const QString& file : files) {
        QByteArray bytes;
        QString reason;
        const QString name = QFileInfo(file).fileName();
        if (!SafeFile::readRegular(QFile::encodeName(file), TextPublication::MaxBytes, &bytes, &reason)) {
            CommandOptions::error(QStringLiteral("cannot publish %1: %2").arg(file, reason));
            result = ExitCode::Failure;
            continue;
        }
        const OperationResult published = publication.publishBytes(name, bytes);
        if (!published.ok()) {
            CommandOptions::error(published.reason());
            result = ExitCode::Failure;
            continue;
        }
        CommandOptions::print(QStringLiteral("published %1 (%2 bytes)").arg(name).arg(bytes.size()));
    }
    return result;
}
