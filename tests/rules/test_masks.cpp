/*
 * Checks the formatting of entry fields: plain masks, the state registration masks, and amounts,
 * weights and dates that follow the default locale. FormataCampo picks the rule from a TFormato
 * and an extra text, which is a mask, a state or a currency symbol depending on the format, and
 * strips the typed text to digits first. The lower routines are also called directly. The default
 * locale is shared by the whole process, so it is set before the first test and put back after
 * each one. Two loops with fixed seeds then check that formatting twice changes nothing and that
 * random text does no harm.
 */
#include "rules/document_numbers.h"
#include "rules/masks.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

// Needed before addColumn<TFormato>, which stores the enum through Qt's meta-type system.
Q_DECLARE_METATYPE(TFormato)

namespace {

// The 27 state codes, used both to check the size of the mask table and to run every state through
// the repeat-formatting test.
const QStringList Estados{u"AC"_qs, u"AL"_qs, u"AP"_qs, u"AM"_qs, u"BA"_qs, u"CE"_qs, u"DF"_qs, u"ES"_qs, u"GO"_qs,
                          u"MA"_qs, u"MT"_qs, u"MS"_qs, u"MG"_qs, u"PA"_qs, u"PB"_qs, u"PR"_qs, u"PE"_qs, u"PI"_qs,
                          u"RJ"_qs, u"RN"_qs, u"RS"_qs, u"RO"_qs, u"RR"_qs, u"SC"_qs, u"SP"_qs, u"SE"_qs, u"TO"_qs};

// Returns 0 to maximo digits, the empty string included. The generator comes by reference so that
// its sequence moves on; a copy would give the same digits at each call.
QString DigitosAleatorios(QRandomGenerator& gerador, int maximo)
{
    QString d;
    // bounded leaves out its upper limit, so the + 1 makes maximo itself a possible length.
    const int tamanho = int(gerador.bounded(maximo + 1));
    for (int i = 0; i < tamanho; ++i)
        d += QChar(u'0' + gerador.bounded(10));
    return d;
}

} // namespace

class TestMasks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aplicaMascara_data();
    void aplicaMascara();
    void mascaraInscricao_data();
    void mascaraInscricao();
    void campo_data();
    void campo();
    void conversaoFalha();
    void segueOsSeparadoresDoLocal();
    void dataSegueAOrdemDoLocal();
    void formatarDeNovoNaoMuda();
    void nenhumaEntradaQuebra();
};

