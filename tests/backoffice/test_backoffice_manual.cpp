// The manual page lists every command of the program with every option of its --help.
#include "tests/support/backoffice_process.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// Compares what the program prints for --help with two shipped files, so that a command or option
// added without its documentation fails a test. The first test reads the command names from the
// general help, asks each command for its own help and looks for the options in that command's
// entry of the manual. The second does the same for serve and the settings file. Both pick names
// out of the help text with line patterns and share no state.
class TestBackOfficeManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandAndOption()
    {
        QFile page(QStringLiteral(ZUMLET_SOURCE_DIR "/dist/zumlet-backoffice.1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Roff writes a literal hyphen as "\-"; with the backslashes gone "\-\-root" reads
        // "--root", the form used in the help output.
        const QString manual = QString::fromUtf8(page.readAll()).remove(QStringLiteral("\\"));
        const BackOfficeProcess::Result overview = BackOfficeProcess::runAdmin({QStringLiteral("--help")});
        QCOMPARE(overview.exitCode, 0);
        // "  member add     registers a member": the words before the summary.
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z]+(?: [a-z]+)?)  +"),
                                                    QRegularExpression::MultilineOption);
        int commands = 0;
        for (const QRegularExpressionMatch& m : commandLine.globalMatch(overview.output)) {
            const QString command = m.captured(1);
            ++commands;
            QVERIFY2(manual.contains(QStringLiteral(".TP\n.B %1\n").arg(command)), qPrintable(command));
            // The check above returns from the test on failure, so here the heading exists and the
            // position is not negative.
            const int from = manual.indexOf(QStringLiteral(".B %1\n").arg(command));
            // The entry ends at the next .TP, so an option documented only under a later command
            // does not count for this one.
            const QString entry = manual.mid(from, manual.indexOf(QStringLiteral(".TP"), from) - from);
            const BackOfficeProcess::Result help =
                BackOfficeProcess::runAdmin(command.split(QLatin1Char(' ')) << QStringLiteral("--help"));
            static const QRegularExpression optionLine(QStringLiteral("^  (--[a-z-]+)"),
                                                       QRegularExpression::MultilineOption);
            for (const QRegularExpressionMatch& o : optionLine.globalMatch(help.output)) {
                if (o.captured(1) != QLatin1String("--help"))
                    QVERIFY2(entry.contains(o.captured(1)), qPrintable(command + QLatin1Char(' ') + o.captured(1)));
            }
        }
        // A floor, not an exact count: if the help layout changed and the pattern matched nothing,
        // the loop would check nothing and pass.
        QVERIFY2(commands >= 16, qPrintable(overview.output));
        QVERIFY(manual.contains(QStringLiteral(".SH EXIT STATUS")));
    }

    // The shipped settings file gives the required keys and names every other option of serve
    // (commented out with its default, or set for the package's folders).
    void settingsFileNamesEveryOption()
    {
        QFile conf(QStringLiteral(ZUMLET_SOURCE_DIR "/dist/backoffice.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'));
        const BackOfficeProcess::Result help =
            BackOfficeProcess::runAdmin({QStringLiteral("serve"), QStringLiteral("--help")});
        static const QRegularExpression optionLine(QStringLiteral("^  --([a-z-]+)"),
                                                   QRegularExpression::MultilineOption);
        int options = 0;
        for (const QRegularExpressionMatch& o : optionLine.globalMatch(help.output)) {
            const QString key = o.captured(1);
            if (key == QLatin1String("help") || key == QLatin1String("config"))
                continue;
            ++options;
            // root and database must stand as active lines, "root=" for instance; another key may
            // also be commented out, as ";key=".
            const bool required = key == QLatin1String("root") || key == QLatin1String("database");
            const QString active = key + QLatin1Char('=');
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString& l) {
                                     return l.startsWith(active)
                                         || (!required && l.startsWith(QLatin1Char(';') + active));
                                 }),
                     qPrintable(active));
        }
        QVERIFY(options >= 12);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeManual)
#include "test_backoffice_manual.moc"
