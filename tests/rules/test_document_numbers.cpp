/*
 * Checks digit extraction, the CPF and CNPJ check digits, and the fixed-position formatters, each
 * through a table of rows and one comparison. The validators take text as typed and judge only its
 * ASCII digits, so separators, blanks and letters do not matter but the digit count does. The
 * formatters are given digits and never judge them: they slice at fixed places, whatever the
 * length. All four formatters share one signature, so a single test runs them through a function
 * pointer held in the table.
 */
#include "rules/document_numbers.h"

#include <QTest>

class TestDocumentNumbers : public QObject
{
    Q_OBJECT
private slots:
    void soNumeros_data();
    void soNumeros();
    void validaCPF_data();
    void validaCPF();
    void validaCNPJ_data();
    void validaCNPJ();
    void formas_data();
    void formas();
};

void TestDocumentNumbers::soNumeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("sem digitos") << "abc .-/"
                                 << "";
    QTest::newRow("formatado") << "111.444.777-35"
                               << "11144477735";
    QTest::newRow("ordem mantida") << "a9b8 c7"
                                   << "987";
    // Only ASCII 0 to 9 count. QChar::isDigit also accepts Arabic, full-width and Devanagari
    // digits, so a filter built on it would fail these rows.
    QTest::newRow("digitos arabicos") << QString::fromUtf8("١٢٣٤") << "";
    QTest::newRow("digitos de largura total") << QString::fromUtf8("１２3") << "3";
    QTest::newRow("devanagari e sobrescrito") << QString::fromUtf8("४²5") << "5";
}

void TestDocumentNumbers::soNumeros()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(SoNumeros(texto), esperado);
}

void TestDocumentNumbers::validaCPF_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // First digit: weights 10 down to 2 over 111444777 sum to 162, remainder 8 modulo 11, and 11 -
    // 8 = 3. Second: weights 11 down to 2, with that 3 included, sum to 204, remainder 6, giving
    // 5.
    QTest::newRow("formatado") << "111.444.777-35" << true;
    QTest::newRow("so digitos") << "11144477735" << true;
    QTest::newRow("segundo digito errado") << "11144477736" << false;
    QTest::newRow("primeiro digito errado") << "11144477745" << false;
    QTest::newRow("brancos entre os digitos") << "111 444 777 35" << true;
    QTest::newRow("letras antes, entre e depois") << "CPF:111x444y777z35." << true;
    // Repeated digits satisfy the arithmetic (nine ones sum to 54, remainder 10, digit 1), so they
    // need a rule of their own.
    QTest::newRow("repetidos 1") << "111.111.111-11" << false;
    QTest::newRow("repetidos 0") << "00000000000" << false;
    QTest::newRow("repetidos 9") << "99999999999" << false;
    QTest::newRow("10 digitos") << "1114447773" << false;
    // The first 11 digits form a valid CPF; the extra one must cause refusal, not be cut off.
    QTest::newRow("12 digitos") << "111444777350" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("um digito") << "5" << false;
    // Remainder 0 or 1 makes the check digit 0 (never "10" or "1").
    QTest::newRow("primeiro resto 1") << "10000006300" << true;
    // 10000006 and 3 sum to 10 + 18 + 6 = 34, remainder 1. 11 - 1 would be 10, which is no single
    // digit, so 0 is the right one and 1 is refused.
    QTest::newRow("primeiro resto 1 com 1") << "10000006310" << false;
    QTest::newRow("primeiro resto 0") << "10000003700" << true;
    // The first digit is 9 here. The second sum is 78, remainder 1, so the same rule must hold for
    // the second digit too.
    QTest::newRow("segundo resto 1") << "10000018490" << true;
    QTest::newRow("segundo resto 1 com 1") << "10000018491" << false;
    QTest::newRow("segundo resto 0") << "10000001090" << true;
    QTest::newRow("digitos arabicos") << QString::fromUtf8("١١١٤٤٤٧٧٧٣٥") << false;
    QTest::newRow("CNPJ valido nao e CPF") << "11222333000181" << false;
}

