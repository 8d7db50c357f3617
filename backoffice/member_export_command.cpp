/*
 * Fetches one member's data through MemberExport and passes it to finishOperation() as indented
 * JSON, in the place where other commands give a success message.
 */
#include "member_export_command.h"

#include "backoffice/operations/member_export.h"
#include "member_command.h"
#include "operation_exit.h"

#include <QJsonDocument>

int MemberExportCommand::run(const QStringList& arguments)
{
    return MemberCommand::runOnMember(
        QStringLiteral("member export --database URL --cpfcnpj DIGITS"), arguments,
        [](Store& store, const QString& cpfcnpj) {
            const MemberExportResult result = MemberExport(store, Actor::commandLine()).run(cpfcnpj);
            // The JSON text is built before finishOperation() looks at the result, so it is made
            // for a failed export too. trimmed() takes off the newline that the indented form ends
            // with.
            return finishOperation(
                result,
                QString::fromUtf8(QJsonDocument(result.data.toJson()).toJson(QJsonDocument::Indented)).trimmed());
        });
}
