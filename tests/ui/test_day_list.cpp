#include "ui/widgets/day_list.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

class TestDayList : public QObject
{
    Q_OBJECT
private slots:
    void dias_data();
    void dias();
    void refillKeepsSelectionAndIsSilent_data();
    void refillKeepsSelectionAndIsSilent();
};

void TestDayList::dias_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ultimo");
    QTest::newRow("fevereiro bissexto") << 2024 << 2 << 29;
    QTest::newRow("fevereiro comum") << 2023 << 2 << 28;
    QTest::newRow("1900 nao e bissexto") << 1900 << 2 << 28;
    QTest::newRow("2000 e bissexto") << 2000 << 2 << 29;
    QTest::newRow("abril") << 2023 << 4 << 30;
    QTest::newRow("janeiro") << 2023 << 1 << 31;
    QTest::newRow("dezembro") << 1999 << 12 << 31;
    QTest::newRow("mes impossivel") << 2023 << 13 << 0;
}

void TestDayList::dias()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(int, ultimo);
    QComboBox lista;
    lista.addItems({u"velho"_qs, u"itens"_qs});
    CarregaDias(&lista, ano, mes);
    QStringList esperado{u" - "_qs};
    for (int dia = 1; dia <= ultimo; ++dia)
        esperado << QString::number(dia).rightJustified(2, u'0');
    QStringList itens;
    for (int i = 0; i < lista.count(); ++i)
        itens << lista.itemText(i);
    QCOMPARE(itens, esperado);
}

void TestDayList::refillKeepsSelectionAndIsSilent_data()
{
    QTest::addColumn<int>("selecionado");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("depois");
    QTest::newRow("blank choice stays") << 0 << 2 << 0;
    QTest::newRow("a day that the month has stays") << 15 << 4 << 15;
    QTest::newRow("last day of a shorter month") << 28 << 2 << 28;
    // The 31st does not exist in April: the list falls back to its blank choice, still silently.
    QTest::newRow("a day the month lacks") << 31 << 4 << 0;
}

void TestDayList::refillKeepsSelectionAndIsSilent()
{
    QFETCH(int, selecionado);
    QFETCH(int, mes);
    QFETCH(int, depois);
    QComboBox lista;
    CarregaDias(&lista, 2023, 1);
    lista.setCurrentIndex(selecionado);
    QSignalSpy indice(&lista, &QComboBox::currentIndexChanged);
    QSignalSpy texto(&lista, &QComboBox::currentTextChanged);
    QSignalSpy ativado(&lista, &QComboBox::activated);
    CarregaDias(&lista, 2023, mes);
    QCOMPARE(lista.currentIndex(), depois);
    QCOMPARE(indice.count(), 0);
    QCOMPARE(texto.count(), 0);
    QCOMPARE(ativado.count(), 0);
}

QTEST_MAIN(TestDayList)
#include "test_day_list.moc"
