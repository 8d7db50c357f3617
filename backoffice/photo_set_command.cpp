#include "photo_set_command.h"

#include "admin_store.h"
#include "backoffice/operations/photo_setting.h"
#include "command_options.h"
#include "document_check.h"
#include "operation_exit.h"
#include "safe_file.h"

#include <QFile>

int PhotoSetCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("photo set --database URL --cpfcnpj DIGITS --file PNG"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("the member's CPF or CNPJ"), true);
    options.add(QStringLiteral("file"), QStringLiteral("PNG"), QStringLiteral("the photo, a PNG file"), true);
    if (!options.parse(arguments))
        return options.exitCode();

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    const QString problem = DocumentCheck::problem(digits).english();
    if (!problem.isEmpty()) {
        options.usageError(problem);
        return ExitCode::Usage;
    }
    const QString file = options.value(QStringLiteral("file"));
    QByteArray png;
    QString reason;
    if (!SafeFile::readRegular(QFile::encodeName(file), MaxBytes, &png, &reason)) {
        CommandOptions::error(QStringLiteral("cannot use %1: %2").arg(file, reason));
        return ExitCode::Failure;
    }
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) {
        CommandOptions::error(QStringLiteral("%1 is not a PNG file").arg(file));
        return ExitCode::Failure;
    }

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    const PhotoSettingResult result = PhotoSetting(*store, Actor::commandLine()).run(digits, png);
    return finishOperation(
        result,
        QStringLiteral("photo of %1 stored (%2 bytes)").arg(DocumentCheck::padded(digits)).arg(result.storedBytes));
}
