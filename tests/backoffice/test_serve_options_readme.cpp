#include "backoffice/serve_options.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// The README's table of the serve options says what the back office's option table holds.
class TestServeOptionsReadme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readmeTableMatchesTheOptions()
    {
        QFile readme(QStringLiteral(ZUMLET_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        static const QRegularExpression row(QStringLiteral("^\\| `--([a-z-]+) ([A-Z]+)` \\| (.*) \\|$"));
        QMap<QString, QString> documented; // "--name VALUE" -> meaning
        for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line);
            if (m.hasMatch())
                documented.insert(QStringLiteral("--%1 %2").arg(m.captured(1), m.captured(2)), m.captured(3));
        }
        QStringList faults;
        for (const ServeOption& option : ServeOptions::all()) {
            const QString name =
                QStringLiteral("--%1 %2").arg(QLatin1String(option.name), QLatin1String(option.valueName));
            const QString help = ServeOptions::help(option);
            if (!documented.contains(name))
                faults << name + QStringLiteral(" is not in the README");
            else if (documented.value(name) != help)
                faults << QStringLiteral("%1: the README says \"%2\", the program \"%3\"")
                              .arg(name, documented.value(name), help);
            documented.remove(name);
        }
        for (const QString& name : documented.keys())
            faults << name + QStringLiteral(" is in the README but not an option of serve");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestServeOptionsReadme)
#include "test_serve_options_readme.moc"
