// The date of birth the profile saves from its year, month and day holders.
#include "rules/birth_date.h"

#include <QTest>

class TestBirthDate : public QObject
{
    Q_OBJECT

private slots:
    void nascimento_data();
    void nascimento();
};

void TestBirthDate::nascimento_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("stored date kept") << "1980" << "01" << "15" << true << "19800115";
    QTest::newRow("leap day") << "2000" << "02" << "29" << true << "20000229";
    QTest::newRow("31 of February") << "1980" << "02" << "31" << false << "";
    QTest::newRow("29 of February, no leap year") << "1981" << "02" << "29" << false << "";
    QTest::newRow("no month nor day") << "1975" << " - " << " - " << true << "19750000";
    QTest::newRow("stored without month and day") << "1975" << "00" << "00" << true << "19750000";
    QTest::newRow("month without day") << "1975" << "07" << " - " << true << "19750700";
}

void TestBirthDate::nascimento()
{
    QFETCH(QString, ano);
    QFETCH(QString, mes);
    QFETCH(QString, dia);
    QFETCH(bool, valido);
    QFETCH(QString, esperado);
    const NascimentoEscolhido n = NascimentoDoPerfil(ano, mes, dia);
    QCOMPARE(n.valido, valido);
    if (valido)
        QCOMPARE(n.nascimento, esperado);
}

QTEST_APPLESS_MAIN(TestBirthDate)
#include "test_birth_date.moc"
