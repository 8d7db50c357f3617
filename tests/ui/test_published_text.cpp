// Decoding of the texts that the back office publishes: only the UTF-8 and UTF-16 byte-order
// marks select an encoding; any other file is Windows-1252.
#include "ui/enrolment/published_text.h"

#include <QTest>

class TestPublishedText : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

void TestPublishedText::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    const QChar nul(u'\0');
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "a\xC3\xA7\r\n")
                                << QStringLiteral("aç");
    QTest::newRow("UTF-16 little-endian mark") << QByteArray("\xFF\xFE"
                                                             "a\0\xE7\0",
                                                             6)
                                               << QStringLiteral("aç");
    QTest::newRow("UTF-16 big-endian mark") << QByteArray("\xFE\xFF\0a\0\xE7", 6) << QStringLiteral("aç");
    // A UTF-32 little-endian mark starts with the UTF-16 one: the rest is read as UTF-16.
    QTest::newRow("UTF-32 little-endian mark is UTF-16")
        << QByteArray("\xFF\xFE\0\0a\0\0\0", 8) << (QString(nul) + QLatin1Char('a') + nul);
    QTest::newRow("UTF-32 big-endian mark is no mark")
        << QByteArray("\0\0\xFE\xFF\0\0\0a", 8)
        << (QString(2, nul) + QStringLiteral("þÿ") + QString(3, nul) + QLatin1Char('a'));
    QTest::newRow("no mark: Windows-1252") << QByteArray("\xEF\xBB"
                                                         "a\x80")
                                           << QStringLiteral("ï»a€");
}

void TestPublishedText::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    QCOMPARE(PublishedText::decode(bytes), texto);
}

QTEST_GUILESS_MAIN(TestPublishedText)
#include "test_published_text.moc"
