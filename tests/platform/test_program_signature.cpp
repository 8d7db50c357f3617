// The signature check of downloaded program files: only the publisher's detached Ed25519
// signature of exactly these bytes verifies.

#include "platform/program_signature.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_publisher.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramSignature : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The change column is a keyword that check() compares by text. A misspelt one would change
    // nothing, and the row would then test the good program.
    void check_data()
    {
        QTest::addColumn<QString>("change"); // what is done to the good program, signature or key
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("reasonPart");

        QTest::newRow("publisher's signature") << "" << true << "";
        // The program is emptied before it is signed, so the signature matches zero bytes and must
        // verify.
        QTest::newRow("empty program, signed") << "empty program" << true << "";
        QTest::newRow("one byte of the program changed") << "flip byte" << false << "não confere";
        QTest::newRow("program cut short") << "truncate program" << false << "não confere";
        QTest::newRow("signed by another key") << "other signer" << false << "não confere";
        QTest::newRow("no signature file") << "no signature" << false << "não tem assinatura";
        QTest::newRow("signature one byte short") << "short signature" << false << "malformada";
        QTest::newRow("signature one byte long") << "long signature" << false << "malformada";
        QTest::newRow("no publisher key set") << "no key" << false << "Nenhuma chave";
        QTest::newRow("key not hexadecimal") << "bad key" << false << "inválida";
        QTest::newRow("key too short") << "short key" << false << "inválida";
        QTest::newRow("program missing") << "no program" << false << "ler o programa";
    }

    void check()
    {
        QFETCH(QString, change);
        QFETCH(bool, verified);
        QFETCH(QString, reasonPart);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("_ZumletTV"));
        const QString signature = program + QStringLiteral(".sig");
        const TestPublisher publisher;
        // The size is a multiple of 4 because the generator fills whole 32-bit numbers: 300000 / 4
        // = 75000. A remainder would stay zero.
        QByteArray bytes(300000, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        if (change == QLatin1String("empty program"))
            bytes.clear();
        // Signed before the bytes are changed below, so a flipped or shortened program no longer
        // matches. For the other signer, a second TestPublisher signs while the key handed to the
        // check stays the first one's.
        QByteArray sig = change == QLatin1String("other signer") ? TestPublisher().sign(bytes) : publisher.sign(bytes);
        QString key = publisher.publicKeyHex();

        // One change per row. The flip inverts a single bit, so the byte is sure to differ; "zz"
        // keeps the key's length and spoils only its digits, while chopping two digits removes one
        // whole byte.
        if (change == QLatin1String("flip byte"))
            bytes[123456] = char(bytes[123456] ^ 0x01);
        else if (change == QLatin1String("truncate program"))
            bytes.chop(1000);
        else if (change == QLatin1String("short signature"))
            sig.chop(1);
        else if (change == QLatin1String("long signature"))
            sig.append('\0');
        else if (change == QLatin1String("no key"))
            key.clear();
        else if (change == QLatin1String("bad key"))
            key.replace(0, 2, QStringLiteral("zz"));
        else if (change == QLatin1String("short key"))
            key.chop(2);
        // For the two rows about an absent file, that file is simply not written into the fresh
        // folder.
        if (change != QLatin1String("no program"))
            QVERIFY(FileBytes::write(program, bytes));
        if (change != QLatin1String("no signature"))
            QVERIFY(FileBytes::write(signature, sig));

        const SignatureCheck result = checkProgramSignature(program, signature, key);
        QCOMPARE(result.verified, verified);
        QVERIFY2(result.reason.contains(reasonPart), qPrintable(result.reason));
        // An empty reason part is contained in any text, so the line above proves nothing for the
        // good rows. This one demands a reason exactly when the check fails.
        QCOMPARE(result.reason.isEmpty(), verified);
    }
};

QTEST_GUILESS_MAIN(TestProgramSignature)
#include "test_program_signature.moc"
