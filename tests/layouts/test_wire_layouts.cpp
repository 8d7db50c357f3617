// Each wire layout: a record written and read back comes back unchanged, each malformed line is
// refused with its reason, and the bytes written are the ones spelt out here.
#include "exchange/answer_first_line.h"
#include "exchange/card_line.h"
#include "exchange/exchange_names.h"
#include "exchange/login_data_line.h"
#include "exchange/member_line.h"
#include "exchange/member_update_line.h"
#include "exchange/partner_line.h"
#include "exchange/request_header.h"
#include "exchange/text_file.h"

#include "layout_refusal.h"

#include <QtTest>

namespace {

// Builds a record from a list that follows the order of the written line after the operation: f[0]
// and f[1] are kind and document, f[2] to f[14] the thirteen personal fields, f[15] the password
// and f[16] the last field. The list must hold 17 entries, with "" for an empty one, because the
// indexes are not checked here.
MemberUpdateLine updateLine(MemberUpdateLine::Operation operation, const QStringList& f)
{
    // The inner braces fill the nested part with the thirteen personal fields, which the aggregate
    // takes first although kind and document come first on the line. The entries are all strings,
    // so a swapped index still compiles and shows only as a wrong line.
    return {{f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14]},
            operation,
            f[0],
            f[1],
            f[15],
            f[16]};
}

} // namespace

// Qt Test keeps table cells by metatype, so this lets addColumn and QFETCH carry a whole
// MemberUpdateLine. The macro has to stand outside the namespace above.
Q_DECLARE_METATYPE(MemberUpdateLine)

class TestWireLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before requestHeader and then runs that once per row. Each row departs
    // from the good 35-character line in one place, so the reason shows which check refused it.
    void requestHeader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short") << "0000080212345678901  2026122109100"
                               << "header line of 34 characters instead of 35";
        QTest::newRow("no 0000") << "0001080212345678901  20261221091000"
                                 << "header line does not begin with 0000";
        // The letter sits at index 6, inside the code, which covers 4 to 7.
        QTest::newRow("code") << "000008A212345678901  20261221091000"
                              << "transaction code is not 4 digits";
        QTest::newRow("client") << "000008021234567890X  20261221091000"
                                << "client identifier is not 11 digits";
        // The second blank, at index 20, is a 0 while the length stays 35, so the length check
        // cannot catch it.
        QTest::newRow("blanks") << "0000080212345678901 020261221091000"
                                << "no two blanks after the client identifier";
        QTest::newRow("stamp") << "0000080212345678901  2026122109100X"
                               << "time stamp is not 14 digits";
    }

    // The fixed record and its round trip are checked again on each row; only the last comparison
    // uses the row's line and reason.
    void requestHeader()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        const RequestHeader header{QStringLiteral("0802"), QStringLiteral("12345678901"),
                                   QStringLiteral("20261221091000")};
        // Four zeros, 4 digits of code, 11 of client, 2 blanks and 14 digits of time stamp make
        // the 35 characters.
        QCOMPARE(header.write(), QStringLiteral("0000080212345678901  20261221091000"));
        RequestHeader back;
        QString why;
        QVERIFY(RequestHeader::read(header.write(), &back, &why));
        QCOMPARE(back.write(), header.write());
        QCOMPARE(back.code, header.code);
        QCOMPARE(back.clientId, header.clientId);
        QCOMPARE(back.writtenAt, header.writtenAt);
        QCOMPARE(refusal<RequestHeader>(line), reason);
    }

    // The 14 digits of document, 8 characters of password and 1 flag make 23. The last two rows
    // have that length, so they get past the length check and reach the field they spoil.
    void loginDataLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short") << "00011144477735segredo1"
                               << "data line of 22 characters instead of 23";
        // The length must match exactly: the surplus here is only a blank and is still refused,
        // not trimmed away.
        QTest::newRow("long") << "00011144477735segredo1  "
                              << "data line of 24 characters instead of 23";
        QTest::newRow("document") << "0001114447773Xsegredo1*"
                                  << "document with non-digits";
        QTest::newRow("flag") << "00011144477735segredo1X"
                              << "photo flag is neither '*' nor blank";
    }

    void loginDataLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        // Written: document padded to 14, password trimmed and padded to 8, the photo flag.
        QCOMPARE((LoginDataLine{QStringLiteral("11144477735"), QStringLiteral(" abc "), true}.write()),
                 QStringLiteral("00011144477735abc     *"));
        // A password of nine characters loses its last one, and a photo that is not wanted is
        // written as a blank, which keeps the line at 23 characters.
        QCOMPARE((LoginDataLine{QStringLiteral("11144477735"), QStringLiteral("123456789"), false}.write()),
                 QStringLiteral("0001114447773512345678 "));
        // Both flag values are tried. The password "s e" keeps its inner blank because only the
        // ends are trimmed, and the 14-digit document needs no padding, so the fields can be
        // compared with the originals directly.
        for (const bool photo : {true, false}) {
            const LoginDataLine data{QStringLiteral("11222333000181"), QStringLiteral("s e"), photo};
            LoginDataLine back;
            QString why;
            QVERIFY(LoginDataLine::read(data.write(), &back, &why));
            QCOMPARE(back.document, data.document);
            QCOMPARE(back.password, data.password);
            QCOMPARE(back.wantsPhoto, photo);
        }
        QCOMPARE(refusal<LoginDataLine>(line), reason);
    }

    // Status takes 2 characters and the echoed document 14, hence the minimum of 16. The version
    // follows them and does not count towards the minimum.
    void answerFirstLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << ""
                               << "answer line 1 of 0 characters, fewer than the 16 of status and echo";
        QTest::newRow("short") << "00000111444777"
                               << "answer line 1 of 14 characters, fewer than the 16 of status and echo";
        // This line is long enough; the X at index 13 lies in the echo, which covers 2 to 15.
        QTest::newRow("echo") << "0000011144477X35010400"
                              << "echo of the document is not 14 digits";
    }

    void answerFirstLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        const AnswerFirstLine first{QStringLiteral("01"), QStringLiteral("11144477735"), QStringLiteral("010400")};
        QCOMPARE(first.write(), QStringLiteral("0100011144477735010400"));
        AnswerFirstLine back;
        QString why;
        QVERIFY(AnswerFirstLine::read(first.write(), &back, &why));
        QCOMPARE(back.write(), first.write());
        QCOMPARE(back.status, first.status);
        QCOMPARE(back.version, first.version);
        // The line holds 00011144477735 but the question is put with the 11-digit document, so
        // echoes has to allow for the zeros written in front. A difference in the last digit must
        // not match.
        QVERIFY(back.echoes(QStringLiteral("11144477735")));
        QVERIFY(!back.echoes(QStringLiteral("11144477736")));
        // Status 01 is not an acceptance, while the 00 read below is.
        QVERIFY(!back.accepted());
        // The version may be missing.
        QVERIFY(AnswerFirstLine::read(QStringLiteral("0000011144477735"), &back, &why));
        QVERIFY(back.accepted());
        // The record still held version 010400 from the earlier read, so this also shows that read
        // clears a version the line does not have.
        QCOMPARE(back.version, QString());
        QCOMPARE(refusal<AnswerFirstLine>(line), reason);
    }

    // Fields are separated by semicolons and have no fixed width, so it is the number of fields
    // that gets these rows refused.
    void memberLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        // Splitting an empty line gives one empty field, so the reason says 1 and not 0.
        QTest::newRow("empty") << ""
                               << "member line of 1 fields, fewer than 16";
        // Only the sixteenth field, ident, is lacking.
        QTest::newRow("15 fields")
            << "1;00011144477735;Maria;F;m@x;19800215;66010-000;PA;Belém;1501402;Campina;55;91;988887777;12A"
            << "member line of 15 fields, fewer than 16";
    }

    void memberLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        // The braces give the thirteen personal fields first, then kind, document and ident. The
        // line puts kind and document in front and ident last: 2 + 13 + 1 = 16 fields.
        const MemberLine member{{"Maria da Conceição", "Feminino", "m@x", "19800215", "66010-000", "PA", "Belém",
                                 "1501402", "Campina", "55", "91", "988887777", "12A"},
                                "1",
                                "00011144477735",
                                "12345"};
        // Values go out as they stand: the postal code keeps its dash and Feminino stays a whole
        // word, where the update line reduces them to 8 digits and one letter.
        QCOMPARE(member.write(),
                 QStringLiteral("1;00011144477735;Maria da Conceição;Feminino;m@x;19800215;66010-000;"
                                "PA;Belém;1501402;Campina;55;91;988887777;12A;12345"));
        MemberLine back;
        QString why;
        QVERIFY(MemberLine::read(member.write(), &back, &why));
        QCOMPARE(back.write(), member.write());
        // Fields are trimmed when read; fields after the sixteenth are not read.
        QVERIFY(MemberLine::read(QStringLiteral(" 1 ; 00011144477735 ;Maria;F;;;;;;;;;;;; 7 ;extra"), &back, &why));
        // Fields 5 to 15 of that line are empty and still count, so 7 is the sixteenth and lands
        // in ident. Empty fields are no ground for refusal.
        QCOMPARE(back.tipo, QStringLiteral("1"));
        QCOMPARE(back.document, QStringLiteral("00011144477735"));
        QCOMPARE(back.ident, QStringLiteral("7"));
        QCOMPARE(refusal<MemberLine>(line), reason);
    }

    // Pairs a record with the exact line it must produce, covering padding, cutting and replaced
    // characters. The line is spelt as one literal per field, which C++ joins into one string, so
    // a wrong width can be traced to its field.
    void memberUpdateLine_data()
    {
        QTest::addColumn<MemberUpdateLine>("record");
        // Widths in order: operation 1, kind 1, document 14, name 60, sex 1, e-mail 60, date of
        // birth 8, postal code 8, state 2, city 40, municipality code 7, district 30, country code
        // 2, area code with phone 11, then fields of 6, 8 (the password) and 20; together 279.
        // Changing a width moves the fields behind it, and with them the positions used in the
        // tests below.
        QTest::addColumn<QString>("line");
        using Op = MemberUpdateLine::Operation;
        // Registration: the postal code written with a dash goes as its 8 digits; area code and
        // a 9-digit number fill the 11 characters of the phone exactly.
        QTest::newRow("I, CEP with a dash")
            << updateLine(Op::Create,
                          {"1", "11144477735", "Maria da Conceição", "Feminino", "maria@example.org", "19800215",
                           "66010-000", "PA", "Belém", "1501402", "Campina", "55", "91", "987654321", "12A", "segredo1",
                           "CAMPANHA2026"})
            << QStringLiteral("I"
                              "1"
                              "00011144477735"
                              "Maria da Conceição                                          "
                              "F"
                              "maria@example.org                                           "
                              "19800215"
                              "66010000"
                              "PA"
                              "Belém                                   "
                              "1501402"
                              "Campina                       "
                              "55"
                              "91987654321"
                              "12A   "
                              "segredo1"
                              "CAMPANHA2026        ");
        // Profile change of a company: name, e-mail, city and district cut to their widths, the
        // initial postal code "0" as eight zeros, an 8-digit municipality code cut to its first 7.
        QTest::newRow("A, cuts and the initial CEP")
            << updateLine(Op::Change,
                          {"2", "11222333000181", "Associação Beneficente dos Moradores do Bairro da Campina Ltda",
                           "Não declarado", "contato.associacao.beneficente.moradores@campina-belem.org.br", "19750000",
                           "0", "PA", "São Sebastião da Boa Vista do Marajó Pará", "15014020",
                           "Cidade Velha e Campina de Nazaré", "55", "11", "912345678", "1234567", "abc", ""})
            << QStringLiteral("A"
                              "2"
                              "11222333000181"
                              "Associação Beneficente dos Moradores do Bairro da Campina Lt"
                              "N"
                              "contato.associacao.beneficente.moradores@campina-belem.org.b"
                              "19750000"
                              "00000000"
                              "PA"
                              "São Sebastião da Boa Vista do Marajó Par"
                              "1501402"
                              "Cidade Velha e Campina de Naza"
                              "55"
                              "11912345678"
                              "123456"
                              "abc     "
                              "                    ");
        // Password recovery with the record's earlier values: a short postal code filled with
        // zeros on the right, the initial municipality code, an e-mail with blanks around it, a
        // phone shorter than 11.
        QTest::newRow("S, short CEP") << updateLine(Op::SetPassword,
                                                    {"1", "52998224725", "", "Masculino", " joao@example.com ",
                                                     "19700000", "6601", "PA", "Belém", "00000000", "", "55", "91",
                                                     "98765432", "", "Ab3dE6gH", ""})
                                      << QStringLiteral("S"
                                                        "1"
                                                        "00052998224725"
                                                        "                                                            "
                                                        "M"
                                                        "joao@example.com                                            "
                                                        "19700000"
                                                        "66010000"
                                                        "PA"
                                                        "Belém                                   "
                                                        "0000000"
                                                        "                              "
                                                        "55"
                                                        "9198765432 "
                                                        "      "
                                                        "Ab3dE6gH"
                                                        "                    ");
        // A line break inside a text would split the request, and a character of two UTF-16 units
        // would come out as one byte: each stays one character.
        QTest::newRow("I, control characters and an emoji")
            << updateLine(Op::Create,
                          {"1", "11144477735", "Ana\r\nSilva \U0001F600", "F", "a@b", "19800215", "66010000", "PA",
                           "Belém", "1501402", "Campina", "55", "91", "987654321", "1", "x", ""})
            << QStringLiteral("I"
                              "1"
                              "00011144477735"
                              "Ana  Silva ?                                                "
                              "F"
                              "a@b                                                         "
                              "19800215"
                              "66010000"
                              "PA"
                              "Belém                                   "
                              "1501402"
                              "Campina                       "
                              "55"
                              "91987654321"
                              "1     "
                              "x       "
                              "                    ");
    }

    // Checks both directions for a row. Where writing cuts, pads or replaces text, the record
    // cannot come back as it was, so those fields are compared with the written line or a
    // shortened value, and the others with the record.
    void memberUpdateLine()
    {
        QFETCH(MemberUpdateLine, record);
        QFETCH(QString, line);
        const QString written = record.write();
        QCOMPARE(written, line);
        // Fields are found by position, so padding and cutting must bring these records to the
        // same length. This counts UTF-16 units; the next check counts bytes, where an encoding
        // with two bytes for the é of Belém would exceed the total. The 2 is what encode adds to a
        // single line.
        QCOMPARE(written.size(), MemberUpdateLine::Length);
        // One byte a character in the request file.
        QCOMPARE(TextFile::encode({written}).size(), MemberUpdateLine::Length + 2);

        MemberUpdateLine back;
        QString why;
        QVERIFY2(MemberUpdateLine::read(written, &back, &why), qPrintable(why));
        // Writing again must change nothing, since padding, cuts and replacements were settled in
        // the first line. This also covers fields not compared one by one below, such as name and
        // city.
        QCOMPARE(back.write(), written);
        QVERIFY(back.operation == record.operation);
        QCOMPARE(back.tipo, record.tipo);
        // The zeros in front stay: 11144477735 comes back as 00011144477735.
        QCOMPARE(back.document, written.mid(2, 14));
        // Only the first letter travels: Feminino comes back as F and Não declarado as N.
        QCOMPARE(back.sexo, record.sexo.left(1));
        QCOMPARE(back.nascimento, record.nascimento);
        // Compared with the line because the record may be spelt differently: 66010-000 and 6601
        // both come back as 66010000, and 0 as eight zeros.
        QCOMPARE(back.cep, written.mid(145, 8));
        // Seven digits survive: 15014020 comes back as 1501402.
        QCOMPARE(back.ibge, written.mid(195, 7));
        // Area code and number share 11 characters without a separator, so read has to split them
        // after the second and drop the padding: "9198765432 " gives 91 and 98765432.
        QCOMPARE(back.ddd, record.ddd);
        QCOMPARE(back.fone, record.fone);
        // Padding must not become part of the password: "abc" fills 8 characters on the line and
        // comes back as three.
        QCOMPARE(back.senha, record.senha);
        // Blanks are trimmed before the cut to 60, so they do not use up width. The company's
        // address of 61 characters loses its last letter.
        QCOMPARE(back.email, record.email.trimmed().left(60));
    }

    // The malformed lines come from one good line by a single change, so the expected reason can
    // only come from the part that was changed.
    void memberUpdateLineRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        // Written by the class itself, so it follows the layout if that changes. The positions
        // used below are plain numbers and have to be moved by hand.
        const QString good = updateLine(MemberUpdateLine::Operation::Create,
                                        {"1", "11144477735", "Maria", "F", "m@x", "19800215", "66010000", "PA", "Belém",
                                         "1501402", "Campina", "55", "91", "987654321", "12", "segredo1", ""})
                                 .write();
        // Overwrites as many characters as the text has, in a copy of the good line. The length
        // stays 279, so the check of the field itself is reached.
        const auto with = [&good](int position, const QString& text) {
            return QString(good).replace(position, text.size(), text);
        };
        QTest::newRow("short") << good.chopped(1) << "data line of 278 characters instead of 279";
        QTest::newRow("long") << good + QLatin1Char(' ') << "data line of 280 characters instead of 279";
        QTest::newRow("empty") << QString() << "data line of 0 characters instead of 279";
        QTest::newRow("operation") << with(0, "X") << "operation is neither I, A nor S";
        // The operation letter is matched by case: i is not taken for I.
        QTest::newRow("lower-case operation") << with(0, "i") << "operation is neither I, A nor S";
        QTest::newRow("kind") << with(1, "3") << "kind of document is neither 1 nor 2";
        // Index 15 is the last digit of the document, which covers 2 to 15.
        QTest::newRow("document") << with(15, "X") << "document is not 14 digits";
        // Index 141 is inside the date of birth, 137 to 144; a blank there counts as a non-digit.
        QTest::newRow("date of birth") << with(141, " ") << "date of birth is not 8 digits";
        QTest::newRow("postal code") << with(145, "-") << "postal code is not 8 digits";
        // Index 201 is the last digit of the municipality code, which begins at 195.
        QTest::newRow("municipality code") << with(201, "A") << "municipality code is not 7 digits";
        // Replaces both characters of the country code, 232 and 233: a one-digit number filled up
        // with a blank is refused.
        QTest::newRow("country code") << with(232, " 5") << "country code is not 2 digits";
    }

    void memberUpdateLineRefused()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        QCOMPARE(refusal<MemberUpdateLine>(line), reason);
    }

    // A card line has semicolons and fixed widths at once: document 14, member number 11, first
    // name 20. Both the number of fields and these widths are checked.
    void cardLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << ""
                               << "card line of 1 fields, fewer than 4";
        // The three fields have their right widths, so only the count can refuse the line.
        QTest::newRow("three fields") << "00011144477735;00000012345;Maria               "
                                      << "card line of 3 fields, fewer than 4";
        // Thirteen digits: write pads a short document with zeros, but read does not make up for a
        // missing one.
        QTest::newRow("document") << "0001114447773;00000012345;Maria               ;0;20261221;1010"
                                  << "document is not 14 digits";
        QTest::newRow("member number") << "00011144477735;12345;Maria               ;0;20261221;1010"
                                       << "member number of 5 characters instead of 11";
        QTest::newRow("first name") << "00011144477735;00000012345;Maria;0;20261221;1010"
                                    << "first name of 5 characters instead of 20";
    }

    void cardLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        // The fourth member holds status, date and time as one text with its semicolons. Four
        // members therefore give a line of six fields, while read asks for only four.
        const CardLine card{QStringLiteral("00011144477735"), QStringLiteral("00000012345"), QStringLiteral("Maria"),
                            QStringLiteral("0;20261221;1010")};
        QCOMPARE(card.write(), QStringLiteral("00011144477735;00000012345;Maria               ;0;20261221;1010"));
        CardLine back;
        QString why;
        QVERIFY(CardLine::read(card.write(), &back, &why));
        QCOMPARE(back.write(), card.write());
        // The 15 blanks that pad Maria to 20 must be gone after reading; comparing the two lines
        // alone would not show that.
        QCOMPARE(back.firstName, card.firstName);
        // These three are cut out of the joined text: 0;20261221;1010 gives 0, 20261221 and 1010.
        QCOMPARE(back.status(), QStringLiteral("0"));
        QCOMPARE(back.date(), QStringLiteral("20261221"));
        QCOMPARE(back.time(), QStringLiteral("1010"));
        // Written from a login: the document and member number padded, the first name cut to 20.
        QCOMPARE((CardLine{"11144477735", "12345", "Maximilianoaugustoferreira", "2;20261221;0930"}.write()),
                 QStringLiteral("00011144477735;00000012345;Maximilianoaugustofe;2;20261221;0930"));
        QCOMPARE(refusal<CardLine>(line), reason);
    }

    void partnerLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("reason");
        // The outcome goes through the table as int, a type Qt can already store in a column, so
        // the enumeration needs no metatype of its own.
        const int tooShort = int(PartnerLine::Reading::TooShort);
        const int unreadable = int(PartnerLine::Reading::Unreadable);
        // A line without the @ marker is a separate outcome from a broken partner line, and it
        // leaves the reason empty.
        QTest::newRow("member line") << "1;00011144477735;MARIA" << int(PartnerLine::Reading::NotAPartner) << "";
        QTest::newRow("marker only") << "@" << tooShort << "partner line of 1 fields, fewer than 9";
        QTest::newRow("no state") << "@;11222333000181;Padaria;5,0000;50,0000;Rua A;Centro;Belém" << tooShort
                                  << "partner line of 8 fields, fewer than 9";
        QTest::newRow("discount") << "@;11222333000181;Padaria;cinco;50,0000;Rua A;Centro;Belém;PA" << unreadable
                                  << "'cinco' não é um valor numérico válido.";
        // The discount 5 without decimals is accepted, so the message is about the next field, the
        // maximum.
        QTest::newRow("negative maximum") << "@;11222333000181;Padaria;5;-1;Rua A;Centro;Belém;PA" << unreadable
                                          << "'-1' não é um valor numérico válido.";
        // Amounts are kept in ten-thousandths. A fifth decimal does not fit and is refused, not
        // rounded.
        QTest::newRow("five decimals") << "@;11222333000181;Padaria;5,00001;1;Rua A;Centro;Belém;PA" << unreadable
                                       << "'5,00001' não é um valor numérico válido.";
    }

    void partnerLine()
    {
        QFETCH(QString, line);
        QFETCH(int, reading);
        QFETCH(QString, reason);
        const PartnerLine partner{QStringLiteral("11222333000181"),
                                  QStringLiteral("Padaria Pão Quente"),
                                  75000,
                                  12345000,
                                  QStringLiteral("Rua A, 10"),
                                  QStringLiteral("Centro"),
                                  QStringLiteral("Belém"),
                                  QStringLiteral("PA")};
        // The amounts are whole ten-thousandths, written with a comma and four decimals: 75000
        // gives 7,5000 and 12345000 gives 1234,5000.
        QCOMPARE(partner.write(),
                 QStringLiteral("@;11222333000181;Padaria Pão Quente;7,5000;1234,5000;Rua A, 10;Centro;Belém;PA"));
        // Blanks around the fields and fields after the ninth do not matter; a decimal point reads too.
        PartnerLine back;
        QString why;
        // The first field may have more after the @, as in @x. Here 7.5 is read as 75000 and
        // 1234,5 as 12345000, so writing the record again gives the full four decimals.
        QCOMPARE(PartnerLine::read(QStringLiteral("@x; 11222333000181 ; Padaria Pão Quente ;7.5; 1234,5 ; Rua A, 10 ;"
                                                  "Centro ; Belém; PA ;extra;"),
                                   &back, &why),
                 PartnerLine::Reading::Read);
        QCOMPARE(back.write(), partner.write());

        // Starts as a complete record, so a refused read that had already stored some fields would
        // show in the last comparison.
        PartnerLine untouched = partner;
        // The row with a member line expects an empty reason, so nothing from the read above may
        // remain.
        why.clear();
        QCOMPARE(int(PartnerLine::read(line, &untouched, &why)), reading);
        QCOMPARE(why, reason);
        QCOMPARE(untouched.write(), partner.write());
    }

    void exchangeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no ending") << "AB-CD-EF-01-2326122109100012"
                                   << "no .tmp, .ans, .rsp or .png ending";
        QTest::newRow("other ending") << "x.txt"
                                      << "no .tmp, .ans, .rsp or .png ending";
        QTest::newRow("ending only") << ".rsp"
                                     << "no base name before .rsp";
        // Ending and base name are both present; the folder part alone gets this refused.
        QTest::newRow("path") << "../x.rsp"
                              << "a path, not a file name";
    }

    void exchangeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The folders are spelt out here so that a change to them in ExchangeNames does not pass
        // unnoticed.
        QCOMPARE(ExchangeNames::Inbox, QStringLiteral("/prod2/zmftp/zminp"));
        QCOMPARE(ExchangeNames::Outbox, QStringLiteral("/prod2/zmftp/zmout"));
        QCOMPARE(ExchangeNames::Publication, QStringLiteral("/prod2/zmftp/azumlet"));
        const QString base = QStringLiteral("AB-CD-EF-01-23261221091000123");
        const QList<std::pair<ExchangeNames::Kind, QString>> kinds{{ExchangeNames::Kind::Upload, ".tmp"},
                                                                   {ExchangeNames::Kind::Request, ".ans"},
                                                                   {ExchangeNames::Kind::Answer, ".rsp"},
                                                                   {ExchangeNames::Kind::Photo, ".png"}};
        // Composing and reading a name must undo each other for the four kinds: the base with .rsp
        // gives back the same base and Answer.
        for (const auto& [kind, ending] : kinds) {
            QCOMPARE(ExchangeNames::of(base, kind), base + ending);
            ExchangeNames back;
            QString why;
            QVERIFY(ExchangeNames::read(base + ending, &back, &why));
            QCOMPARE(back.base, base);
            QVERIFY(back.kind == kind);
        }
        QCOMPARE(refusal<ExchangeNames>(name), reason);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to stay in
// this file because the class with Q_OBJECT is defined here and not in a header.
QTEST_GUILESS_MAIN(TestWireLayouts)
#include "test_wire_layouts.moc"