void TestDocumentNumbers::validaCPF()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(texto), valido);
}

void TestDocumentNumbers::validaCNPJ_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // CNPJ weights run from 2 to 9 and start again, from the right. The first sum is 102,
    // remainder 3, digit 8; the second is 120, remainder 10, digit 1.
    QTest::newRow("formatado") << "11.222.333/0001-81" << true;
    QTest::newRow("so digitos") << "11222333000181" << true;
    QTest::newRow("segundo digito errado") << "11222333000182" << false;
    QTest::newRow("primeiro digito errado") << "11222333000191" << false;
    QTest::newRow("repetidos 1") << "11111111111111" << false;
    // All zeros sum to 0 and so give check digits 00: the arithmetic alone would accept this
    // number.
    QTest::newRow("repetidos 0") << "00.000.000/0000-00" << false;
    QTest::newRow("13 digitos") << "1122233300018" << false;
    QTest::newRow("15 digitos") << "112223330001810" << false;
    QTest::newRow("letras e brancos") << " cnpj 11 222 333 0001 81 fim" << true;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("primeiro resto 1") << "11222333004500" << true;
    QTest::newRow("primeiro resto 1 com 1") << "11222333004510" << false;
    QTest::newRow("primeiro resto 0") << "11222333001900" << true;
    QTest::newRow("segundo resto 1") << "11222333008590" << true;
    QTest::newRow("segundo resto 0") << "11222333018390" << true;
    QTest::newRow("segundo resto 0 com 1") << "11222333018391" << false;
    QTest::newRow("CPF valido nao e CNPJ") << "11144477735" << false;
}

void TestDocumentNumbers::validaCNPJ()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(texto), valido);
}

using Formatador = QString (*)(const QString&);
// Makes the function pointer usable as a column type; it must come before the addColumn that names
// it.
Q_DECLARE_METATYPE(Formatador)

void TestDocumentNumbers::formas_data()
{
    QTest::addColumn<Formatador>("forma");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    // Typed variables give the rows exactly the column's type, which Qt Test compares with the
    // type streamed in.
    const Formatador cpf = FormataCPF, cnpj = FormataCNPJ, cep = FormataCEP, fone = FormataFone;
    QTest::newRow("CPF completo") << cpf << "11144477735"
                                  << "111.444.777-35";
    // Separators do not depend on the digits present, unlike AplicaMascara, which stops at the
    // last digit.
    QTest::newRow("CPF curto") << cpf << "123"
                               << "123..-";
    QTest::newRow("CPF vazio") << cpf << ""
                               << "..-";
    // Digits past the eleventh are dropped, so a number that is too long looks complete here; only
    // ValidaCPF tells them apart.
    QTest::newRow("CPF longo") << cpf << "1114447773599"
                               << "111.444.777-35";
    QTest::newRow("CNPJ completo") << cnpj << "11222333000181"
                                   << "11.222.333/0001-81";
    QTest::newRow("CNPJ curto") << cnpj << "11222"
                                << "11.222./-";
    QTest::newRow("CNPJ longo") << cnpj << "112223330001819"
                                << "11.222.333/0001-81";
    QTest::newRow("CEP completo") << cep << "66000000"
                                  << "66.000-000";
    QTest::newRow("CEP curto") << cep << "660"
                               << "66.0-";
    QTest::newRow("CEP longo") << cep << "660000001"
                               << "66.000-000";
    QTest::newRow("fone completo") << fone << "91987654321"
                                   << "(91) 98765-4321";
    QTest::newRow("fone curto") << fone << "9"
                                << "(9) -";
    QTest::newRow("fone longo") << fone << "919876543210"
                                << "(91) 98765-4321";
}

void TestDocumentNumbers::formas()
{
    QFETCH(Formatador, forma);
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QCOMPARE(forma(digitos), esperado);
}

QTEST_GUILESS_MAIN(TestDocumentNumbers)
#include "test_document_numbers.moc"
