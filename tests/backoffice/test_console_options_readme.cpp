/*
 * Turns each console option into a pair of command and help text, compares that list with the rows
 * read from the README's table, and fails with the differences, one to a line.
 */
#include "backoffice/console/console_options.h"
#include "tests/support/readme_table.h"

#include <QtTest>

// The README's table of the console's options says what the console's option table holds.
class TestConsoleOptionsReadme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readmeTableMatchesTheOptions()
    {
        QList<std::pair<QString, QString>> program;
        for (const ConsoleOption& option : ConsoleOptions::all())
            program.append(
                {QStringLiteral("`console --%1 %2`").arg(QLatin1String(option.name), QLatin1String(option.valueName)),
                 QString::fromUtf8(option.help)});
        // The pattern takes lower-case letters and underscores in an option's name, capitals and
        // colons in its value; a row written otherwise is not read.
        const QStringList faults = ReadmeTable::differences(
            ReadmeTable::rows(QRegularExpression(QStringLiteral("^\\| (`console --[a-z_]+ [A-Z:]+`) \\| (.*) \\|$"))),
            program);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestConsoleOptionsReadme)
#include "test_console_options_readme.moc"
