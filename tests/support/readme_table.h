#pragma once

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

// A table of the README against the program's own table, row by row: a name and its text.
namespace ReadmeTable {

// The README's lines that match `row`, whose two captures are the name and its text.
QMap<QString, QString> rows(const QRegularExpression& row);
// Each of the program's names that the README lacks or gives another text, and each name of the
// README that the program lacks; empty when the two agree.
QStringList differences(QMap<QString, QString> documented, const QList<std::pair<QString, QString>>& program);

} // namespace ReadmeTable