void TestMasks::initTestCase()
{
    // The expected texts use a comma for decimals, points for thousands and day before month, so
    // the result must not depend on the machine's own settings.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Qt Test calls this after each test function and row, also after a failed comparison has returned
// early. A test that changes the default locale therefore cannot spoil the next one.
void TestMasks::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TestMasks::aplicaMascara_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sem digitos") << "(##) #####-####"
                                 << ""
                                 << "";
    // Each # takes one digit. Literals wait until a further digit needs them: ") " is written only
    // because the third digit, 9, follows.
    QTest::newRow("literais antes do proximo digito") << "(##) #####-####"
                                                      << "9198"
                                                      << "(91) 98";
    // Holding back the closing bracket lets the user delete backwards: a literal put back after
    // the last digit would return at once when erased.
    QTest::newRow("literal depois do ultimo digito fica fora") << "(##) #####-####"
                                                               << "91"
                                                               << "(91";
    QTest::newRow("um digito") << "(##) #####-####"
                               << "9"
                               << "(9";
    QTest::newRow("completo") << "(##) #####-####"
                              << "91987654321"
                              << "(91) 98765-4321";
    QTest::newRow("sobra descartada") << "##.###-###"
                                      << "660000001"
                                      << "66.000-000";
    QTest::newRow("mascara vazia") << ""
                                   << "123"
                                   << "";
    // With no # in the mask no digit is ever placed, so its literals are not written either.
    QTest::newRow("mascara so de literais") << "ab"
                                            << "1"
                                            << "";
    // A digit left over is not enough to bring out the final literal; it needs a # after it. The 3
    // is dropped together with the "-".
    QTest::newRow("literal final com digito sobrando") << "##-"
                                                       << "123"
                                                       << "12";
    QTest::newRow("literal final sem sobra") << "##-"
                                             << "12"
                                             << "12";
}

void TestMasks::aplicaMascara()
{
    QFETCH(QString, mascara);
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QCOMPARE(AplicaMascara(mascara, digitos), esperado);
}

void TestMasks::mascaraInscricao_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("mascara");
    // One row for each state, then seven keys that must give an empty mask. The lookup takes the
    // whole key and minds case: "sp", "SP " and "A" match nothing, nor does "AL AP", which holds
    // two real codes.
    const QList<std::pair<QString, QString>> tabela{
        {"AC", "##.###.###/###-##"},
        {"AL", "#########"},
        {"AP", "#########"},
        {"ES", "#########"},
        {"MA", "#########"},
        {"MS", "#########"},
        {"PI", "#########"},
        {"AM", "##.###.###-#"},
        {"GO", "##.###.###-#"},
        {"RN", "##.###.###-#"},
        {"BA", "######-##"},
        {"CE", "########-#"},
        {"PB", "########-#"},
        {"RR", "########-#"},
        {"DF", "###########-##"},
        {"MT", "##########-#"},
        {"MG", "###.###.###/####"},
        {"PA", "##-######-#"},
        {"PR", "########-##"},
        {"PE", "##.#.###.#######-#"},
        {"RJ", "##.###.##-#"},
        {"RS", "###/#######"},
        {"RO", "###.#####-#"},
        {"SC", "###.###.###"},
        {"SP", "###.###.###.###"},
        {"SE", "#########-#"},
        {"TO", "###########"},
        {"", ""},
        {"sp", ""},
        {"Sp", ""},
        {"XX", ""},
        {"SP ", ""},
        {"AL AP", ""},
        {"A", ""},
    };
    // Stops the test when a state is added to one list and not the other. It compares only the
    // counts: 27 states and 7 unknown keys make 34 rows.
    QCOMPARE(tabela.size(), Estados.size() + 7);
    for (const auto& [uf, mascara] : tabela)
        QTest::newRow(qPrintable("UF '" + uf + "'")) << uf << mascara;
}

void TestMasks::mascaraInscricao()
{
    QFETCH(QString, uf);
    QFETCH(QString, mascara);
    QCOMPARE(MascaraInscricao(uf), mascara);
}

