/*
 * Collects name and text pairs from the README and compares them with the program's list, giving
 * one readable line for each mismatch.
 */
#include "readme_table.h"

#include <QFile>

namespace ReadmeTable {

QMap<QString, QString> rows(const QRegularExpression& row)
{
    QFile readme(QStringLiteral(ZUMLET_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        qFatal("cannot read README.md");
    QMap<QString, QString> found;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = row.match(line);
        // A name matched on two lines keeps the later text, as insert() replaces the earlier one.
        if (m.hasMatch())
            found.insert(m.captured(1), m.captured(2));
    }
    return found;
}

QStringList differences(QMap<QString, QString> documented, const QList<std::pair<QString, QString>>& program)
{
    QStringList faults;
    for (const auto& [name, text] : program) {
        if (!documented.contains(name))
            faults << name + QStringLiteral(" is not in the README");
        else if (documented.value(name) != text)
            faults << QStringLiteral("%1: the README says \"%2\", the program \"%3\"")
                          .arg(name, documented.value(name), text);
        // Works on the by-value copy: what is left after the loop is known to the README alone. A
        // name the program lists twice is reported as undocumented the second time.
        documented.remove(name);
    }
    for (const QString& name : documented.keys())
        faults << name + QStringLiteral(" is in the README but not in the program");
    return faults;
}

} // namespace ReadmeTable
