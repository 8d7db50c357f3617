// The registration's birth date from its three holders.
#include "rules/birth_date.h"

#include <QTest>

// Passes year, month and day as texts to the composing function and checks both the verdict and
// the eight-digit result, year first.
class TestBirthDate : public QObject
{
    Q_OBJECT

private slots:
    void compose_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("nascimento");
        // A dash between blanks stands for a part not chosen. It is valid and becomes 00, so 1950
        // alone gives 19500000.
        QTest::newRow("no month, no day") << "1950"
                                          << " - "
                                          << " - " << true << "19500000";
        QTest::newRow("month only") << "1975"
                                    << "07"
                                    << " - " << true << "19750700";
        // The dash counts as not chosen without the blank after it too. The day is kept though the
        // month is unknown: 1975, 00 and 09 give 19750009.
        QTest::newRow("day only") << "1975"
                                  << " -"
                                  << "09" << true << "19750009";
        QTest::newRow("29 February of a leap year") << "1980"
                                                    << "02"
                                                    << "29" << true << "19800229";
        // With all three parts given the date must exist: 1981 is not divisible by 4, so its
        // February ends on the 28th.
        QTest::newRow("29 February of 1981") << "1981"
                                             << "02"
                                             << "29" << false << "";
        QTest::newRow("31 April") << "1990"
                                  << "04"
                                  << "31" << false << "";
        QTest::newRow("last day of the year") << "2001"
                                              << "12"
                                              << "31" << true << "20011231";
    }

    void compose()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(bool, valida);
        QFETCH(QString, nascimento);
        const BirthDate data = ComposeNascimento(ano, mes, dia);
        QCOMPARE(data.valid, valida);
        // For a refused date only the verdict counts; the empty text in those rows is never
        // compared.
        if (valida)
            QCOMPARE(data.nascimento, nascimento);
    }
};

QTEST_APPLESS_MAIN(TestBirthDate)
#include "test_birth_date.moc"