void TestMasks::campo_data()
{
    QTest::addColumn<TFormato>("formato");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    using F = TFormato;
    // The separator is not added when a group fills up, only with the next digit, as the row below
    // shows with 123.4.
    QTest::newRow("CPF 3 digitos") << F::CPF << ""
                                   << "123"
                                   << "123";
    QTest::newRow("CPF 4 digitos") << F::CPF << ""
                                   << "1234"
                                   << "123.4";
    QTest::newRow("CPF longo") << F::CPF << ""
                               << "111444777359"
                               << "111.444.777-35";
    QTest::newRow("CNPJ curto") << F::CNPJ << ""
                                << "112"
                                << "11.2";
    QTest::newRow("CNPJ longo") << F::CNPJ << ""
                                << "11.222.333/0001-819"
                                << "11.222.333/0001-81";
    // Up to here the digits fit a CPF, and the eleventh completes it.
    QTest::newRow("CNPJorCPF 11") << F::CNPJorCPF << ""
                                  << "11144477735"
                                  << "111.444.777-35";
    // The twelfth digit switches to the CNPJ mask and regroups all the digits: 111444777350
    // becomes 11, 144, 477 and 7350. This works because the old separators are stripped before the
    // mask is applied.
    QTest::newRow("CNPJorCPF 12") << F::CNPJorCPF << ""
                                  << "111.444.777-350"
                                  << "11.144.477/7350";
    QTest::newRow("fixo curto") << F::TelefoneFixo << ""
                                << "9132"
                                << "(91) 32";
    // The landline mask has room for 10 digits, one less than the mobile one, so the last 9 is
    // dropped.
    QTest::newRow("fixo longo") << F::TelefoneFixo << ""
                                << "91322233449"
                                << "(91) 3222-3344";
    QTest::newRow("celular curto") << F::Celular << ""
                                   << "91"
                                   << "(91";
    QTest::newRow("celular 12 digitos") << F::Celular << ""
                                        << "919876543210"
                                        << "(91) 98765-4321";
    QTest::newRow("CEP curto") << F::CEP << ""
                               << "6600"
                               << "66.00";
    QTest::newRow("CEP 9 digitos") << F::CEP << ""
                                   << "660000001"
                                   << "66.000-000";
    QTest::newRow("IE SP") << F::InscricaoEstadual << "SP"
                           << "1234567890123"
                           << "123.456.789.012";
    QTest::newRow("IE PE curto") << F::InscricaoEstadual << "PE"
                                 << "123"
                                 << "12.3";
    // An unknown state has an empty mask, and an empty mask has no place for digits, so the typed
    // number disappears.
    QTest::newRow("IE sp minusculo") << F::InscricaoEstadual << "sp"
                                     << "123456"
                                     << "";
    QTest::newRow("IE vazio") << F::InscricaoEstadual << ""
                              << "123456"
                              << "";
    // Here the extra text is the mask itself. Letters are removed first, so a1b2c3 is masked as
    // 123.
    QTest::newRow("personalizado") << F::Personalizado << "##-##"
                                   << "a1b2c3"
                                   << "12-3";
    QTest::newRow("personalizado sem mascara") << F::Personalizado << ""
                                               << "123"
                                               << "";
    // An amount is never left blank: no digits count as zero.
    QTest::newRow("valor vazio") << F::Valor << ""
                                 << ""
                                 << "0,00";
    QTest::newRow("valor sem digitos") << F::Valor << ""
                                       << "abc"
                                       << "0,00";
    QTest::newRow("valor 1") << F::Valor << ""
                             << "1"
                             << "0,01";
    // The digits are read as a whole number of cents. Typing 2 after "0,01" gives "0,012", whose
    // digits 0012 make 12 cents.
    QTest::newRow("valor 12") << F::Valor << ""
                              << "0,012"
                              << "0,12";
    QTest::newRow("valor 123") << F::Valor << ""
                               << "0,123"
                               << "1,23";
    // Deletion works by the same rule: "1,23" without its last character is "1,2", digits 12, so
    // the amount shifts right to 0,12.
    QTest::newRow("valor apagado") << F::Valor << ""
                                   << "1,2"
                                   << "0,12";
    QTest::newRow("valor milhares") << F::Valor << ""
                                    << "1234567"
                                    << "12.345,67";
    QTest::newRow("valor milhoes") << F::Valor << ""
                                   << "123456789"
                                   << "1.234.567,89";
    QTest::newRow("valor zeros a esquerda") << F::Valor << ""
                                            << "000100"
                                            << "1,00";
    // Far beyond the 15-16 digits a double holds: every digit is kept.
    QTest::newRow("valor enorme") << F::Valor << ""
                                  << "12345678901234567890123"
                                  << "123.456.789.012.345.678.901,23";
    QTest::newRow("money vazio") << F::Money << ""
                                 << ""
                                 << "R$ 0,00";
    // With an empty extra the symbol is R$. Symbol and separators are stripped on each pass,
    // leaving 1234 cents.
    QTest::newRow("money digitado") << F::Money << ""
                                    << "R$ 1,234"
                                    << "R$ 12,34";
    // The extra text replaces the symbol. Digits in a symbol would be read back as part of the
    // amount, so it must have none.
    QTest::newRow("money simbolo") << F::Money << "US$"
                                   << "US$ 1.234,56"
                                   << "US$ 1.234,56";
    // Weights have three decimals, so the last three digits are the fraction: 1 is 0,001.
    QTest::newRow("peso vazio") << F::Peso << ""
                                << ""
                                << "0,000";
    QTest::newRow("peso 1") << F::Peso << ""
                            << "1"
                            << "0,001";
    QTest::newRow("peso milhares") << F::Peso << ""
                                   << "1234567"
                                   << "1.234,567";
    // Fewer than 8 digits are only masked and not checked, since an unfinished date cannot be
    // judged yet.
    QTest::newRow("data parcial") << F::Dt << ""
                                  << "1203"
                                  << "12/03";
    QTest::newRow("data 5 digitos") << F::Dt << ""
                                    << "12032"
                                    << "12/03/2";
    QTest::newRow("data valida") << F::Dt << ""
                                 << "29022024"
                                 << "29/02/2024";
    // The ninth digit is cut before the date is checked, so an extra key does not erase a valid
    // date.
    QTest::newRow("data longa") << F::Dt << ""
                                << "290220249"
                                << "29/02/2024";
    // With 8 digits the date must exist. 2023 is no leap year, so the field is cleared, while
    // 29/02/2024 above is kept.
    QTest::newRow("data 29/02 sem bissexto") << F::Dt << ""
                                             << "29022023"
                                             << "";
    QTest::newRow("data 31/02") << F::Dt << ""
                                << "31/02/2020"
                                << "";
    QTest::newRow("data mes 13") << F::Dt << ""
                                 << "00132020"
                                 << "";
    QTest::newRow("data dia 0") << F::Dt << ""
                                << "00012020"
                                << "";
    // QDate has no year 0, so this date is invalid although its day and month are fine.
    QTest::newRow("data ano 0") << F::Dt << ""
                                << "01010000"
                                << "";
    QTest::newRow("data vazia") << F::Dt << ""
                                << ""
                                << "";
    // A value outside the enum's names must fall through every case and return the text untouched,
    // letters included.
    QTest::newRow("tipo desconhecido deixa o texto") << TFormato(42) << ""
                                                     << "a1"
                                                     << "a1";
}

