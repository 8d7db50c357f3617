/*
 * Checks the starting values that AplicaValoresIniciais gives a member record and its address, and
 * how PrimeiroNome takes the first word out of a full name.
 */
#include "session/tamigo.h"

#include <QtTest>

class TestMemberRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialValues()
    {
        TAmigo amigo;
        // Nome and Numero are filled first because they are expected to be empty afterwards. On a
        // fresh record those checks could pass even if nothing were cleared.
        amigo.setNome(QStringLiteral("Fulano"));
        amigo.CEP().setNumero(QStringLiteral("12"));
        AplicaValoresIniciais(amigo, QStringLiteral("amigo@example.org"));

        QCOMPARE(amigo.CpfCnpj(), QStringLiteral("00000000000000"));
        QCOMPARE(amigo.Ident(), QStringLiteral("00000000000000"));
        QCOMPARE(amigo.Tipo(), QStringLiteral("1"));
        QCOMPARE(amigo.Nascimento(), QStringLiteral("19700000"));
        QCOMPARE(amigo.Sexo(), QStringLiteral("Masculino"));
        QCOMPARE(amigo.Pais(), QStringLiteral("55"));
        QCOMPARE(amigo.Fone(), QStringLiteral("00000000000"));
        QCOMPARE(amigo.Email(), QStringLiteral("amigo@example.org"));
        QVERIFY(amigo.Nome().isEmpty());
        QCOMPARE(amigo.Operador(), 0);
        QCOMPARE(amigo.ValorMax(), 0.0);
        // A single zero, unlike Ibge and Ddd below, which are filled with zeros to eight and two
        // characters.
        QCOMPARE(amigo.CEP().Cep(), QStringLiteral("0"));
        QCOMPARE(amigo.CEP().Localidade(), QStringLiteral("Belém"));
        QCOMPARE(amigo.CEP().Uf(), QStringLiteral("PA"));
        QCOMPARE(amigo.CEP().Ibge(), QStringLiteral("00000000"));
        QCOMPARE(amigo.CEP().Ddd(), QStringLiteral("00"));
        QVERIFY(amigo.CEP().Numero().isEmpty());
    }

    void primeiroNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("primeiro");
        // The leading blanks must not count as an empty first word.
        QTest::newRow("several words, blanks around") << "  Maria da Silva  "
                                                      << "Maria";
        QTest::newRow("one word") << "Joaquim"
                                  << "Joaquim";
        QTest::newRow("empty") << ""
                               << "";
        // Tabs and line breaks around the name are dropped just like blanks.
        QTest::newRow("control characters around") << "\t\r\nAna Paula\r\n"
                                                   << "Ana";
        // With no word in the text the result is empty, the same as for an empty name.
        QTest::newRow("only blanks") << "   "
                                     << "";
    }

    void primeiroNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, primeiro);
        QCOMPARE(PrimeiroNome(nome), primeiro);
    }
};

QTEST_GUILESS_MAIN(TestMemberRecord)
#include "test_member_record.moc"
