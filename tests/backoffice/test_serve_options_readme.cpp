/*
 * Builds one pair per option, its dashed name with the value name and its help text, and has
 * ReadmeTable compare these with the pairs that a pattern picks out of the README. The differences
 * are joined into one failure message.
 */
#include "backoffice/serve_options.h"
#include "tests/support/readme_table.h"

#include <QtTest>

// The README's table of the serve options says what the back office's option table holds.
class TestServeOptionsReadme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readmeTableMatchesTheOptions()
    {
        QList<std::pair<QString, QString>> program;
        for (const ServeOption& option : ServeOptions::all())
            program.append(
                {QStringLiteral("`--%1 %2`").arg(QLatin1String(option.name), QLatin1String(option.valueName)),
                 ServeOptions::help(option)});
        // Rows match only when the first cell is a long option followed by a value name of
        // capitals, colons or square brackets, so a heading row gives no pair.
        const QStringList faults = ReadmeTable::differences(
            ReadmeTable::rows(QRegularExpression(QStringLiteral("^\\| (`--[a-z-]+ [][A-Z:]+`) \\| (.*) \\|$"))),
            program);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestServeOptionsReadme)
#include "test_serve_options_readme.moc"