void TestMasks::campo()
{
    QFETCH(TFormato, formato);
    QFETCH(QString, extra);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCampo(formato, extra, texto), esperado);
}

void TestMasks::conversaoFalha()
{
    // Anything but ASCII digits cannot be read as a number: the zero form.
    QCOMPARE(FormataValor(u"12a"_qs), u"0,00"_qs);
    // Called directly, these routines do not strip the text as FormataCampo does. The Arabic
    // digits here must not be taken as 123.
    QCOMPARE(FormataValor(QString::fromUtf8("١٢٣")), u"0,00"_qs);
    QCOMPARE(FormataPeso(u"-5"_qs), u"0,000"_qs);
    // Eight characters, so the length is that of a full date, but none is an ASCII digit.
    QCOMPARE(FormataDt(QString::fromUtf8("١٢٠٣٢٠٢٠")), QString());
}

void TestMasks::segueOsSeparadoresDoLocal()
{
    // The separators are read from the default locale at each call, so changing it here takes
    // effect at once. cleanup puts the Brazilian one back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FormataValor(u"123456789"_qs), u"1,234,567.89"_qs);
    QCOMPARE(FormataPeso(u"1234567"_qs), u"1,234.567"_qs);
    // Arabic settings: their separators, but the digits stay ASCII so that they read back.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString valor = FormataValor(u"123456"_qs);
    // SoNumeros keeps only ASCII digits, so this fails if the amount was written in the locale's
    // own numerals.
    QCOMPARE(SoNumeros(valor), u"123456"_qs);
    QCOMPARE(FormataValor(SoNumeros(valor)), valor);
}

void TestMasks::dataSegueAOrdemDoLocal()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FormataDt(u"12312020"_qs), u"12/31/2020"_qs);
    // The US order reads 31 as the month, so the same digits that are valid in Germany below give
    // an empty text.
    QCOMPARE(FormataDt(u"31122020"_qs), QString());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Only the order comes from the locale. The separator stays "/", although German dates are
    // usually written with points.
    QCOMPARE(FormataDt(u"31122020"_qs), u"31/12/2020"_qs);
}

