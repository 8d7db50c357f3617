// The program's own Windows-1252 against Qt's converter (ICU's), which it replaces in the files.

#include "exchange/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByteDecodesAsQtDoes()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QStringDecoder qt("windows-1252");
        QCOMPARE(Windows1252::decode(all), QString(qt.decode(all)));
        QCOMPARE(Windows1252::decode(QByteArray("\x80\x81\x9f\xff")), QStringLiteral("\u20ac\u0081\u0178\u00ff"));
    }

    // Each code point alone and all of them in one text: the bytes Qt's converter writes,
    // substitutes and left-out characters included.
    void everyCodePointEncodesAsQtDoes()
    {
        QString all;
        for (char32_t c = 0; c < 0x110000; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QString one = QString::fromUcs4(&c, 1);
            QStringEncoder qt("windows-1252");
            const QByteArray expected = qt.encode(one);
            if (Windows1252::encode(one) != expected)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
            all += one;
        }
        QStringEncoder qt("windows-1252");
        QCOMPARE(Windows1252::encode(all), QByteArray(qt.encode(all)));
    }

    void samples_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("accents and euro") << QStringLiteral("Belém € ção") << QByteArray("Bel\xe9m \x80 \xe7\xe3o");
        QTest::newRow("outside the code page") << QStringLiteral("a\u4e2d\U0001F600z") << QByteArray("a\x1a\x1az");
        QTest::newRow("left out") << QStringLiteral("a\u200b\ufeffb\ufe0f") << QByteArray("ab");
        // Qt's converter keeps a lone high surrogate back for the next call; here it is a
        // substitute where it stands, as a lone low one is in both.
        QTest::newRow("lone surrogates") << QString::fromUtf16(u"a\xD800"
                                                               u"b\xDC00")
                                         << QByteArray("a\x1a"
                                                       "b\x1a");
    }

    void samples()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Windows1252::encode(text), bytes);
    }
};

QTEST_GUILESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
