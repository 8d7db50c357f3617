/*
 * Checks small text helpers: removing points, finding a piece of text, cutting out what stands
 * between two markers, padding on the left, and slicing dates and times. Positions count from 1,
 * and 0 means not found, so results must be tested before they are used as offsets. PosicaoTexto
 * and TextoEntre work together: one finds a label, the other cuts the value that follows it. The
 * search minds case while the markers do not, within ASCII. Tables fix the edge cases, and a
 * seeded random loop checks the rules that must hold for any input.
 */
#include "rules/text_utils.h"

#include <QRandomGenerator>
#include <QTest>

class TestTextUtils : public QObject
{
    Q_OBJECT
private slots:
    void tiraPontos_data();
    void tiraPontos();
    void posicaoTexto_data();
    void posicaoTexto();
    void textoEntre_data();
    void textoEntre();
    void textoEntreAposRotulo();
    void completaEsquerda_data();
    void completaEsquerda();
    void dataEHora_data();
    void dataEHora();
    void nenhumaEntradaQuebra();
};

void TestTextUtils::tiraPontos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // Points go everywhere and blanks only at the ends; the comma stays, so the decimal part is
    // still marked.
    QTest::newRow("milhares e brancos") << " 1.234.567,89 "
                                        << "1234567,89";
    QTest::newRow("controles e tabulacao") << "\t1.0\r\n"
                                           << "10";
    QTest::newRow("so pontos") << "..."
                               << "";
    QTest::newRow("branco interno fica") << "1 2.3"
                                         << "1 23";
}

void TestTextUtils::tiraPontos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(TiraPontos(texto), esperado);
}

void TestTextUtils::posicaoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("pedaco");
    QTest::addColumn<qsizetype>("inicio");
    QTest::addColumn<qsizetype>("esperado");
    // The start is itself a candidate, and the result counts from the beginning of the text, not
    // from the start. The explicit qsizetype is needed because a plain int would not match the
    // column's type.
    QTest::newRow("segunda ocorrencia") << "abcabc"
                                        << "bc" << qsizetype(3) << qsizetype(5);
    QTest::newRow("primeira ocorrencia") << "abcabc"
                                         << "bc" << qsizetype(1) << qsizetype(2);
    QTest::newRow("no inicio") << "abcabc"
                               << "ab" << qsizetype(1) << qsizetype(1);
    // The search stops before the last character, so a one-letter piece there is not found. Longer
    // pieces that end there are, as "bc" at position 5 of "abcabc" shows.
    QTest::newRow("ultima posicao nunca tentada") << "abc"
                                                  << "c" << qsizetype(1) << qsizetype(0);
    QTest::newRow("caixa conta") << "abcABC"
                                 << "BC" << qsizetype(1) << qsizetype(5);
    QTest::newRow("ausente") << "abcabc"
                             << "x" << qsizetype(1) << qsizetype(0);
    QTest::newRow("maior que o resto") << "abcabc"
                                       << "bcd" << qsizetype(4) << qsizetype(0);
    QTest::newRow("inicio no fim") << "abcabc"
                                   << "b" << qsizetype(6) << qsizetype(0);
    QTest::newRow("inicio alem do fim") << "abcabc"
                                        << "b" << qsizetype(60) << qsizetype(0);
    // An empty piece matches at the first position tried, so the start comes back unchanged.
    QTest::newRow("pedaco vazio") << "abc"
                                  << "" << qsizetype(2) << qsizetype(2);
    // Position 3 is the last one of "abc" and is not tried, so even an empty piece gives 0.
    QTest::newRow("pedaco vazio no fim") << "abc"
                                         << "" << qsizetype(3) << qsizetype(0);
    QTest::newRow("texto vazio") << ""
                                 << "" << qsizetype(1) << qsizetype(0);
    // A start below 1 counts as 1.
    QTest::newRow("inicio zero") << "abcabc"
                                 << "ab" << qsizetype(0) << qsizetype(1);
    QTest::newRow("inicio negativo") << "abcabc"
                                     << "bc" << qsizetype(-9) << qsizetype(2);
}

void TestTextUtils::posicaoTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, pedaco);
    QFETCH(qsizetype, inicio);
    QFETCH(qsizetype, esperado);
    QCOMPARE(PosicaoTexto(texto, pedaco, inicio), esperado);
}

