#include "platform/settings_table.h"

#include <QFile>
#include <QRegularExpression>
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

    // "[section] key" -> "default | meaning", as the README's rows give them.
    static QMap<QString, QString> readmeRows()
    {
        QFile readme(QStringLiteral(ZUMLET_SOURCE_DIR "/README.md"));
        if (!readme.open(QIODevice::ReadOnly))
            qFatal("cannot read README.md");
        static const QRegularExpression row(
            QStringLiteral("^\\| `\\[(\\w+)\\]` \\| `(\\w+)` \\| *(?:`([^`]*)`)? *\\| (.*) \\|$"));
        QMap<QString, QString> rows;
        for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line);
            if (m.hasMatch())
                rows.insert(QStringLiteral("[%1] %2").arg(m.captured(1), m.captured(2)),
                            m.captured(3) + QStringLiteral(" | ") + m.captured(4));
        }
        return rows;
    }

private Q_SLOTS:
    // Every key is documented with its default and meaning, and no documented key is missing
    // from the program.
    void readmeTableMatchesTheSettings()
    {
        QMap<QString, QString> documented = readmeRows();
        QStringList faults;
        for (const SettingsTable::Key& key : SettingsTable::keys()) {
            const QString name = keyName(key);
            const QString expected =
                QString::fromUtf8(key.defaultValue) + QStringLiteral(" | ") + QString::fromUtf8(key.help);
            if (!documented.contains(name))
                faults << name + QStringLiteral(" is not in the README");
            else if (documented.value(name) != expected)
                faults << QStringLiteral("%1: the README says \"%2\", the program \"%3\"")
                              .arg(name, documented.value(name), expected);
            documented.remove(name);
        }
        for (const QString& name : documented.keys())
            faults << name + QStringLiteral(" is in the README but not a setting");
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

    // The example that the package installs names no key the program does not read.
    void exampleFileHoldsOnlySettings()
    {
        QStringList known;
        for (const SettingsTable::Key& key : SettingsTable::keys())
            known << QStringLiteral("%1/%2").arg(QLatin1String(key.section), QLatin1String(key.name));
        const QSettings example(QStringLiteral(ZUMLET_SOURCE_DIR "/dist/zumlet.ini.example"), QSettings::IniFormat);
        const QStringList keys = example.allKeys();
        QVERIFY(!keys.isEmpty());
        for (const QString& key : keys)
            QVERIFY2(known.contains(key), qPrintable(key));
    }
};

QTEST_GUILESS_MAIN(TestSettingsReadme)
#include "test_settings_readme.moc"
