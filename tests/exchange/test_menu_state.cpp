// The main menu's decision from the login state and the card line file, without servers.
#include "exchange/menu_state.h"
#include "exchange/text_file.h"
#include "tests/support/test_folder.h"

#include <QFile>
#include <QtTest>

namespace {

// Checks DecideMenu over a table of login states and card files. decision_data fills the rows, and
// decision runs once per row with a TestFolder of its own. The row's bytes first become a file
// named after the CPF, or no file at all. Then DecideMenu is called and its result compared:
// whether the menu opens, the card, the query time and whether a problem is reported.
const QString kCpf = QStringLiteral("11144477735");
// Tells decision to write no file. An empty QByteArray can't mean that, because it stands for a
// file of zero bytes, and offline the two differ: no file keeps the menu closed, an empty one
// opens it with a problem.
const QByteArray kNoFile = "<none>";

} // namespace

class TestMenuState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decision_data()
    {
        QTest::addColumn<bool>("logado");
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("dh");
        QTest::addColumn<bool>("problem");
        // The CPF is padded with zeros to 14 digits and the name with spaces. The expected name
        // has lost its padding, and 20240131 with 0930 has become 31/01/2024 09:30.
        const QByteArray good = "00011144477735;00000004711;Joana               ;0;20240131;0930\r\n";
        QTest::newRow("online, card") << true << good << true << "00000004711"
                                      << "Joana"
                                      << "0"
                                      << "31/01/2024 09:30" << false;
        QTest::newRow("offline, card") << false << good << true << "00000004711"
                                       << "Joana"
                                       << "0"
                                       << "31/01/2024 09:30" << false;
        QTest::newRow("online, no card") << true << kNoFile << true << ""
                                         << ""
                                         << ""
                                         << "" << false;
        QTest::newRow("offline, no card") << false << kNoFile << false << ""
                                          << ""
                                          << ""
                                          << "" << false;
        QTest::newRow("card status in arrears")
            << false << QByteArray("00011144477735;00000004711;Joana               ;3;20261221;2359\r\n") << true
            << "00000004711"
            << "Joana"
            << "3"
            << "21/12/2026 23:59" << false;
        QTest::newRow("offline, empty card file") << false << QByteArray() << true << ""
                                                  << ""
                                                  << ""
                                                  << "" << true;
        QTest::newRow("offline, malformed card") << false << QByteArray("lixo;\r\n") << true << ""
                                                 << ""
                                                 << ""
                                                 << "" << true;
    }

    void decision()
    {
        QFETCH(bool, logado);
        QFETCH(QByteArray, card);
        QFETCH(bool, abre);
        QFETCH(QString, ident);
        QFETCH(QString, nome);
        QFETCH(QString, status);
        QFETCH(QString, dh);
        QFETCH(bool, problem);
        TestFolder work;
        QVERIFY(work.isValid());
        if (card != kNoFile) {
            // f goes out of scope with this block, which flushes and closes it, so DecideMenu
            // reads the full content.
            QFile f(work.filePath(kCpf + QStringLiteral(".txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(card);
        }
        const EstadoMenu estado = DecideMenu(kCpf, logado);
        QCOMPARE(estado.abre, abre);
        // A row with an empty ident expects no card, so presence is settled before the card's
        // fields are read.
        QCOMPARE(estado.cartao.has_value(), !ident.isEmpty());
        if (estado.cartao) {
            QCOMPARE(estado.cartao->ident, ident);
            QCOMPARE(estado.cartao->firstName, nome);
            QCOMPARE(estado.cartao->status(), status);
        }
        // Compared outside the block above, so rows without a card also prove that the time stays
        // empty.
        QCOMPARE(estado.dhConsulta, dh);
        QCOMPARE(!estado.problema.isEmpty(), problem);
    }
};

QTEST_GUILESS_MAIN(TestMenuState)
#include "test_menu_state.moc"
