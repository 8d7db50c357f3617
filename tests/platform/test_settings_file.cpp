/*
 * Checks how settings are read from INI files: defaults when there is no file, values taken from
 * the keys, malformed values reported, and the text that explains a missing server. Each test
 * hands one or more paths and a problem list to SettingsFile::read, then compares fields of the
 * Settings it returns. SettingsFile::missingServer gets the same paths as the read, because its
 * text names each file with its state. Every test that writes files uses its own temporary folder,
 * so none depends on another.
 */
#include "platform/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // Gives the path of the written file, valid only while dir lives. The QFile closes on return,
    // which flushes the text before the caller reads it. QVERIFY can't be used here because it
    // returns without a value, hence qFatal.
    static QString writeIni(const QTemporaryDir& dir, const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("zumlet.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings");
        f.write(text);
        return path;
    }

private Q_SLOTS:
    // Without the back office's host nothing can log in: the log says which files were looked
    // for, what each lacked, and where the example is.
    void missingServerIsExplained_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QStringList>("states"); // of the machine's file, then the member's; empty: configured
        // Marks a file that is not created at all, which the expected states tell apart from a
        // file lacking the key.
        const QByteArray none("<none>");
        QTest::newRow("no file at all") << none << none << QStringList{"não existe", "não existe"};
        // The first file has a host, but under [mail], and the second has [backoffice] without a
        // host: the key counts only in its own section.
        QTest::newRow("files without the key")
            << QByteArray("[mail]\nhost=smtp.example.org\n") << QByteArray("[backoffice]\nuser=zm\n")
            << QStringList{"sem a chave", "sem a chave"};
        QTest::newRow("an empty host") << none << QByteArray("[backoffice]\nhost=\n")
                                       << QStringList{"não existe", "host vazio"};
        QTest::newRow("host in the machine's file")
            << QByteArray("[backoffice]\nhost=ftp.example.org\n") << none << QStringList{};
        // The machine's file has the section but no host, so the member's file has to supply it.
        QTest::newRow("host in the member's file")
            << QByteArray("[backoffice]\nport=21\n") << QByteArray("[backoffice]\nhost=ftp.example.org\n")
            << QStringList{};
    }

    void missingServerIsExplained()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, own);
        QFETCH(QStringList, states);
        QTemporaryDir dir;
        // The machine's file comes first and the member's second; contents and states use the same
        // order.
        const QStringList paths{dir.filePath(QStringLiteral("etc/zumlet.ini")),
                                dir.filePath(QStringLiteral("zumlet.ini"))};
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("etc"))));
        const QByteArray contents[] = {system, own};
        // Each QFile closes at the end of its pass, so both texts are on disk before the read.
        for (int i = 0; i < 2; ++i) {
            QFile f(paths[i]);
            if (contents[i] != "<none>")
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contents[i]) == contents[i].size());
        }
        QStringList problems;
        const Settings s = SettingsFile::read(paths, &problems);
        // Neither an absent file nor an absent or empty host counts as a problem; only
        // missingServer tells of them.
        QVERIFY(problems.isEmpty());
        const QString why = SettingsFile::missingServer(s, paths);
        // An empty list means the row has a host, so no explanation is expected. Returning here
        // also keeps states[0] and states[1] below from being read out of range.
        if (states.isEmpty()) {
            QCOMPARE(why, QString());
            return;
        }
        // One arg call with all four strings fills the places in a single pass, so a "%1" inside a
        // path would not be replaced again.
        QCOMPARE(why,
                 QStringLiteral("Nenhum servidor configurado: falta a chave host da seção [backoffice]; arquivos "
                                "procurados: %1 (%2), %3 (%4). Um exemplo com todas as chaves: "
                                "/usr/share/doc/zumlet-tv/zumlet.ini.example")
                     .arg(paths[0], states[0], paths[1], states[1]));
    }

    // The example that the package installs holds every section with no malformed value.
    void exampleFileReadsCleanly()
    {
        const QString example = QStringLiteral(ZUMLET_SOURCE_DIR "/dist/zumlet.ini.example");
        // Needed because a missing file reads as plain defaults with no problem, so the next check
        // alone would pass without the example.
        QVERIFY(QFileInfo::exists(example));
        QStringList problems;
        const Settings s = SettingsFile::read(QStringList{example}, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(SettingsFile::missingServer(s, {example}), QString());
        QCOMPARE(s.backoffice.host, QStringLiteral("ftp.associacao.org.br"));
        QCOMPARE(s.mail.port, 587);
        QCOMPARE(s.cepBaseUrl, QStringLiteral("https://viacep.com.br/ws/"));
        QVERIFY(!s.showHiddenEntries);
    }

    // Nothing is written into the folder, so the path names no file; the read must stay silent and
    // give usable defaults.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        QStringList problems;
        const Settings s = SettingsFile::read(dir.filePath(QStringLiteral("zumlet.ini")), &problems);
        QVERIFY(problems.isEmpty());
        QCOMPARE(s.backoffice.port, 21);
        QVERIFY(s.backoffice.tlsRequired);
        QCOMPARE(s.clientId, QStringLiteral("00000000000"));
        QCOMPARE(s.mail.port, 587);
        QVERIFY(s.mail.tlsRequired);
        QCOMPARE(s.cepBaseUrl, QStringLiteral("https://viacep.com.br/ws/"));
        QCOMPARE(s.downloadMaxProgramMiB, 128);
        QVERIFY(s.streamAllowedHosts.isEmpty());
    }

    // Where a default is known from the test above, the file holds another value (port 2121
    // against 21, 64 MiB against 128, tls off against required), so a key that was ignored would
    // show up as its default.
    void readsEveryKey()
    {
        QTemporaryDir dir;
        const QString path =
            writeIni(dir,
                     "[backoffice]\nhost=ftp.example.org\nport=2121\nuser=zm\npassword=\"s3;cr=t\"\n"
                     "tls=off\nca_file=/tmp/ca.pem\nclient_id=12345678901\n"
                     "[download]\nhost=dl.example.org\ndirectory=/pub\npublisher_key=abcd\nmax_program_mib=64\n"
                     "[mail]\nhost=smtp.example.org\nport=2525\nsender=contato@example.org\npassword=a,b,c\n"
                     "[member]\nplaceholder_email=x@example.org\n"
                     "[payment]\nurl=https://pay.example.org/\n"
                     "[stream]\nembed_url=https://s.example.org/e\nallowed_hosts=cdn.example.org, ,player.example.net\n"
                     "[menu]\nshow_hidden=true\n");
        QStringList problems;
        const Settings s = SettingsFile::read(path, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(s.backoffice.host, QStringLiteral("ftp.example.org"));
        QCOMPARE(s.backoffice.port, 2121);
        // The quotes in the file keep the semicolon, which would otherwise start a comment in Qt's
        // INI format, and are not part of the value.
        QCOMPARE(s.backoffice.password, QStringLiteral("s3;cr=t"));
        QVERIFY(!s.backoffice.tlsRequired);
        QCOMPARE(s.backoffice.caFile, QStringLiteral("/tmp/ca.pem"));
        QCOMPARE(s.clientId, QStringLiteral("12345678901"));
        QCOMPARE(s.download.host, QStringLiteral("dl.example.org"));
        QCOMPARE(s.downloadDirectory, QStringLiteral("/pub"));
        QCOMPARE(s.downloadMaxProgramMiB, 64);
        QCOMPARE(s.mail.port, 2525);
        // Qt's INI format takes unquoted commas as list separators, yet the password must come
        // back as one text.
        QCOMPARE(s.mail.password, QStringLiteral("a,b,c"));
        QCOMPARE(s.mailSender, QStringLiteral("contato@example.org"));
        QCOMPARE(s.placeholderEmail, QStringLiteral("x@example.org"));
        QCOMPARE(s.paymentUrl, QStringLiteral("https://pay.example.org/"));
        QCOMPARE(s.streamEmbedUrl, QStringLiteral("https://s.example.org/e"));
        // The entry between the two commas is only a space and is dropped, leaving two hosts.
        QCOMPARE(s.streamAllowedHosts, (QStringList{"cdn.example.org", "player.example.net"}));
        QVERIFY(s.showHiddenEntries);
    }

    // A bad value costs only its own key: the field keeps its default and the read goes on.
    void malformedValuesKeepDefaultsAndAreReported()
    {
        QTemporaryDir dir;
        const QString path = writeIni(dir,
                                      "[backoffice]\nport=99999\ntls=maybe\nclient_id=12ab\npassword=topsecret\n"
                                      "[download]\nmax_program_mib=0\n[menu]\nshow_hidden=yes\n");
        QStringList problems;
        const Settings s = SettingsFile::read(path, &problems);
        QCOMPARE(s.backoffice.port, 21);
        QVERIFY(s.backoffice.tlsRequired);
        QCOMPARE(s.clientId, QStringLiteral("00000000000"));
        QVERIFY(!s.showHiddenEntries);
        QCOMPARE(s.downloadMaxProgramMiB, 128);
        // One for each bad value: port, tls, client_id, max_program_mib and show_hidden. The
        // password is well formed and adds none.
        QCOMPARE(problems.size(), 5);
        // Problem texts must not carry the password that stands in the same file.
        QVERIFY(!problems.join(QLatin1Char(' ')).contains(QLatin1String("topsecret")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
