// The installed program started from the desktop menu on a machine without any settings file:
// before any login it says on standard error why no login can work and where the example is.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program as a separate process, with its home, data folder and start folder inside
// a temporary folder, and reads its standard error until the explanation appears.
class TestUnconfiguredStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysWhatIsMissing()
    {
        // The path of the machine's file is fixed and cannot be moved into the temporary folder,
        // so a machine that has one cannot show this case.
        if (QFileInfo::exists(QStringLiteral("/etc/zumlet/zumlet.ini")))
            QSKIP("this machine has the settings file that the program would read");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The process cannot start in a folder that does not exist. This one stays empty, so no
        // zumlet.ini is found there.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("inicio")));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // Without this a value inherited from the user's session could lead the program to that
        // user's own settings.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        // This Qt platform draws in memory, so the test needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.filePath(QStringLiteral("inicio")));
        program.start(QStringLiteral(ZUMLET_PROGRAM), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        const QString userFile = home.filePath(QStringLiteral(".local/share/ZumletTV/zumlet.ini"));
        const QString expected =
            QStringLiteral(
                "Nenhum servidor configurado: falta a chave host da seção [backoffice]; arquivos procurados: "
                "/etc/zumlet/zumlet.ini (não existe), %1 (não existe). Um exemplo com todas as chaves: "
                "/usr/share/doc/zumlet-tv/zumlet.ini.example")
                .arg(userFile);
        QString output;
        const bool said = QTest::qWaitFor(
            [&] {
                // Standard error can arrive in pieces, so the output is gathered and the whole of
                // it searched each time.
                output += QString::fromUtf8(program.readAllStandardError());
                return output.contains(expected);
            },
            20000);
        // The program is ended before the result is checked, because a failed QVERIFY2 returns at
        // once. Waiting for its end also keeps it from using the folder while that is removed.
        program.kill();
        program.waitForFinished();
        QVERIFY2(said, qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestUnconfiguredStart)
#include "test_unconfigured_start.moc"