void TestTextUtils::textoEntre_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("marcaInicio");
    QTest::addColumn<QString>("marcaFim");
    QTest::addColumn<qsizetype>("inicio");
    QTest::addColumn<qsizetype>("fim");
    QTest::addColumn<QString>("esperado");
    // The start is where the value may begin, and the marker is looked for just before it.
    // Position 6 is the blank, with ":" at 5, so the value begins there and keeps its blank.
    QTest::newRow("apos o rotulo") << "CNPJ: 12</td>"
                                   << ":"
                                   << "</td>" << qsizetype(6) << qsizetype(0) << " 12";
    // Markers match in either case, so tags in capitals end the value too. PosicaoTexto, in
    // contrast, minds case.
    QTest::newRow("marca fim maiuscula") << "CNPJ: 12</TD>"
                                         << ":"
                                         << "</td>" << qsizetype(6) << qsizetype(0) << " 12";
    QTest::newRow("marca inicio em outra caixa") << "xNOME=Ana;x"
                                                 << "nome="
                                                 << ";" << qsizetype(1) << qsizetype(0) << "Ana";
    // Case is ignored only for ASCII letters: É and é stay different, so the start marker is not
    // found.
    QTest::newRow("so ASCII sem caixa") << QString::fromUtf8("É:a;x") << QString::fromUtf8("é:") << ";" << qsizetype(1)
                                        << qsizetype(0) << "";
    // Without an end marker the result is empty, not the rest of the text.
    QTest::newRow("marca fim nunca segue") << "CNPJ: 12"
                                           << ":"
                                           << "</td>" << qsizetype(6) << qsizetype(0) << "";
    QTest::newRow("sem marca inicio") << "CNPJ 12</td>"
                                      << ":"
                                      << "</td>" << qsizetype(1) << qsizetype(0) << "";
    QTest::newRow("primeira marca fim") << "a:1;2;"
                                        << ":"
                                        << ";" << qsizetype(1) << qsizetype(0) << "1";
    // The end marker must begin at least one position after the start marker.
    QTest::newRow("marca fim colada a marca inicio") << "a:;b;x"
                                                     << ":"
                                                     << ";" << qsizetype(1) << qsizetype(0) << ";b";
    // A limit of 0 means none. With 4 the search ends before the ";" at position 5, so nothing is
    // cut.
    QTest::newRow("fim corta a busca") << "a:12;"
                                       << ":"
                                       << ";" << qsizetype(1) << qsizetype(4) << "";
    QTest::newRow("fim deixa a marca") << "a:12;x"
                                       << ":"
                                       << ";" << qsizetype(1) << qsizetype(6) << "12";
    // As in PosicaoTexto, the last position is not tried: a one-character end marker that closes
    // the text is missed.
    QTest::newRow("marca fim na ultima posicao") << "a:12;"
                                                 << ":"
                                                 << ";" << qsizetype(1) << qsizetype(0) << "";
    // The first start marker wins, and later ones belong to the value.
    QTest::newRow("inicio antes da marca") << "x:y:z;x"
                                           << ":"
                                           << ";" << qsizetype(1) << qsizetype(0) << "y:z";
    // Before position 1 the start marker is read from position 1, so a marker that opens the text matches there.
    QTest::newRow("marca no comeco") << "ab12;x"
                                     << "ab"
                                     << ";" << qsizetype(1) << qsizetype(0) << "ab12";
    QTest::newRow("texto vazio") << ""
                                 << ":"
                                 << ";" << qsizetype(1) << qsizetype(0) << "";
    QTest::newRow("inicio negativo") << "a:1;2"
                                     << ":"
                                     << ";" << qsizetype(-3) << qsizetype(0) << "1";
}

void TestTextUtils::textoEntre()
{
    QFETCH(QString, texto);
    QFETCH(QString, marcaInicio);
    QFETCH(QString, marcaFim);
    QFETCH(qsizetype, inicio);
    QFETCH(qsizetype, fim);
    QFETCH(QString, esperado);
    QCOMPARE(TextoEntre(texto, marcaInicio, marcaFim, inicio, fim), esperado);
}

