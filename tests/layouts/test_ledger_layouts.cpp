// The statement, invoice and access-count layouts: the bytes written are the ones spelt out
// here, a record written and read comes back unchanged, and each malformed line gives its reason.
#include "exchange/access_count_line.h"
#include "exchange/invoice_data_line.h"
#include "exchange/invoice_transaction.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_request_line.h"
#include "exchange/statement_summary_line.h"

#include "layout_refusal.h"

#include <QtTest>

namespace {

// 17 characters long, so the 60-character e-mail field adds 43 blanks after it.
const QString kMaria = QStringLiteral("maria@example.org");

} // namespace

class TestLedgerLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's regional settings, which the statement summary is read with.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The fields lie at 0 first day, 8 last day, 16 document, 30 e-mail, 90 country code, 92 area
    // code, 94 phone, 103 reserved document and 117 reserved code, 122 characters in all. The
    // refusal rows further down count on these positions.
    void statementRequestBytes_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("line");
        // The times of day are dropped; only the calendar days travel.
        QTest::newRow("a year, a CPF") << QDateTime(QDate(2022, 3, 20), QTime(23, 59, 59))
                                       << QDateTime(QDate(2023, 3, 20), QTime(0, 0, 1)) << "11144477735" << kMaria
                                       << "91"
                                       << "988887777"
                                       << "2022032020230320"
                                          "00011144477735"
                                          "maria@example.org                                           "
                                          "55"
                                          "91"
                                          "988887777"
                                          "00000000000000"
                                          "00000";
        // The address has 55 + 12 = 67 characters, so the cut to 60 ends in "@exam". The first day
        // is later than the last one here, and the line is still written and read: the layout does
        // not compare the two days.
        QTest::newRow("long e-mail cut to 60, no phone")
            << QDateTime(QDate(2024, 3, 2), QTime(10, 0)) << QDateTime(QDate(2024, 3, 1), QTime(10, 0))
            << "11222333000181" << QString(55, QLatin1Char('a')) + QStringLiteral("@example.org") << ""
            << ""
            << "2024030220240301"
               "11222333000181"
               "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@exam"
               "55"
               "00"
               "000000000"
               "00000000000000"
               "00000";
        // A null QTime with a valid date becomes midnight, so date() still gives the day. Area
        // code "9" becomes "09", and the seven-digit phone gets two zeros in front.
        QTest::newRow("no e-mail: 60 blanks; short phone padded")
            << QDateTime(QDate(2023, 3, 2), QTime()) << QDateTime(QDate(2024, 3, 1), QTime()) << "11144477735"
            << ""
            << "9"
            << "8888777"
            << "2023030220240301"
               "00011144477735"
               "                                                            "
               "55"
               "09"
               "008888777"
               "00000000000000"
               "00000";
    }

    // Writes the record, compares it with the spelt-out line, then reads that line and writes it
    // again. The second write catches a reader that loses or shifts a field.
    void statementRequestBytes()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(QString, document);
        QFETCH(QString, email);
        QFETCH(QString, ddd);
        QFETCH(QString, fone);
        QFETCH(QString, line);
        const StatementRequestLine data{first.date(), last.date(), document, email, ddd, fone};
        QCOMPARE(data.write(), line);
        // Ties the Length constant to the literal in the table, so the two cannot drift apart.
        QCOMPARE(line.size(), StatementRequestLine::Length);
        StatementRequestLine back;
        QString why;
        QVERIFY2(StatementRequestLine::read(line, &back, &why), qPrintable(why));
        QCOMPARE(back.write(), line);
        QCOMPARE(back.firstDay, first.date());
        QCOMPARE(back.lastDay, last.date());
        // Padding is not undone on reading: an 11-digit document comes back with its three leading
        // zeros.
        QCOMPARE(back.document, document.rightJustified(14, QLatin1Char('0')));
        // The raw values are passed, neither padded nor cut, so sameContact has to bring them to
        // field form itself. The 67-character address must match the 60 characters that were kept.
        QVERIFY(back.sameContact(email, ddd, fone));
        // The extra letter goes in front because a cut field keeps its beginning; added at the end
        // of the long address it would be lost and the contact would still match.
        QVERIFY(!back.sameContact(QStringLiteral("x") + email, ddd, fone));
        // Letter case does not count in the e-mail comparison.
        QVERIFY(back.sameContact(email.toUpper(), ddd, fone));
        QVERIFY(!back.sameContact(email, ddd, QStringLiteral("1") + fone));
    }

    void statementRequestRefusals_data()
    {
        // The sound line comes from write(), whose bytes statementRequestBytes checks. Each row
        // below damages a single field, so the reason is clear whatever order the reader checks
        // them in.
        const QString good =
            StatementRequestLine{QDate(2022, 3, 20), QDate(2023, 3, 20), "11144477735", kMaria, "91", "988887777"}
                .write();
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short") << good.chopped(1) << "data line of 121 characters instead of 122";
        // QString::replace changes the string in place, hence the copy of the constant. Position 4
        // holds the month, and 13 keeps the field all digits while making it no date.
        QTest::newRow("first day") << QString(good).replace(4, 2, "13") << "first day is not a date yyyyMMdd";
        QTest::newRow("last day") << QString(good).replace(8, 1, "x") << "last day is not a date yyyyMMdd";
        QTest::newRow("document") << QString(good).replace(20, 1, "-") << "document with non-digits";
        QTest::newRow("country") << QString(good).replace(90, 2, "54") << "country calling code is not 55";
        QTest::newRow("area code") << QString(good).replace(92, 1, " ") << "area code is not 2 digits";
        // Position 100 falls within the phone, which covers 94 to 102.
        QTest::newRow("phone") << QString(good).replace(100, 1, "a") << "phone number is not 9 digits";
        QTest::newRow("reserved document")
            << QString(good).replace(110, 1, " ") << "reserved document is not 14 digits";
        // Position 121 is the last character, which shows that the check reaches the end of the
        // reserved code.
        QTest::newRow("reserved code") << QString(good).replace(121, 1, "x") << "reserved code is not 5 digits";
    }

    void statementRequestRefusals()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        QCOMPARE(refusal<StatementRequestLine>(line), reason);
    }

    // The fields lie at 0 document, 14 emitter, 28 series, 31 number, 40 emission, 54 discount and
    // 65 value, 76 characters in all. Both amounts travel as whole cents in 11 digits, so 2.5 is
    // written as 00000000250.
    void invoiceBytes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDateTime>("emitted");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("line");
        const QDateTime march20(QDate(2023, 3, 20), QTime(14, 5, 9));
        QTest::newRow("typed invoice") << ChaveNFeDigitada("12.345.678/0001-95", "1", "123") << march20 << 2.5 << 100.0
                                       << "00011144477735"
                                          "12345678000195"
                                          "001"
                                          "000000123"
                                          "20230320140509"
                                          "00000000250"
                                          "00000010000";
        // 19.999 is 1999.9 cents and becomes 2000; cutting off the fraction would give 1999.
        QTest::newRow("three decimals round to the cent")
            << ChaveNFeDigitada("12345678000195", "12", "7") << march20 << 0.0 << 19.999
            << "00011144477735"
               "12345678000195"
               "012"
               "000000007"
               "20230320140509"
               "00000000000"
               "00000002000";
        // The short CNPJ is padded to 14 digits by the key, while the number keeps its first nine
        // digits and loses "01".
        QTest::newRow("1.234,56 and a number of 11 cut to 9")
            << ChaveNFeDigitada("123", "001", "12345678901") << QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0))
            << 1234.56 << 1234.56
            << "00011144477735"
               "00000000000123"
               "001"
               "123456789"
               "20241231000000"
               "00000123456"
               "00000123456";
        // The emitter is taken from position 6 of the key, the series from 22 and the number from
        // 25. The six digits in front, the two at 20 and the last ten are not carried into the
        // line.
        QTest::newRow("a real access key") << "35230312345678000195650010000001231000001230" << march20 << 0.1 << 0.3
                                           << "00011144477735"
                                              "12345678000195"
                                              "001"
                                              "000000123"
                                              "20230320140509"
                                              "00000000010"
                                              "00000000030";
    }

    void invoiceBytes()
    {
        QFETCH(QString, key);
        QFETCH(QDateTime, emitted);
        QFETCH(double, discount);
        QFETCH(double, value);
        QFETCH(QString, line);
        // The fields are picked from the key by position, so a key of another length would put
        // wrong digits into the line.
        QCOMPARE(key.size(), 44);
        const InvoiceDataLine data = InvoiceDataLine::fromAccessKey("11144477735", key, emitted, discount, value);
        QCOMPARE(data.write(), line);
        QCOMPARE(line.size(), InvoiceDataLine::Length);
        InvoiceDataLine back;
        QString why;
        QVERIFY2(InvoiceDataLine::read(line, &back, &why), qPrintable(why));
        QCOMPARE(back.write(), line);
        QCOMPARE(back.emittedAt, emitted);
        // Amounts are compared as whole cents, which are exact, and not as the doubles they came
        // from.
        QCOMPARE(back.discountCents, data.discountCents);
        QCOMPARE(back.valueCents, data.valueCents);
    }

    void typedAccessKey()
    {
        // Punctuation in the CNPJ is dropped before padding. The parts that cannot be typed are
        // zeros: 6 + 14 + 2 + 3 + 9 + 10 = 44 digits.
        QCOMPARE(ChaveNFeDigitada("12.345.678/0001-95", "1", "123"),
                 QStringLiteral("000000"
                                "12345678000195"
                                "00"
                                "001"
                                "000000123"
                                "0000000000"));
        QCOMPARE(ChaveNFeDigitada("", "", ""), QString(44, QLatin1Char('0')));
        // All three inputs are too long here, with 18, 4 and 11 digits. Each must be cut to its
        // own width, or the parts behind it would shift and the key would exceed 44.
        QCOMPARE(ChaveNFeDigitada("123456789012345678", "1234", "12345678901").size(), 44);
    }

    void invoiceRefusals_data()
    {
        // The same bytes as the "typed invoice" row, spelt out, so these refusals do not depend on
        // write().
        const QString good = QStringLiteral("00011144477735"
                                            "12345678000195"
                                            "001"
                                            "000000123"
                                            "20230320140509"
                                            "00000000250"
                                            "00000010000");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("long") << good + "0"
                              << "data line of 77 characters instead of 76";
        QTest::newRow("document") << QString(good).replace(0, 1, " ") << "document with non-digits";
        QTest::newRow("emitter") << QString(good).replace(15, 1, "x") << "emitter CNPJ is not 14 digits";
        QTest::newRow("series blank") << QString(good).replace(28, 1, " ") << "series or number is not digits";
        // A tab inside the number is refused like a letter; it is not taken as padding.
        QTest::newRow("number control") << QString(good).replace(35, 1, "\t") << "series or number is not digits";
        // Month 02 and day 30 give 30 February: all digits, but no such day, so the reader must
        // check the calendar and not just the characters.
        QTest::newRow("emission") << QString(good).replace(44, 2, "02").replace(46, 2, "30")
                                  << "emission is not a date and time yyyyMMddHHmmss";
        // The amount fields have no room for a sign, so a minus in the first position is simply a
        // non-digit.
        QTest::newRow("negative discount") << QString(good).replace(54, 1, "-") << "discount is not 11 digits";
        QTest::newRow("value") << QString(good).replace(75, 1, ",") << "value is not 11 digits";
    }

    void invoiceRefusals()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        QCOMPARE(refusal<InvoiceDataLine>(line), reason);
    }

    // The line is 14 digits of document followed by 17 characters of machine identifier, 31 in
    // all.
    void accessCount_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("line");
        QTest::newRow("adapter") << "0A-1B-2C-3D-4E-5F"
                                 << "00011144477735"
                                    "0A-1B-2C-3D-4E-5F";
        // Blanks stand for a missing identifier and must be read back as an empty string, not as
        // 17 blanks.
        QTest::newRow("no adapter: 17 blanks") << ""
                                               << "00011144477735"
                                                  "                 ";
    }

    void accessCount()
    {
        QFETCH(QString, machine);
        QFETCH(QString, line);
        // The extra parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        QCOMPARE((AccessCountLine{"11144477735", machine}.write()), line);
        AccessCountLine back;
        QString why;
        QVERIFY(AccessCountLine::read(line, &back, &why));
        QCOMPARE(back.document, QStringLiteral("00011144477735"));
        QCOMPARE(back.machine, machine);
        QCOMPARE(refusal<AccessCountLine>(line.chopped(1)), QStringLiteral("data line of 30 characters instead of 31"));
        QCOMPARE(refusal<AccessCountLine>(QString(line).replace(3, 1, "a")),
                 QStringLiteral("document with non-digits"));
        // Position 20 lies in the identifier, which starts at 14. Blanks are allowed there, but a
        // line feed is not.
        QCOMPARE(refusal<AccessCountLine>(QString(line).replace(20, 1, "\n")),
                 QStringLiteral("machine identifier with control characters"));
    }

    // The amounts follow "R" in the order that statementSummary lists them. Reasons about a single
    // field number the amounts from 1, without the "R", whereas the reasons about too few fields
    // count it: "R" and five amounts make 6.
    void statementSummary_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<QString>("reason");
        QTest::newRow("written") << "R;150000;500;300;-2550;1200" << QList<qint64>{150000, 500, 300, -2550, 1200} << "";
        // A bad field does not stop the reading: it becomes 0, the amounts after it are kept, and
        // read() returns false with the reason.
        QTest::newRow("letters read as 0")
            << "R;150000;abc;300;-2550;1200" << QList<qint64>{150000, 0, 300, -2550, 1200}
            << "summary field 2 is not a number";
        // Decimal numbers in the Brazilian form: "," before the decimals, "." between thousands,
        // rounded to whole cents, half away from zero.
        QTest::newRow("decimal comma") << "R;150050,0;10,0;0,4;-2550,0;1200,49"
                                       << QList<qint64>{150050, 10, 0, -2550, 1200} << "";
        QTest::newRow("halves away from zero")
            << "R;12,5;-12,5;0,5;-0,5;2,51" << QList<qint64>{13, -13, 1, -1, 3} << "";
        // 1.234.567,89 becomes 1234568 and 12.345,5 becomes 12346. The dots only group digits, so
        // 1.500 is fifteen hundred and not one and a half.
        QTest::newRow("thousands dots") << "R;1.500;1.234.567,89;-2.550;12.345,5;0"
                                        << QList<qint64>{1500, 1234568, -2550, 12346, 0} << "";
        QTest::newRow("blanks around") << "R; 150000 ;500 ; 300;-2550 ;1200"
                                       << QList<qint64>{150000, 500, 300, -2550, 1200} << "";
        // Three fields are wrong here, yet the reason names just the first of them. In 150050.0 a
        // single digit follows the dot, so it cannot mark thousands.
        QTest::newRow("a point where no thousands end reads as 0")
            << "R;150050.0;12.34;1.5,0;0;0" << QList<qint64>{0, 0, 0, 0, 0} << "summary field 1 is not a number";
        QTest::newRow("two commas read as 0")
            << "R;100;1,2,3;0;0;0" << QList<qint64>{100, 0, 0, 0, 0} << "summary field 2 is not a number";
        // These are forms that common number parsers accept. They must give 0, since 1e300 does
        // not fit a qint64 and the other two have no integer value.
        QTest::newRow("beyond any statement reads as 0")
            << "R;1e300;inf;nan;0;0" << QList<qint64>{0, 0, 0, 0, 0} << "summary field 1 is not a number";
        QTest::newRow("empty field reads as 0")
            << "R;100;;300;0;0" << QList<qint64>{100, 0, 300, 0, 0} << "summary field 2 is not a number";
        // The two amounts present are kept and the three absent ones are 0. The count of 3
        // includes the "R".
        QTest::newRow("missing fields read as 0")
            << "R;100;200" << QList<qint64>{100, 200, 0, 0, 0} << "summary line of 3 fields, fewer than 6";
        // Splitting an empty string still yields one empty field, hence "1 fields".
        QTest::newRow("empty") << "" << QList<qint64>{0, 0, 0, 0, 0} << "summary line of 1 fields, fewer than 6";
    }

    void statementSummary()
    {
        QFETCH(QString, line);
        QFETCH(QList<qint64>, amounts);
        QFETCH(QString, reason);
        StatementSummaryLine summary;
        QString why;
        // A row with an empty reason expects success. The amounts are compared below in either
        // case, because the reader fills the record even when it returns false.
        QCOMPARE(StatementSummaryLine::read(line, &summary, &why), reason.isEmpty());
        QCOMPARE(why, reason);
        QCOMPARE(
            (QList<qint64>{summary.creditos, summary.bonus, summary.utilizacoes, summary.saldo, summary.descontos}),
            amounts);
        // Only this row is spelt as write() spells it; others hold blanks, dots or fractions that
        // do not survive, such as 12,5, which is stored as 13.
        if (QTest::currentDataTag() == QLatin1String("written"))
            QCOMPARE(summary.write(), line);
        // What the back office writes is read back unchanged.
        QCOMPARE(StatementSummaryLine::read(summary.write(), &summary, &why), true);
        // After rounding, the amounts are whole, so a second pass must leave them as they were,
        // also for rows that were refused at first.
        QCOMPARE(
            (QList<qint64>{summary.creditos, summary.bonus, summary.utilizacoes, summary.saldo, summary.descontos}),
            amounts);
    }

    // A line is "*", one character that is ignored, the flag, then the text. "* 120/03/2023" is
    // therefore flag "1" followed by the date 20/03/2023, not a number 120.
    void statementDetail_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("text");
        QTest::newRow("credit") << "* 120/03/2023 Nota Padaria Pão Quente              5,00" << true
                                << "20/03/2023 Nota Padaria Pão Quente              5,00";
        QTest::newRow("use") << "* 001/03/2024 Utilização de um desconto mu -1.234.567,89" << false
                             << "01/03/2024 Utilização de um desconto mu -1.234.567,89";
        // The "x" in the ignored position does no harm, and a flag other than "1" means not
        // highlighted.
        QTest::newRow("other flag") << "*x2abc" << false << "abc";
        QTest::newRow("only *") << "*" << false << "";
        // The "1" stands in the ignored position and the flag is missing, so the line is not
        // highlighted. Short lines are read, not refused.
        QTest::newRow("two characters") << "*1" << false << "";
    }

    void statementDetail()
    {
        QFETCH(QString, line);
        QFETCH(bool, highlighted);
        QFETCH(QString, text);
        StatementDetailLine detail;
        QString why;
        QVERIFY(StatementDetailLine::read(line, &detail, &why));
        QCOMPARE(detail.highlighted, highlighted);
        QCOMPARE(detail.text, text);
        // Goes the other way, from record to line and back. The line itself is not compared, since
        // the ignored character need not be the one in the table.
        const StatementDetailLine written{highlighted, text};
        QVERIFY(StatementDetailLine::read(written.write(), &detail, &why));
        QCOMPARE(detail.highlighted, highlighted);
        QCOMPARE(detail.text, text);
    }

    void statementDetailColumns()
    {
        // Amounts are given in cents: 500 is shown as 5,00. Blanks after the description keep the
        // amount to the right.
        QCOMPARE(StatementDetailLine::columns(QDate(2023, 3, 20), "Nota Padaria Pão Quente", 500),
                 QStringLiteral("20/03/2023 Nota Padaria Pão Quente              5,00"));
        // The description is cut to 28 characters, ending in "mu", so a long text cannot push the
        // amount out of place.
        QCOMPARE(StatementDetailLine::columns(QDate(2024, 3, 1), "Utilização de um desconto muito longo", -123456789),
                 QStringLiteral("01/03/2024 Utilização de um desconto mu -1.234.567,89"));
        QCOMPARE(StatementDetailLine::amount(0), QStringLiteral("0,00"));
        // The whole part of -5 cents is 0, and an integer 0 has no sign, so the minus has to be
        // handled apart from the division by 100.
        QCOMPARE(StatementDetailLine::amount(-5), QStringLiteral("-0,05"));
        QCOMPARE(StatementDetailLine::amount(100000), QStringLiteral("1.000,00"));
        QCOMPARE(refusal<StatementDetailLine>(" 1x"), QStringLiteral("not a detail line: it does not begin with *"));
        // An empty line is refused for want of the "*", while a lone "*" is read as an empty
        // detail in the table above.
        QCOMPARE(refusal<StatementDetailLine>(""), QStringLiteral("not a detail line: it does not begin with *"));
    }
};

QTEST_GUILESS_MAIN(TestLedgerLayouts)
#include "test_ledger_layouts.moc"
