#include "platform/settings_table.h"
#include "tests/support/readme_table.h"

#include <QSettings>
#include <QtTest>

// The README's settings table and the example file say what the program's settings table holds.
class TestSettingsReadme : public QObject
{
    Q_OBJECT

private:
    static QString keyName(const SettingsTable::Key& key)
    {
        return QStringLiteral("[%1] %2").arg(QLatin1String(key.section), QLatin1String(key.name));
    }

private Q_SLOTS:
    // Every key is documented with its default and meaning, and no documented key is missing
    // from the program.
    void readmeTableMatchesTheSettings()
    {
        QList<std::pair<QString, QString>> program;
        for (const SettingsTable::Key& key : SettingsTable::keys()) {
            const QString value = QString::fromUtf8(key.defaultValue);
            program.append({QStringLiteral("`[%1]` | `%2`").arg(QLatin1String(key.section), QLatin1String(key.name)),
                            (value.isEmpty() ? QString() : QLatin1Char('`') + value + QLatin1Char('`'))
                                + QStringLiteral(" | ") + QString::fromUtf8(key.help)});
        }
        const QStringList faults = ReadmeTable::differences(
            ReadmeTable::rows(QRegularExpression(QStringLiteral("^\\| (`\\[\\w+\\]` \\| `\\w+`) \\| (.*) \\|$"))),
            program);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A default the key's own check refused would leave the field empty without a word.
    void everyDefaultPassesItsCheck()
    {
        for (const SettingsTable::Key& key : SettingsTable::keys()) {
            Settings s;
            QVERIFY2(SettingsTable::apply(key, QString::fromUtf8(key.defaultValue), s), qPrintable(keyName(key)));
        }
    }

    // The example that the package installs holds every key, and only keys the program reads.
    void exampleFileHoldsEverySetting()
    {
        QStringList known;
        for (const SettingsTable::Key& key : SettingsTable::keys())
            known << QStringLiteral("%1/%2").arg(QLatin1String(key.section), QLatin1String(key.name));
        const QSettings example(QStringLiteral(ZUMLET_SOURCE_DIR "/dist/zumlet.ini.example"), QSettings::IniFormat);
        QStringList held = example.allKeys();
        known.sort();
        held.sort();
        QCOMPARE(held, known);
    }
};

QTEST_GUILESS_MAIN(TestSettingsReadme)
#include "test_settings_readme.moc"
