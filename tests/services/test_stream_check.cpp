// The stream check against the HTTPS stand-in of the streaming provider, a hostile one included.

#include "services/stream_check.h"
#include "tests/support/stream_server_process.h"

#include <QTemporaryDir>
#include <QtTest>

class TestStreamCheck : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_work;
    StreamServerProcess m_stream;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY2(m_stream.start(m_work.path()), qPrintable(m_stream.errorString()));
    }

    void check_data()
    {
        QTest::addColumn<QString>("playlist"); // "live", "slow"
        QTest::addColumn<bool>("onAir");
        QTest::addColumn<bool>("active");

        QTest::newRow("on the air") << "live" << true << true;
        QTest::newRow("off the air: 404") << "live" << false << false;
        QTest::newRow("status line dripping a byte every 250 ms") << "slow" << true << false;
    }

    // A server that answers ever so slowly holds the check no longer than its deadline.
    void check()
    {
        QFETCH(QString, playlist);
        QFETCH(bool, onAir);
        QFETCH(bool, active);
        QVERIFY(m_stream.setOnAir(onAir));
        StreamCheckSettings s;
        s.playlistUrl = playlist == "slow" ? m_stream.slowPlaylistUrl() : m_stream.playlistUrl();
        s.caFile = m_stream.caFile();
        s.deadlineMs = 2000; // the program's 30 s, shortened for the test
        QCOMPARE(TransmissaoAtiva(s), active);
    }
};

QTEST_GUILESS_MAIN(TestStreamCheck)
#include "test_stream_check.moc"
