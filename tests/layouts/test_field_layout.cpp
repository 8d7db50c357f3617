/*
 * Checks the text the exchange sends and reads back: fields padded to a fixed width, text files in
 * code page 1252, the bytes and permissions of a request file, the name of a request, and the
 * result taken from an answer's lines. Slots ending in _data fill a table, and Qt runs the slot of
 * the same name once for each row. The slots share no members and do not depend on each other's
 * order. The one process-wide setting changed, the umask, is put back before the permissions are
 * compared.
 */
#include "exchange/exchange_channel.h"
#include "exchange/field_layout.h"
#include "exchange/text_file.h"
#include "tests/support/result_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestFieldLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preenche_data()
    {
        // Names and types here must match the QFETCH lines in preenche; plain string literals in
        // the rows are stored as QString.
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cpf left-padded") << "0"
                                         << "E" << 14 << "11144477735"
                                         << "00011144477735";
        // Side "E" pads on the left, yet the cut still drops the end: of 17 digits the first 14
        // stay.
        QTest::newRow("too long keeps the first") << "0"
                                                  << "E" << 14 << "12345678901234567"
                                                  << "12345678901234";
        QTest::newRow("empty gives fill only") << "0"
                                               << "E" << 14 << ""
                                               << "00000000000000";
        QTest::newRow("lower-case d is right") << " "
                                               << "d" << 8 << "abc"
                                               << "abc     ";
        QTest::newRow("upper-case D is right") << " "
                                               << "D" << 8 << "senha"
                                               << "senha   ";
        // A side other than "D" or "d" pads on the left, so an unknown letter behaves like "E".
        QTest::newRow("other side is left") << "*"
                                            << "X" << 4 << "a"
                                            << "***a";
        // Trimming comes first: the six characters shrink to "ab", which then gets six blanks.
        // Padding first would leave the leading blanks in the field.
        QTest::newRow("trimmed before padding") << " "
                                                << "D" << 8 << "  ab \t"
                                                << "ab      ";
        QTest::newRow("password cut to 8") << " "
                                           << "D" << 8 << "123456789"
                                           << "12345678";
        // U+0001 is not white space, so QString::trimmed alone would leave it in place. What
        // remains is "12", padded to five.
        QTest::newRow("control characters trimmed") << "0"
                                                    << "E" << 5 << "\r\n12\x01"
                                                    << "00012";
        QTest::newRow("exact width") << "0"
                                     << "E" << 3 << "abc"
                                     << "abc";
        QTest::newRow("zero width") << "0"
                                    << "E" << 0 << "abc"
                                    << "";
    }

    void preenche()
    {
        QFETCH(QString, fill);
        QFETCH(QString, side);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Preenche(fill, side, width, text), expected);
    }

    // Carriage returns go from both ends while the line feed stays.
    void tiraRetorno() { QCOMPARE(TiraRetorno(QStringLiteral("\rAA-BB\r\n")), QStringLiteral("AA-BB\n")); }

    // The last check also shows that a character beyond the basic plane, two UTF-16 units in a
    // QString, gives a single '?'.
    void textFileRoundTripInCodePage1252()
    {
        const QStringList lines{QStringLiteral("Belém ção"), QString(), QStringLiteral("€ fim")};
        const QByteArray bytes = TextFile::encode(lines);
        // Every line gets its own CR LF, the last one included, and an empty line is just that
        // pair. The euro sign is byte 0x80 in code page 1252 and does not exist in Latin-1, so a
        // Latin-1 conversion would fail here.
        QCOMPARE(bytes, QByteArray("Bel\xe9m \xe7\xe3o\r\n\r\n\x80 fim\r\n"));
        QCOMPARE(TextFile::decode(bytes), lines);
        // Other line ends are read as well; a missing final line end loses nothing.
        QCOMPARE(TextFile::decode("a\nb\rc\r\nd"), (QStringList{"a", "b", "c", "d"}));
        // Characters outside the code page become '?'.
        QCOMPARE(TextFile::encode({QStringLiteral("a\u4e2dz"), QStringLiteral("\u2603\U0001F600")}),
                 QByteArray("a?z\r\n??\r\n"));
    }

    void requestFileBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.tmp"));
        GravaRequisicao(path, QStringLiteral("0802"), QStringLiteral("12345678901"),
                        {QStringLiteral("00011144477735senha   *")});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Header: "0000", code, client identifier, two blanks, yyyymmddhhmmss; then the data line.
        QCOMPARE(bytes.left(21), QByteArray("0000080212345678901  "));
        // The stamp begins at 4 + 4 + 11 + 2 = 21 and takes 14 characters, so the header ends at
        // 35, where the rest is compared below.
        const QDateTime stamp =
            QDateTime::fromString(QString::fromLatin1(bytes.mid(21, 14)), QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(stamp.isValid());
        // The stamp is read as local time; a minute of slack allows for a slow run.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(bytes.mid(35), QByteArray("\r\n00011144477735senha   *\r\n"));
        // It holds the password: owner read/write only, whatever the umask.
        const mode_t previous = ::umask(0);
        // The old file must go first, since a creation mode has no effect on a file that exists.
        // With the umask at 0 nothing is masked out, so the permissions seen are those the writer
        // asked for.
        QFile::remove(path);
        GravaRequisicao(path, QStringLiteral("0802"), QStringLiteral("12345678901"), {});
        ::umask(previous);
        // Qt's "User" bits tell what the current process may do and can repeat the owner's, so
        // they are left out of the comparison.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void requestBaseName()
    {
        const QString base = NomeRequisicao(QStringLiteral("11144477735"));
        // 29 is 14 + 15: five hexadecimal pairs joined by four hyphens, or fourteen zeros in their
        // place, followed by 15 digits.
        QCOMPARE(base.size(), 29);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^([0-9A-F]{2}(-[0-9A-F]{2}){4}|0{14})\\d{15}$")).match(base).hasMatch(),
            qPrintable(base));
    }

    void leStatusResposta_data()
    {
        QTest::addColumn<QStringList>("answer");
        QTest::addColumn<QString>("expected");
        const QString doc = QStringLiteral("00011144477735");
        QTest::newRow("accepted") << QStringList{"00" + doc + "010400"} << "00";
        // The echoed document is compared only for a refusal; status "00" is accepted whatever
        // follows it.
        QTest::newRow("accepted, other echo still 00") << QStringList{"0099999999999999"} << "00";
        QTest::newRow("refused, own echo") << QStringList{"01" + doc, "Senha incorreta."} << "Senha incorreta.";
        // The message is dropped when the echo names another document, so one member is not shown
        // the answer meant for another.
        QTest::newRow("refused, other echo")
            << QStringList{"0100099999999999", "Senha incorreta."} << "Sem resposta, tente novamente...";
        QTest::newRow("empty file") << QStringList{} << "Sem resposta, tente novamente...";
        QTest::newRow("refused, no message") << QStringList{"01" + doc} << "Erro na resposta, tente novamente";
    }

    void leStatusResposta()
    {
        QFETCH(QStringList, answer);
        QFETCH(QString, expected);
        // The document is passed with 11 digits while the answers echo it with 14, so the reader
        // has to pad it before comparing.
        QCOMPARE(ResultText(LeStatusResposta(answer, QStringLiteral("11144477735"))), expected);
    }
};

QTEST_GUILESS_MAIN(TestFieldLayout)
#include "test_field_layout.moc"
