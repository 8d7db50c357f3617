// Replacing the program file of the working folder by a downloaded one, and when that is
// offered at all.

#include "platform/program_swap.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The bare file name is joined to the temporary folder below, and gets the prefix _ for the
// download and __ for the old program set aside.
const QString kProgram = QStringLiteral("ZumletTV");
const QByteArray kOldProgram = "the running program\n";

QByteArray markerProgram()
{
    // A real program from the build folder is needed because the swap has to start what it
    // installs; the bytes of a text file could not show that.
    return FileBytes::read(QStringLiteral(ZUMLET_BIN_DIR "/zumlet_marker_program"));
}

} // namespace

class TestProgramSwap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swap_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("started");

        QTest::newRow("new program installed and started") << "" << true;
        QTest::newRow("stale __ of an earlier update") << "stale" << true;
        QTest::newRow("new program cannot start") << "not executable" << false;
        QTest::newRow("no running program file") << "no program" << false;
        QTest::newRow("downloaded file gone") << "no download" << false;
    }

    void swap()
    {
        QFETCH(QString, situation);
        QFETCH(bool, started);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // The tests never change the current folder, so the full path of the download is what
        // tells the swap which folder to work in; the program itself is passed by its bare name.
        const QString downloaded = folder.filePath(QStringLiteral("_") + kProgram);
        const QString program = folder.filePath(kProgram);
        const QString aside = folder.filePath(QStringLiteral("__") + kProgram);
        const QString marker = folder.filePath(QStringLiteral("marcador.txt"));
        // The literal is split after \x7f because a hex escape takes every hex digit that follows,
        // and the E of ELF is one. The result begins like a Linux program but cannot be run.
        const QByteArray newProgram = situation == QLatin1String("not executable") ? QByteArray("\x7f"
                                                                                                "ELF but not really")
                                                                                   : markerProgram();
        // A marker program that was not built would read as no bytes and spoil the other rows, so
        // its size is checked first.
        QVERIFY(newProgram.size() > 1000 || situation == QLatin1String("not executable"));
        if (situation != QLatin1String("no program"))
            QVERIFY(FileBytes::write(program, kOldProgram));
        if (situation != QLatin1String("no download"))
            QVERIFY(FileBytes::write(downloaded, newProgram));
        // These bytes differ from the old program's, so the later check of the __ file shows that
        // the swap replaced the leftover instead of stopping at it or keeping it.
        if (situation == QLatin1String("stale"))
            QVERIFY(FileBytes::write(aside, "left by an earlier update\n"));

        const SwapResult result = TrocaExecutavel(kProgram, downloaded);
        QCOMPARE(result.started, started);
        // The reason is empty exactly when the start succeeded; a failure has to bring a text.
        QCOMPARE(result.reason.isEmpty(), started);
        // The download is gone after success and after failure alike, so a refused program does
        // not stay in the folder.
        QVERIFY(!QFile::exists(downloaded));
        if (started) {
            QCOMPARE(FileBytes::read(program), newProgram);
            QCOMPARE(FileBytes::read(aside), kOldProgram);
            const QFile::Permissions permissions = QFile::permissions(program);
            // The installed file may be run by its owner, and by neither group nor others.
            QVERIFY(permissions & QFile::ExeOwner);
            QVERIFY(!(permissions & (QFile::ExeGroup | QFile::ExeOther)));
            // Started in the working folder: its marker appears there.
            QTRY_COMPARE_WITH_TIMEOUT(FileBytes::read(marker), QByteArray("iniciado\n"), 15000);
            // The checks below hold for failed swaps only: after a success both the __ file and
            // the marker exist.
            return;
        }
        // The old program stays in place and nothing new is left behind.
        QCOMPARE(FileBytes::read(program), situation == QLatin1String("no program") ? QByteArray() : kOldProgram);
        QCOMPARE(QFile::exists(program), situation != QLatin1String("no program"));
        // When the start fails, the old program must be back under its own name with no second
        // copy left as __.
        QVERIFY(!QFile::exists(aside));
        QVERIFY(!QFile::exists(marker));
    }

    void offeredOnlyForTheWorkingFolderFile_data()
    {
        QTest::addColumn<QString>("running"); // which file runs
        QTest::addColumn<bool>("replaceable");

        // The value is a path relative to the temporary folder and also selects the special set-up
        // for link, missing and read-only.
        QTest::newRow("the working folder's program file") << "ZumletTV" << true;
        QTest::newRow("through a link to it") << "link" << true;
        QTest::newRow("a copy installed elsewhere") << "elsewhere/ZumletTV" << false;
        QTest::newRow("program file missing") << "missing" << false;
        QTest::newRow("program file read-only") << "read-only" << false;
    }

    void offeredOnlyForTheWorkingFolderFile()
    {
        QFETCH(QString, running);
        QFETCH(bool, replaceable);
        // Permission bits do not stop the superuser from writing, so the file would count as
        // replaceable and the row would fail.
        if (running == QLatin1String("read-only") && geteuid() == 0)
            QSKIP("the superuser may write any file");
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString program = folder.filePath(kProgram);
        QVERIFY(folder.mkpath(QStringLiteral("elsewhere")));
        // This copy has the same name and content as the working folder's program, so only its
        // place can make the answer differ.
        QVERIFY(FileBytes::write(folder.filePath(QStringLiteral("elsewhere/ZumletTV")), kOldProgram));
        if (running != QLatin1String("missing"))
            QVERIFY(FileBytes::write(program, kOldProgram));
        QString runningPath = folder.filePath(running);
        if (running == QLatin1String("link")) {
            // The link gives a second path to the same file, so comparing the two path strings
            // would wrongly refuse it.
            QVERIFY(QFile::link(program, runningPath));
        } else if (running == QLatin1String("missing") || running == QLatin1String("read-only")) {
            // Both rows run the right path, so a refusal can only come from the state of the file:
            // absent, or without the owner's write bit.
            runningPath = program;
            if (running == QLatin1String("read-only"))
                QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        }
        QCOMPARE(isReplaceableProgram(runningPath, program), replaceable);
    }
};

QTEST_GUILESS_MAIN(TestProgramSwap)
#include "test_program_swap.moc"
