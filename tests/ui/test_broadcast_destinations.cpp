// Where the live broadcast's web view may go.
#include "ui/services/broadcast_destinations.h"

#include <QtTest>

class TestBroadcastDestinations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allows_data()
    {
        QTest::addColumn<QString>("embed");
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");

        const QString embed = "https://player.provedor.com.br:8443/embed/zumlet?canal=1";
        const QStringList none;
        const QStringList cdn{"cdn.provedor.com.br", " Video.Provedor.com.br "};
        QTest::newRow("the embed page again") << embed << none << embed << true;
        QTest::newRow("another path of its origin")
            << embed << none << "https://player.provedor.com.br:8443/outra?x=1#y" << true;
        QTest::newRow("host in another case") << embed << none << "https://PLAYER.provedor.com.br:8443/" << true;
        QTest::newRow("the scheme's own port written out")
            << "https://player.provedor.com.br/embed" << none << "https://player.provedor.com.br:443/x" << true;
        QTest::newRow("same host, other port") << embed << none << "https://player.provedor.com.br/embed" << false;
        QTest::newRow("same host, http") << embed << none << "http://player.provedor.com.br:8443/embed" << false;
        QTest::newRow("a look-alike host") << embed << none << "https://player.provedor.com.br.evil.example/" << false;
        QTest::newRow("user info cannot hide the host")
            << embed << none << "https://player.provedor.com.br:8443@evil.example/" << false;
        QTest::newRow("an allowed host") << embed << cdn << "https://cdn.provedor.com.br/video/1" << true;
        QTest::newRow("an allowed host, any port") << embed << cdn << "https://cdn.provedor.com.br:444/v" << true;
        QTest::newRow("an allowed host written with blanks and capitals")
            << embed << cdn << "https://video.provedor.com.br/" << true;
        QTest::newRow("an allowed host over http") << embed << cdn << "http://cdn.provedor.com.br/video/1" << false;
        QTest::newRow("a subdomain of an allowed host") << embed << cdn << "https://x.cdn.provedor.com.br/" << false;
        QTest::newRow("a local file") << embed << cdn << "file:///etc/passwd" << false;
        QTest::newRow("a data address") << embed << cdn << "data:text/html,<h1>Senha</h1>" << false;
        QTest::newRow("about:blank") << embed << cdn << "about:blank" << false;
        QTest::newRow("no embed page set") << "" << none << "https://player.provedor.com.br/" << false;
    }

    void allows()
    {
        QFETCH(QString, embed);
        QFETCH(QStringList, hosts);
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(BroadcastDestinations(QUrl(embed), hosts).allows(QUrl(url)), allowed);
    }
};

QTEST_GUILESS_MAIN(TestBroadcastDestinations)
#include "test_broadcast_destinations.moc"
