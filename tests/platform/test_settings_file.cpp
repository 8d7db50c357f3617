#include "platform/settings_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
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
                     "[stream]\nembed_url=https://s.example.org/e\nallowed_hosts=cdn.example.org, player.example.net\n"
                     "[menu]\nshow_hidden=true\n");
        QStringList problems;
        const Settings s = SettingsFile::read(path, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(s.backoffice.host, QStringLiteral("ftp.example.org"));
        QCOMPARE(s.backoffice.port, 2121);
        QCOMPARE(s.backoffice.password, QStringLiteral("s3;cr=t"));
        QVERIFY(!s.backoffice.tlsRequired);
        QCOMPARE(s.backoffice.caFile, QStringLiteral("/tmp/ca.pem"));
        QCOMPARE(s.clientId, QStringLiteral("12345678901"));
        QCOMPARE(s.download.host, QStringLiteral("dl.example.org"));
        QCOMPARE(s.downloadDirectory, QStringLiteral("/pub"));
        QCOMPARE(s.downloadMaxProgramMiB, 64);
        QCOMPARE(s.mail.port, 2525);
        QCOMPARE(s.mail.password, QStringLiteral("a,b,c"));
        QCOMPARE(s.mailSender, QStringLiteral("contato@example.org"));
        QCOMPARE(s.placeholderEmail, QStringLiteral("x@example.org"));
        QCOMPARE(s.paymentUrl, QStringLiteral("https://pay.example.org/"));
        QCOMPARE(s.streamEmbedUrl, QStringLiteral("https://s.example.org/e"));
        QCOMPARE(s.streamAllowedHosts, (QStringList{"cdn.example.org", "player.example.net"}));
        QVERIFY(s.showHiddenEntries);
    }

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
        QCOMPARE(problems.size(), 5);
        QVERIFY(!problems.join(QLatin1Char(' ')).contains(QLatin1String("topsecret")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
