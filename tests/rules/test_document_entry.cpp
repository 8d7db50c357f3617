// The document-number entry's rules: its display form on leaving it and the check before sending.
#include "rules/document_entry.h"

#include <QTest>

// Registers the enum with Qt's meta-type system, so that it can be a table column: addColumn and
// QFETCH both need the type known.
Q_DECLARE_METATYPE(DocumentKind)

class TestDocumentEntry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot whose name ends in _data only fills the
    // table for its partner, which then runs once per row.
    void onExit_data();
    void onExit();
    void check_data();
    void check();
};

void TestDocumentEntry::onExit_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CPF digits") << DocumentKind::Cpf << "11144477735"
                                << "111.444.777-35";
    QTest::newRow("CPF already formatted") << DocumentKind::Cpf << "111.444.777-35"
                                           << "111.444.777-35";
    // The digits are cut at fixed places, 3, 3, 3 and 2, and the separators are written even
    // around empty groups: 1114 gives 111, 4 and two empty groups.
    QTest::newRow("CPF, part of it") << DocumentKind::Cpf << "1114"
                                     << "111.4.-";
    QTest::newRow("CNPJ digits") << DocumentKind::Cnpj << "11222333000181"
                                 << "11.222.333/0001-81";
    QTest::newRow("CNPJ with other separators") << DocumentKind::Cnpj << "11 222 333 0001 81"
                                                << "11.222.333/0001-81";
    // Without a digit the text is left alone. FormataCPF on an empty string gives "..-", which
    // would otherwise replace what was typed.
    QTest::newRow("no digits stays") << DocumentKind::Cpf << "abc"
                                     << "abc";
    QTest::newRow("empty stays") << DocumentKind::Cnpj << ""
                                 << "";
}

void TestDocumentEntry::onExit()
{
    QFETCH(DocumentKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(documentOnExit(kind, typed), shown);
}

void TestDocumentEntry::check_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<QString>("digits");
    QTest::newRow("valid CPF") << DocumentKind::Cpf << "111.444.777-35" << true << ""
                               << "111.444.777-35"
                               << "11144477735";
    // The check digits of 111444777 are 35, so 36 fails on the second one. A refused CPF also
    // loses its separators in entryText.
    QTest::newRow("CPF, wrong check digit: digits only")
        << DocumentKind::Cpf << "111.444.777-36" << false << "CPF inválido..."
        << "11144477736"
        << "11144477736";
    QTest::newRow("CPF, repeated digits") << DocumentKind::Cpf << "111.111.111-11" << false << "CPF inválido..."
                                          << "11111111111"
                                          << "11111111111";
    QTest::newRow("CPF, empty") << DocumentKind::Cpf << "" << false << "CPF inválido..."
                                << ""
                                << "";
    QTest::newRow("valid CNPJ") << DocumentKind::Cnpj << "11.222.333/0001-81" << true << ""
                                << "11.222.333/0001-81"
                                << "11222333000181";
    // Unlike a refused CPF, a refused CNPJ keeps its separators in entryText. The digits field is
    // filled in both cases.
    QTest::newRow("CNPJ, wrong check digit: entry as typed")
        << DocumentKind::Cnpj << "11.222.333/0001-82" << false << "CNPJ inválido..."
        << "11.222.333/0001-82"
        << "11222333000182";
    // The kind chosen decides the rule, not the length typed: these 11 digits pass as a CPF but
    // fail as a CNPJ, which needs 14.
    QTest::newRow("a CPF is no CNPJ") << DocumentKind::Cnpj << "111.444.777-35" << false << "CNPJ inválido..."
                                      << "111.444.777-35"
                                      << "11144477735";
}

void TestDocumentEntry::check()
{
    QFETCH(DocumentKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(QString, entryText);
    QFETCH(QString, digits);
    const DocumentCheck c = checkDocument(kind, typed);
    QCOMPARE(c.valid, valid);
    QCOMPARE(c.message, message);
    QCOMPARE(c.entryText, entryText);
    QCOMPARE(c.digits, digits);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDocumentEntry)
#include "test_document_entry.moc"
