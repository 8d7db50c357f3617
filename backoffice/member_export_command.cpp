#include "member_export_command.h"

#include "backoffice/operations/member_export.h"
#include "command_options.h"
#include "member_command.h"
#include "operation_exit.h"

#include <QJsonDocument>

int MemberExportCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member export --database URL --cpfcnpj DIGITS"));
    MemberCommand::addOptions(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const MemberCommand::Target target = MemberCommand::open(options, {});
    if (!target.store)
        return target.exitCode;
    const MemberExportResult result = MemberExport(*target.store, Actor::commandLine()).run(target.cpfcnpj);
    if (!result.ok())
        return operationExitCode(result);
    CommandOptions::print(
        QString::fromUtf8(QJsonDocument(result.data.toJson()).toJson(QJsonDocument::Indented)).trimmed());
    return ExitCode::Ok;
}
