/*
 * Checks which folder the program works in and which settings files follow from that choice. A
 * place is chosen from the start folder, the member's data folder and the machine's file; entering
 * it creates the folder if needed and makes it the current one, and its list of files then goes to
 * the settings reader. The current folder belongs to the whole process, so it is saved before each
 * test and restored afterwards. Failures to enter and malformed values come back as texts, which
 * the tests inspect.
 */
#include "platform/settings_file.h"
#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestWorkingFolder : public QObject
{
    Q_OBJECT

private:
    static void write(const QString& path, const QByteArray& text)
    {
        // Makes the parent folders first, since opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text);
    }

    // The current folder as it was before the running test; init sets it and cleanup goes back to
    // it.
    QString m_startFolder;

private Q_SLOTS:
    void init() { m_startFolder = QDir::currentPath(); }
    // Qt Test calls this after each data row, also after a failed one. Without it the next row
    // would begin in a temporary folder that has been removed.
    void cleanup() { QDir::setCurrent(m_startFolder); }

    // Each start: where the program works and what it reads. The machine's file names the
    // servers and an account; the member's own file overrides one key of it.
    void startPlace_data()
    {
        QTest::addColumn<QByteArray>("startFolderIni"); // empty: no zumlet.ini where it starts
        QTest::addColumn<bool>("worksInStartFolder");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");

        // Host and user come from the machine's file. The password is in both files, and the
        // member's, read later, wins.
        QTest::newRow("menu start (home without zumlet.ini)") << QByteArray() << false << "ftp.associacao.org.br"
                                                              << "zumlet-app"
                                                              << "do-membro";
        // A zumlet.ini in the start folder is used alone: the user stays empty although the
        // machine's file names one, so a local set-up does not mix with the real account.
        QTest::newRow("terminal start in a folder with zumlet.ini")
            << QByteArray("[backoffice]\nhost=127.0.0.1\npassword=local\n") << true << "127.0.0.1"
            << ""
            << "local";
        QTest::newRow("terminal start in a folder without zumlet.ini")
            << QByteArray() << false << "ftp.associacao.org.br"
            << "zumlet-app"
            << "do-membro";
    }

    void startPlace()
    {
        QFETCH(QByteArray, startFolderIni);
        QFETCH(bool, worksInStartFolder);
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(QString, password);

        QTemporaryDir dir;
        const QString start = dir.filePath(QStringLiteral("inicio"));
        const QString userData = dir.filePath(QStringLiteral("home/.local/share/ZumletTV"));
        const QString system = dir.filePath(QStringLiteral("etc/zumlet/zumlet.ini"));
        QDir().mkpath(start);
        write(system, "[backoffice]\nhost=ftp.associacao.org.br\nuser=zumlet-app\npassword=da-associacao\n");
        // Only the password is given here, so the other keys show whether the machine's values
        // survive the second file.
        write(userData + QStringLiteral("/zumlet.ini"), "[backoffice]\npassword=do-membro\n");
        if (!startFolderIni.isEmpty())
            write(start + QStringLiteral("/zumlet.ini"), startFolderIni);

        const WorkingFolder place = WorkingFolder::choose(start, userData, system);
        // The start folder is chosen only when it holds a zumlet.ini; its mere existence is not
        // enough, since it is created for every row.
        QCOMPARE(place.folder, worksInStartFolder ? start : userData);
        QString error;
        QVERIFY2(place.enter(&error), qPrintable(error));
        // The system reports the current folder with links resolved, so the expected path is
        // resolved as well; a temporary folder may lie behind a link.
        QCOMPARE(QDir::currentPath(), QDir(place.folder).canonicalPath());

        QStringList problems;
        const Settings s = SettingsFile::read(place.settingsFiles, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(s.backoffice.host, host);
        QCOMPARE(s.backoffice.user, user);
        QCOMPARE(s.backoffice.password, password);
    }

    // The first start makes the data folder (and its parents), owner-only; a later start
    // leaves an existing folder's mode alone.
    void dataFolderMadeOwnerOnly()
    {
        QTemporaryDir dir;
        const QString start = dir.filePath(QStringLiteral("home"));
        QDir().mkpath(start);
        const QString userData = dir.filePath(QStringLiteral("home/.local/share/ZumletTV"));
        // The folder sem is never made, so the machine's file is absent, and the start folder has
        // no zumlet.ini, which leaves the data folder as the choice.
        const WorkingFolder place =
            WorkingFolder::choose(start, userData, dir.filePath(QStringLiteral("sem/zumlet.ini")));
        // With an empty mask the mode must come from enter itself. Under a mask of 077 a folder
        // made with 0777 would also end as 0700 and the test would prove nothing. The old mask is
        // put back before any check can return.
        const mode_t old = ::umask(0);
        QString error;
        const bool entered = place.enter(&error);
        ::umask(old);
        QVERIFY2(entered, qPrintable(error));
        // The word struct is needed because stat is also the name of the function.
        struct stat st
        {};
        QCOMPARE(::stat(qPrintable(userData), &st), 0);
        // The mask drops the file type bits and leaves the permissions.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(QDir::currentPath(), QDir(userData).canonicalPath());

        // Group read and execute turn 0700 into 0750. The second enter finds the folder there and
        // must not tighten it again.
        QVERIFY(QFile::setPermissions(
            userData, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        QVERIFY2(place.enter(&error), qPrintable(error));
        QCOMPARE(::stat(qPrintable(userData), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0750));

        // A missing machine file gives the built-in defaults and no problem.
        QStringList problems;
        const Settings s = SettingsFile::read(place.settingsFiles, &problems);
        QVERIFY(problems.isEmpty());
        QCOMPARE(s.backoffice.port, 21);
    }

    void folderThatCannotBeMadeIsReported()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("arquivo"));
        write(blocker, "x");
        // A plain file stands where the parent folder should be, so the folder cannot be made,
        // whatever rights the user has. The place is filled in directly, without choose, and has
        // no settings files.
        const WorkingFolder place{blocker + QStringLiteral("/ZumletTV"), {}};
        QString error;
        QVERIFY(!place.enter(&error));
        // The message has to name the folder, or the user could not tell which path to look at.
        QVERIFY(error.contains(place.folder));
    }

    // A problem of either file names that file.
    void problemsNameTheirFile()
    {
        QTemporaryDir dir;
        const QString system = dir.filePath(QStringLiteral("system.ini"));
        const QString own = dir.filePath(QStringLiteral("zumlet.ini"));
        // Port 0 is outside the accepted range, and talvez in the other file is no switch value,
        // so each file gives exactly one problem.
        write(system, "[backoffice]\nport=0\n");
        write(own, "[mail]\ntls=talvez\n");
        QStringList problems;
        SettingsFile::read(QStringList{system, own}, &problems);
        QCOMPARE(problems.size(), 2);
        // Problems come in the order of the files read, each beginning with the full path, a colon
        // and a blank.
        QVERIFY(problems.at(0).startsWith(system + QStringLiteral(": ")));
        QVERIFY(problems.at(1).startsWith(own + QStringLiteral(": ")));
    }
};

QTEST_GUILESS_MAIN(TestWorkingFolder)
#include "test_working_folder.moc"
