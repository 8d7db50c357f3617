/*
 * Drives StaffSessions with invented clock values, so hours of use are tested without waiting. A
 * session begins with start, which gives a token; touch takes that token and a time and gives the
 * session or nothing; end closes it. One test walks a table of request times against the idle and
 * total limits, the other checks that two sessions cannot be mixed up.
 */
#include "backoffice/console/form_token.h"
#include "backoffice/console/staff_sessions.h"

#include <QtTest>

#include <sodium.h>

// Sessions of the console: how long they live and what ends them.
class TestStaffSessions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // sodium_init gives 0 the first time and 1 when the library is already initialised, so both
    // count as success; -1 is the failure.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void lifetime_data()
    {
        QTest::addColumn<QList<qint64>>("requests"); // seconds after sign-in
        QTest::addColumn<bool>("alive");             // at the last one
        const qint64 idle = StaffSessions::IdleSeconds;
        QTest::newRow("just before the idle limit") << QList<qint64>{idle - 1} << true;
        QTest::newRow("at the idle limit") << QList<qint64>{idle} << false;
        // The second request comes idle - 10 seconds after the first, within the limit, although
        // it is past the limit counted from sign-in.
        QTest::newRow("each request restarts the idle time") << QList<qint64>{idle - 10, 2 * idle - 20} << true;
        QList<qint64> busy;
        for (qint64 t = 600; t < StaffSessions::MaxSeconds; t += 600)
            busy << t;
        QTest::newRow("busy until just before 12 hours") << busy << true;
        // This appends to busy itself. The row before has already taken its copy, so the order of
        // the two rows matters.
        QTest::newRow("busy, at 12 hours") << (busy << StaffSessions::MaxSeconds) << false;
    }

    void lifetime()
    {
        QFETCH(QList<qint64>, requests);
        QFETCH(bool, alive);
        StaffSessions sessions;
        const qint64 start = 1'800'000'000;
        const QByteArray token = sessions.start(QStringLiteral("maria"), StaffRole::Operator, start);
        // All requests but the last must find the session alive; a row with one request skips this
        // loop.
        for (int i = 0; i < requests.size() - 1; ++i)
            QVERIFY(sessions.touch(token, start + requests[i]));
        QCOMPARE(sessions.touch(token, start + requests.last()).has_value(), alive);
    }

    void tokensAreTheirSessionsOnly()
    {
        StaffSessions sessions;
        const QByteArray a = sessions.start(QStringLiteral("ana"), StaffRole::Viewer, 100);
        const QByteArray b = sessions.start(QStringLiteral("bia"), StaffRole::Admin, 100);
        QCOMPARE(a.size(), 64);
        QVERIFY(a != b);
        const std::optional<StaffSession> sa = sessions.touch(a, 101);
        const std::optional<StaffSession> sb = sessions.touch(b, 101);
        QVERIFY(sa && sb);
        QCOMPARE(sa->login, QStringLiteral("ana"));
        QVERIFY(sa->formToken != sb->formToken);
        QVERIFY(FormToken::matches(*sa, sa->formToken));
        QVERIFY(!FormToken::matches(*sa, sb->formToken));
        QVERIFY(!FormToken::matches(*sa, QByteArray()));
        QVERIFY(!FormToken::matches(*sa, sa->formToken.left(63)));
        // A token of the right length that was not issued, then a real one cut by a character.
        QVERIFY(!sessions.touch(QByteArray(64, '0'), 102));
        QVERIFY(!sessions.touch(a.left(63), 102));
        sessions.end(a);
        QVERIFY(!sessions.touch(a, 103));
        QVERIFY(sessions.touch(b, 103));
    }
};

QTEST_GUILESS_MAIN(TestStaffSessions)
#include "test_staff_sessions.moc"
