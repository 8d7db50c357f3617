// How the console's pages show stored values: documents, days and postal codes as the member's
// program writes them, and a value that is not what its column holds exactly as it stands.

#include "backoffice/console/page_parts.h"

#include <QtTest>

#include <functional>

using Shown = std::function<QString(const QString&)>;
// Lets a function travel as a test column, so that one test body serves several formatters.
Q_DECLARE_METATYPE(Shown)

class TestConsolePageParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedValues_data()
    {
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The second argument picks the kind of member: 1 shows a person's CPF, 2 a company's
        // CNPJ.
        const Shown person = [](const QString& s) { return PageParts::memberDocument(s, 1); };
        const Shown company = [](const QString& s) { return PageParts::memberDocument(s, 2); };
        const Shown partner = PageParts::companyDocument;
        const Shown day = PageParts::storedDay;
        const Shown cep = PageParts::cep;

        // The three padding zeros are dropped and the other eleven digits punctuated.
        QTest::newRow("CPF as stored, padded") << person << "00011144477735"
                                               << "111.444.777-35";
        QTest::newRow("CPF of 11 digits") << person << "11144477735"
                                          << "111.444.777-35";
        // Fourteen digits again, but the first three are 120, not 000; dropping them would hide
        // part of what is stored, so the value stands as it is.
        QTest::newRow("CPF padded with other digits") << person << "12011144477735"
                                                      << "12011144477735";
        QTest::newRow("CPF cut short") << person << "1114447773"
                                       << "1114447773";
        QTest::newRow("CPF empty") << person << ""
                                   << "";
        QTest::newRow("CNPJ of a member") << company << "11222333000181"
                                          << "11.222.333/0001-81";
        // The same digits as in the first row, now for a company: the kind of member decides the
        // form, not the leading zeros.
        QTest::newRow("CNPJ with leading zeros") << company << "00011144477735"
                                                 << "00.011.144/4777-35";
        QTest::newRow("CNPJ with a letter") << company << "1122233300018x"
                                            << "1122233300018x";
        QTest::newRow("partner") << partner << "11222333000181"
                                 << "11.222.333/0001-81";
        // A partner is shown as a company, so eleven digits are not tried as a CPF.
        QTest::newRow("partner of 11 digits") << partner << "11144477735"
                                              << "11144477735";

        QTest::newRow("day") << day << "19850412"
                             << "12/04/1985";
        QTest::newRow("leap day") << day << "20240229"
                                  << "29/02/2024";
        // 2023 has no 29 February: eight digits are not enough, the date must exist too.
        QTest::newRow("day that does not exist") << day << "20230229"
                                                 << "20230229";
        QTest::newRow("month 13") << day << "19851304"
                                  << "19851304";
        QTest::newRow("day cut short") << day << "1985041"
                                       << "1985041";
        QTest::newRow("day with separators") << day << "1985-04-12"
                                             << "1985-04-12";
        // Eight characters, like a true day, so a check of the length alone would let the sign
        // through.
        QTest::newRow("day with a sign") << day << "+1985041"
                                         << "+1985041";
        QTest::newRow("day empty") << day << ""
                                   << "";

        // The eight digits are split into groups of 2, 3 and 3.
        QTest::newRow("postal code") << cep << "66010000"
                                     << "66.010-000";
        QTest::newRow("postal code cut short") << cep << "6601000"
                                               << "6601000";
        QTest::newRow("postal code already shown") << cep << "66010-000"
                                                   << "66010-000";
        // Eight characters that Unicode counts as digits, yet just ASCII 0 to 9 may be punctuated.
        QTest::newRow("postal code with Arabic-Indic digits")
            << cep << QStringLiteral("٦٦٠١٠٠٠٠") << QStringLiteral("٦٦٠١٠٠٠٠");
        QTest::newRow("postal code empty") << cep << ""
                                           << "";
    }

    // Compares the whole string, so a value that does not fit its column must come back unchanged,
    // and an empty one empty.
    void storedValues()
    {
        QFETCH(Shown, shown);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(shown(stored), expected);
    }
};

QTEST_GUILESS_MAIN(TestConsolePageParts)
#include "test_console_page_parts.moc"
