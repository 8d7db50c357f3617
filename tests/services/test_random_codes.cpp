// The mailed codes: their alphabets, lengths and forms, and that every character turns up.

#include "services/random_codes.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

using Generator = std::function<QString(int)>;
Q_DECLARE_METATYPE(Generator)

class TestRandomCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forms_data()
    {
        QTest::addColumn<Generator>("generate");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("pattern");
        const Generator codigo = GeraCodigo;
        const Generator digitos = GeraDigitos;
        QTest::newRow("temporary password") << codigo << 8 << "[0-9A-Za-z]{8}";
        QTest::newRow("one character") << codigo << 1 << "[0-9A-Za-z]";
        QTest::newRow("no characters") << codigo << 0 << "";
        QTest::newRow("negative count") << codigo << -3 << "";
        QTest::newRow("confirmation code") << digitos << 4 << "[0-9]{4}";
        QTest::newRow("one digit, padded") << digitos << 1 << "000[0-9]";
        QTest::newRow("two digits, padded") << digitos << 2 << "00[0-9]{2}";
        // More than four digits: a number, so no leading zero beyond the four.
        QTest::newRow("nine digits") << digitos << 9 << "[0-9]{4}|[1-9][0-9]{4,8}";
        QTest::newRow("no digits") << digitos << 0 << "";
        QTest::newRow("ten digits") << digitos << 10 << "";
    }

    void forms()
    {
        QFETCH(Generator, generate);
        QFETCH(int, count);
        QFETCH(QString, pattern);
        const QRegularExpression form(QRegularExpression::anchoredPattern(pattern));
        for (int i = 0; i < 200; ++i) {
            const QString code = generate(count);
            QVERIFY2(form.match(code).hasMatch(), qPrintable(code));
        }
    }

    // Every character of the alphabet turns up, at every position of a confirmation code.
    // (With 8000 draws the chance that a fair generator misses one is below 1e-50.)
    void everyCharacterTurnsUp()
    {
        QSet<QChar> seen;
        for (int i = 0; i < 1000; ++i)
            for (const QChar c : GeraCodigo(8))
                seen.insert(c);
        QCOMPARE(seen.size(), 62);

        QList<QSet<QChar>> perPosition(4);
        for (int i = 0; i < 2000; ++i) {
            const QString code = GeraDigitos(4);
            for (int p = 0; p < 4; ++p)
                perPosition[p].insert(code.at(p));
        }
        for (const QSet<QChar>& digits : perPosition)
            QCOMPARE(digits.size(), 10); // leading zeros included, such as 0042
    }
};

QTEST_GUILESS_MAIN(TestRandomCodes)
#include "test_random_codes.moc"
