/*
 * Checks how a machine identifier is chosen from network hardware addresses. Fixed lists of
 * address strings drive EscolheEnderecoMAC alone, so those rows give the same result on any host.
 * The last test then calls IdMaquina on the real adapters and compares it with the same choice
 * made over the addresses Qt lists.
 */
#include "platform/machine_id.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QtTest>

class TestMachineId : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesFirstRealAdapter_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no adapter") << QStringList{} << "";
        QTest::newRow("colon form, lower case") << QStringList{"0a:1b:2c:3d:4e:5f"} << "0A-1B-2C-3D-4E-5F";
        QTest::newRow("all-zero address skipped")
            << QStringList{"00:00:00:00:00:00", "52:54:00:12:34:56"} << "52-54-00-12-34-56";
        // Both the empty string and the eight-byte address are passed over, so the third entry
        // wins.
        QTest::newRow("not six bytes skipped")
            << QStringList{"", "00:11:22:33:44:55:66:77", "AA-BB-CC-DD-EE-FF"} << "AA-BB-CC-DD-EE-FF";
        QTest::newRow("mixed separators accepted") << QStringList{"0a-1b:2c-3d:4e-5f"} << "0A-1B-2C-3D-4E-5F";
        // Each entry breaks the form in one way: dots, a "g", a non-ASCII digit, a trailing colon.
        QTest::newRow("other separators or digits skipped")
            << QStringList{"0a.1b.2c.3d.4e.5f", "0a:1b:2c:3d:4e:5g", "0a:1b:2c:3d:4e:5\u0661", "0a:1b:2c:3d:4e:5f:"}
            << "";
        QTest::newRow("only unusable") << QStringList{"", "zz:zz:zz:zz:zz:zz"} << "";
    }

    void choosesFirstRealAdapter()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, expected);
        QCOMPARE(EscolheEnderecoMAC(addresses), expected);
    }

    void thisMachineGivesTheDashedFormOrNothing()
    {
        // Empty is allowed, since a host may have no usable adapter.
        const QString id = IdMaquina();
        QVERIFY2(id.isEmpty()
                     || QRegularExpression(QStringLiteral("^[0-9A-F]{2}(-[0-9A-F]{2}){5}$")).match(id).hasMatch(),
                 qPrintable(id));
        // A second call must repeat the first answer.
        QCOMPARE(IdMaquina(), id);
        // The adapter Qt Network lists first among the usable ones.
        QStringList qtAddresses;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
            if (!iface.flags().testFlag(QNetworkInterface::IsLoopBack))
                qtAddresses << iface.hardwareAddress();
        QCOMPARE(id, EscolheEnderecoMAC(qtAddresses));
    }
};

QTEST_GUILESS_MAIN(TestMachineId)
#include "test_machine_id.moc"