void TestTextUtils::textoEntreAposRotulo()
{
    // How callers cut a value out of a page: find the label, start after it, its last character as marker.
    const QString pagina = u"<td>Nome: Ana</td><td>CNPJ: 11.222.333/0001-81</td>"_qs;
    const QString rotulo = u"CNPJ:"_qs;
    // The label starts at 23, so the cut starts at 28, just after the colon at 27. Starting there
    // also skips the colon after "Nome", which would give " Ana".
    const qsizetype p = PosicaoTexto(pagina, rotulo, 1);
    // Without this check a missing label, position 0, would go on as a start of 5 and cut some
    // other value.
    QVERIFY(p > 0);
    QCOMPARE(TextoEntre(pagina, u":"_qs, u"</td>"_qs, p + rotulo.size()), u" 11.222.333/0001-81"_qs);
}

void TestTextUtils::completaEsquerda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qsizetype>("largura");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("preenche") << "123" << qsizetype(5) << "00123";
    // Text that is too long loses its end, not its beginning, so the result always has the asked
    // width.
    QTest::newRow("corta") << "123456" << qsizetype(4) << "1234";
    QTest::newRow("exato") << "123" << qsizetype(3) << "123";
    QTest::newRow("nao apara") << " 12" << qsizetype(4) << "0 12";
    QTest::newRow("vazio") << "" << qsizetype(3) << "000";
    // A width of zero or less gives an empty text.
    QTest::newRow("largura zero") << "123" << qsizetype(0) << "";
    QTest::newRow("largura negativa") << "123" << qsizetype(-2) << "";
}

void TestTextUtils::completaEsquerda()
{
    QFETCH(QString, texto);
    QFETCH(qsizetype, largura);
    QFETCH(QString, esperado);
    QCOMPARE(CompletaEsquerda(texto, largura, u'0'), esperado);
}

void TestTextUtils::dataEHora_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("hora");
    // Both read by position: year from characters 1 to 4, month 5 and 6, day 7 and 8, and for the
    // time the first four. The same input goes to both, so the year 2023 also shows as 20:23.
    QTest::newRow("completa") << "20230322"
                              << "22/03/2023"
                              << "20:23";
    // Nothing is checked: four digits fill only the year, and the empty day and month leave their
    // slashes.
    QTest::newRow("hora") << "0930"
                          << "//0930"
                          << "09:30";
    QTest::newRow("curta") << "202"
                           << "//202"
                           << "20:2";
    QTest::newRow("vazia") << ""
                           << "//"
                           << ":";
    QTest::newRow("longa") << "2023032299"
                           << "22/03/2023"
                           << "20:23";
}

void TestTextUtils::dataEHora()
{
    QFETCH(QString, entrada);
    QFETCH(QString, data);
    QFETCH(QString, hora);
    QCOMPARE(FormataData(entrada), data);
    QCOMPARE(FormataHora(entrada), hora);
}

void TestTextUtils::nenhumaEntradaQuebra()
{
    QRandomGenerator gerador(11);
    // Few different characters, so that markers of up to three of them do turn up in the text and
    // the successful paths run as well.
    const QString alfabeto = u":;<>/tdTD  a"_qs;
    auto texto = [&](int maximo) {
        QString t;
        const int n = int(gerador.bounded(maximo + 1));
        for (int i = 0; i < n; ++i)
            t += gerador.bounded(5) == 0 ? QChar(char16_t(gerador.bounded(0x10000)))
                                         : alfabeto.at(gerador.bounded(int(alfabeto.size())));
        return t;
    };
    for (int rodada = 0; rodada < 3000; ++rodada) {
        const QString t = texto(30);
        const QString a = texto(3), b = texto(3);
        // Values from -5 to 39 reach below position 1 and past the longest text of 30 characters.
        const qsizetype i = gerador.bounded(-5, 40), f = gerador.bounded(-5, 40);
        const qsizetype p = PosicaoTexto(t, a, i);
        // A hit lies at or after the start, raised to 1 if lower, and before the last position.
        // The text there must be the piece; p - 1 turns the position into Qt's index from 0.
        QVERIFY(p == 0 || (p >= qMax<qsizetype>(i, 1) && p < t.size() && t.mid(p - 1, a.size()) == a));
        const QString entre = TextoEntre(t, a, b, i, f);
        // The value must be one unbroken stretch of the text with its case unchanged, although
        // markers ignore case.
        QVERIFY(entre.isEmpty() || t.contains(entre));
        QVERIFY(CompletaEsquerda(t, f, u'0').size() == qMax<qsizetype>(f, 0));
        TiraPontos(t);
        FormataData(t);
        FormataHora(t);
    }
}

QTEST_GUILESS_MAIN(TestTextUtils)
#include "test_text_utils.moc"