// A field may be formatted again from its own output, so a second pass must give the same text.
// Leading zeros are the delicate case: "1" gives "0,01", whose digits 001 must again give "0,01".
void TestMasks::formatarDeNovoNaoMuda()
{
    // Pairs of format and extra text. The two custom masks end in a digit place and in a literal,
    // and "xx" stands for a state without a mask.
    QList<std::pair<TFormato, QString>> tipos{
        {TFormato::CNPJ, {}},
        {TFormato::CPF, {}},
        {TFormato::CNPJorCPF, {}},
        {TFormato::TelefoneFixo, {}},
        {TFormato::Celular, {}},
        {TFormato::Personalizado, u"##/## (###)-#"_qs},
        {TFormato::Personalizado, u"(##) ##-"_qs},
        {TFormato::Valor, {}},
        {TFormato::Money, {}},
        {TFormato::Money, u"US$"_qs},
        {TFormato::CEP, {}},
        {TFormato::Dt, {}},
        {TFormato::Peso, {}},
        {TFormato::InscricaoEstadual, u"xx"_qs},
    };
    for (const QString& uf : Estados)
        tipos.append({TFormato::InscricaoEstadual, uf});

    // The fixed seed gives the same digits in each run, so a failure can be repeated.
    QRandomGenerator gerador(20240322);
    for (int rodada = 0; rodada < 300; ++rodada) {
        QString digitos = DigitosAleatorios(gerador, 24);
        // Days are counted from 1900 and reach into 2064, so leap years are covered. The day-month
        // order matches the Brazilian locale set before the tests.
        if (rodada % 3 == 0) // a share of real dates, most random 8-digit strings are none
            digitos = QDate(1900, 1, 1).addDays(gerador.bounded(60000)).toString(u"ddMMyyyy");
        for (const auto& [formato, extra] : tipos) {
            const QString uma = FormataCampo(formato, extra, digitos);
            const QString duas = FormataCampo(formato, extra, uma);
            // Reports by hand because all the combinations share one test: the message must name
            // the format, extra text and digits that failed.
            if (duas != uma)
                QFAIL(qPrintable(QString("tipo %1 extra '%2' digitos %3: '%4' -> '%5'")
                                     .arg(int(formato))
                                     .arg(extra, digitos, uma, duas)));
        }
    }
}

// Mostly a test that the calls return at all: their results are ignored, apart from the one check
// at the end of the round.
void TestMasks::nenhumaEntradaQuebra()
{
    // Random code units, lone surrogates and NULs included, through every pure routine.
    QRandomGenerator gerador(7);
    for (int rodada = 0; rodada < 2000; ++rodada) {
        QString texto;
        const int tamanho = int(gerador.bounded(40));
        // About one character in four is an ASCII digit, so that masks and amounts get some digits
        // to work on; the others are any 16-bit code unit.
        for (int i = 0; i < tamanho; ++i)
            texto +=
                gerador.bounded(4) == 0 ? QChar(u'0' + gerador.bounded(10)) : QChar(char16_t(gerador.bounded(0x10000)));
        // A random prefix of the text, from nothing to all of it, serves as mask, symbol or state,
        // depending on the format.
        const QString mascara = texto.left(int(gerador.bounded(tamanho + 1)));
        for (int formato = 0; formato <= 12; ++formato)
            FormataCampo(TFormato(formato), mascara, texto);
        AplicaMascara(mascara, texto);
        FormataValor(texto);
        FormataPeso(texto);
        FormataDt(texto);
        MascaraInscricao(texto);
        ValidaCPF(texto);
        ValidaCNPJ(texto);
        FormataCPF(texto);
        FormataCNPJ(texto);
        FormataCEP(texto);
        FormataFone(texto);
        // The class is written as 0-9 on purpose: the rule is ASCII digits only, whatever the
        // input holds.
        QVERIFY(!SoNumeros(texto).contains(QRegularExpression(u"[^0-9]"_qs)));
    }
}

QTEST_GUILESS_MAIN(TestMasks)
#include "test_masks.moc"
