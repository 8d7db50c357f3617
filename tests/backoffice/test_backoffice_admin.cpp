// The admin command line: validation of what the association types, and publication.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

// Runs the admin commands and judges them by exit code and printed text: 0 for success, 2 for a
// command line that is refused, 1 for a well-formed command that fails on what is stored or on a
// file. Qt Test calls each slot ending in _data first, then runs the slot of the same name once
// per row. Tests that need a member store or a folder create a TestSite inside the test function,
// so rows share no members and can run in any order. The tables mostly start from one valid
// argument list and spoil a single thing, which ties the expected message to that one rule.
class TestBackOfficeAdmin : public QObject
{
    Q_OBJECT

    // Every required option of "member add" but the document.
    static QStringList requiredOptions()
    {
        // Names and values must alternate, because callers remove an option together with the
        // entry after it. The values have to pass together: the area code 11 and the nine digits
        // of the phone make the 11 digits of a mobile number.
        return {QStringLiteral("--password"),   QStringLiteral("abc"),      QStringLiteral("--name"),
                QStringLiteral("Ana"),          QStringLiteral("--email"),  QStringLiteral("a@b.com"),
                QStringLiteral("--nascimento"), QStringLiteral("19800215"), QStringLiteral("--cep"),
                QStringLiteral("01310-100"),    QStringLiteral("--ddd"),    QStringLiteral("11"),
                QStringLiteral("--fone"),       QStringLiteral("987654321")};
    }

private slots:
    // Each row holds the complete arguments of one "member add" and a piece of the message it must
    // produce. The piece names the broken rule, so a refusal for some other reason fails the row.
    void memberAddRefusesBadValues_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList base = requiredOptions();
        // An extra option comes after the base list and may repeat one of its names, as a second
        // --password does. Such rows count on the later value being the one that is checked.
        const auto with = [&base](const QString& document, const QStringList& extra) {
            return QStringList{QStringLiteral("--cpfcnpj"), document} + base + extra;
        };
        // The required options of a CPF without the one named.
        const auto without = [&base](const QString& option) {
            // The document goes in front, so the index found below applies to the whole list. For
            // --email that is 6, after three pairs, and entries 6 and 7 are removed. The option
            // must be one of the required ones, otherwise indexOf gives -1 and there is no pair to
            // remove.
            QStringList arguments = QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("11144477735")} + base;
            const qsizetype at = arguments.indexOf(option);
            arguments.remove(at, 2);
            return arguments;
        };
        // The valid number ends in 35. The second check digit comes from the weighted sum 204 of
        // the first ten digits: 204 mod 11 is 6, and 11 - 6 gives 5, so a final 6 is wrong.
        QTest::newRow("CPF check digits")
            << with(QStringLiteral("11144477736"), {}) << QStringLiteral("not a valid CPF");
        // Here the valid ending is 81. The weighted sum for the last digit is 120, 120 mod 11 is
        // 10, and 11 - 10 gives 1, not 2.
        QTest::newRow("CNPJ check digits")
            << with(QStringLiteral("11222333000182"), {}) << QStringLiteral("not a valid CNPJ");
        // Twelve digits lie between the two accepted lengths, so neither check-digit rule applies
        // and the message has to name both lengths.
        QTest::newRow("12 digits") << with(QStringLiteral("111444777351"), {})
                                   << QStringLiteral("11 digits (CPF) or 14");
        // The same CPF is valid without its punctuation. The document is not tidied up, whereas
        // the postal code of the base list is accepted with its hyphen.
        QTest::newRow("formatted document")
            << with(QStringLiteral("111.444.777-35"), {}) << QStringLiteral("digits only");
        // Nine characters are one more than the longest password allowed.
        QTest::newRow("password of 9") << with(QStringLiteral("11144477735"),
                                               {QStringLiteral("--password"), QStringLiteral("123456789")})
                                       << QStringLiteral("1 to 8 characters");
        // Three characters are within the length limit, so only the leading blank can cause the
        // refusal.
        QTest::newRow("password with blanks")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--password"), QStringLiteral(" ab")})
            << QStringLiteral("blanks");
        QTest::newRow("tipo does not fit")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--tipo"), QStringLiteral("2")})
            << QStringLiteral("does not fit");
        QTest::newRow("semicolon in name")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--name"), QStringLiteral("A;B")})
            << QStringLiteral("';'");
        // The ü exists in Windows-1252; the snowman, U+2603, is the character that has no place
        // there.
        QTest::newRow("not Windows-1252")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--cidade"), QStringLiteral("Zürich ☃")})
            << QStringLiteral("Windows-1252");
        // Eight digits in the right layout, but February has no 30th day: the value must be a real
        // date, not just digits.
        QTest::newRow("impossible birth date")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--nascimento"), QStringLiteral("20230230")})
            << QStringLiteral("YYYYMMDD");
        // The same record check as registrations and profile changes.
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        // The first two have impossible months, 13 and 99, while tomorrow is a real date that lies
        // in the future. It is computed at run time, so the row stays valid whenever the tests
        // run. addRow is used because the row name is formatted from the value.
        for (const QString& day : {QStringLiteral("19901340"), QStringLiteral("99999999"), tomorrow})
            QTest::addRow("birth date %s", qPrintable(day))
                << with(QStringLiteral("11144477735"), {QStringLiteral("--nascimento"), day})
                << QStringLiteral("not after today");
        QTest::newRow("sex X") << with(QStringLiteral("11144477735"), {QStringLiteral("--sexo"), QStringLiteral("X")})
                               << QStringLiteral("--sexo must be N, F or M");
        // These are the five byte values that Windows-1252 leaves unassigned. The expected message
        // is the one about control characters, not the one about the encoding. The cast gives the
        // %04X format the unsigned argument it needs, and the first row is named U+0081.
        for (const char16_t c : {u'\u0081', u'\u008d', u'\u008f', u'\u0090', u'\u009d'})
            QTest::addRow("U+%04X in the name", unsigned(c))
                << with(QStringLiteral("11144477735"), {QStringLiteral("--name"), QStringLiteral("Ana") + QChar(c)})
                << QStringLiteral("--name must not contain control characters");
        // U+0085 is a control character, although the byte 0x85 stands for an ellipsis in
        // Windows-1252. The option in the message shows that the rule covers more fields than the
        // name.
        QTest::newRow("C1 in the district")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--bairro"), QStringLiteral("Centro\u0085")})
            << QStringLiteral("--bairro must not contain control characters");
        QTest::newRow("lower-case state")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--uf"), QStringLiteral("sp")})
            << QStringLiteral("two capital letters");
        // The value is also too short for a phone number, but the row wants the message about the
        // letter.
        QTest::newRow("letters in phone")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--fone"), QStringLiteral("98x")})
            << QStringLiteral("digits only");
        QTest::newRow("missing e-mail") << without(QStringLiteral("--email")) << QStringLiteral("--email is required");
        QTest::newRow("e-mail without @")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--email"), QStringLiteral("ana.example.org")})
            << QStringLiteral("--email must be an e-mail address");
        // What the member's own changes and password requests need, and what their fields carry.
        QTest::newRow("missing birth date")
            << without(QStringLiteral("--nascimento")) << QStringLiteral("--nascimento is required");
        QTest::newRow("missing postal code") << without(QStringLiteral("--cep")) << QStringLiteral("--cep is required");
        QTest::newRow("missing area code") << without(QStringLiteral("--ddd")) << QStringLiteral("--ddd is required");
        QTest::newRow("missing phone") << without(QStringLiteral("--fone")) << QStringLiteral("--fone is required");
        // 52 letters and the 9 characters of "@b.com.br" make 61, one over the limit. The message
        // must state both the actual length and the limit.
        QTest::newRow("e-mail of 61")
            << with(QStringLiteral("11144477735"),
                    {QStringLiteral("--email"), QString(52, QLatin1Char('a')) + QStringLiteral("@b.com.br")})
            << QStringLiteral("--email has 61 characters: the member's requests carry at most 60");
        // This row and the next two go over their field's limit by exactly one character, which
        // pins the limits at 60, 40 and 6.
        QTest::newRow("name of 61") << with(QStringLiteral("11144477735"),
                                            {QStringLiteral("--name"), QString(61, QLatin1Char('A'))})
                                    << QStringLiteral("--name is longer than 60");
        QTest::newRow("city of 41") << with(QStringLiteral("11144477735"),
                                            {QStringLiteral("--cidade"), QString(41, QLatin1Char('B'))})
                                    << QStringLiteral("--cidade is longer than 40");
        QTest::newRow("house number of 7")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--numero"), QStringLiteral("1234567")})
            << QStringLiteral("--numero is longer than 6");
        QTest::newRow("postal code of 7 digits")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--cep"), QStringLiteral("6601000")})
            << QStringLiteral("8 digits of a postal code");
        // The row name counts the area code: 2 digits from the base list and 8 from here make 10,
        // one short of a mobile number.
        QTest::newRow("phone of 10 digits")
            << with(QStringLiteral("11144477735"), {QStringLiteral("--fone"), QStringLiteral("98888777")})
            << QStringLiteral("11 digits of a mobile phone");
        // Together with the nine-digit phone this also makes 12 digits, but the message expected
        // is the one about the width of the area code.
        QTest::newRow("area code of 3") << with(QStringLiteral("11144477735"),
                                                {QStringLiteral("--ddd"), QStringLiteral("091")})
                                        << QStringLiteral("--ddd is longer than 2");
    }

    // Exit code 2 marks the arguments as refused, unlike the 1 that a duplicate gives. The output
    // is searched for the message rather than compared, so the surrounding text may change, and it
    // is printed when the search fails.
    void memberAddRefusesBadValues()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestSite site;
        QString output;
        QCOMPARE(site.admin({QStringLiteral("member"), QStringLiteral("add")}, arguments, &output), 2);
        QVERIFY2(output.contains(message), qPrintable(output));
        // Nothing was stored: the same document can be added afterwards.
        QVERIFY(site.addMember(QStringLiteral("11144477735"), QStringLiteral("abc"), QStringLiteral("Ana")));
    }

    // An empty "given" stands for leaving --sexo out, which must store a word of its own instead
    // of an empty value. The last row shows that the full word is accepted as well as the letter.
    void memberAddStoresTheSexAsItsWord_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << QString() << QStringLiteral("Não declarado");
        QTest::newRow("F") << QStringLiteral("F") << QStringLiteral("Feminino");
        QTest::newRow("M") << QStringLiteral("M") << QStringLiteral("Masculino");
        QTest::newRow("word") << QStringLiteral("Feminino") << QStringLiteral("Feminino");
    }

    void memberAddStoresTheSexAsItsWord()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        TestSite site;
        QStringList arguments =
            QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("11144477735")} + requiredOptions();
        // Leaving the option out is a different case from passing it with an empty value; the
        // "none" row tests the first.
        if (!given.isEmpty())
            arguments << QStringLiteral("--sexo") << given;
        QCOMPARE(site.admin({QStringLiteral("member"), QStringLiteral("add")}, arguments), 0);
        QString shown;
        QCOMPARE(site.admin({QStringLiteral("member"), QStringLiteral("show")},
                            {QStringLiteral("--cpfcnpj"), QStringLiteral("11144477735")}, &shown),
                 0);
        // The value is read back through "member show". The line break in the searched text makes
        // the match end with the word, so a longer value that merely starts with it would not
        // pass.
        QVERIFY2(shown.contains(QStringLiteral("sexo: %1\n").arg(stored)), qPrintable(shown));
    }

    // Checks the three things that must be unique: a member's document, a member's ident and a
    // partner's document. Every refused command is valid in itself, which is why it ends with 1
    // and not 2.
    void duplicatesAreRefused()
    {
        TestSite site;
        QVERIFY(site.addMember(QStringLiteral("11144477735"), QStringLiteral("abc"), QStringLiteral("Ana")));
        QString output;
        // Name, password and e-mail differ from the stored member, so the document is the only
        // thing the two have in common.
        QCOMPARE(
            site.admin({QStringLiteral("member"), QStringLiteral("add")},
                       requiredOptions()
                           + QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("11144477735"),
                                         QStringLiteral("--password"), QStringLiteral("x"), QStringLiteral("--name"),
                                         QStringLiteral("B"), QStringLiteral("--email"), QStringLiteral("b@c.d")},
                       &output),
            1);
        QVERIFY2(output.contains(QLatin1String("exists already")), qPrintable(output));
        // Now the document is new and valid, and only the ident collides. The row relies on the
        // first member of a fresh store having received ident 1.
        QCOMPARE(site.admin({QStringLiteral("member"), QStringLiteral("add")},
                            requiredOptions()
                                + QStringList{QStringLiteral("--cpfcnpj"), QStringLiteral("52998224725"),
                                              QStringLiteral("--password"), QStringLiteral("x"),
                                              QStringLiteral("--name"), QStringLiteral("B"), QStringLiteral("--email"),
                                              QStringLiteral("b@c.d"), QStringLiteral("--ident"), QStringLiteral("1")},
                            &output),
                 1);
        QVERIFY2(output.contains(QLatin1String("is taken")), qPrintable(output));
        // The first call must succeed, otherwise the refusal of the identical second call would
        // prove nothing about duplicates.
        QVERIFY(site.addPartner(QStringLiteral("11222333000181"), QStringLiteral("Loja"), QStringLiteral("5"),
                                QStringLiteral("10")));
        QVERIFY(!site.addPartner(QStringLiteral("11222333000181"), QStringLiteral("Loja"), QStringLiteral("5"),
                                 QStringLiteral("10")));
    }

    // Each row spoils one of the two numbers and keeps the other valid. 5.12345 is within the
    // range of a percentage, so it can only fail for its number of decimals.
    void partnerAddRefusesBadNumbers_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("maxValue");
        QTest::newRow("percent over 100") << QStringLiteral("100.5") << QStringLiteral("10");
        QTest::newRow("five decimals") << QStringLiteral("5.12345") << QStringLiteral("10");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("10");
        QTest::newRow("thousands separator") << QStringLiteral("5") << QStringLiteral("1.500,00");
        QTest::newRow("not a number") << QStringLiteral("cinco") << QStringLiteral("10");
    }

    void partnerAddRefusesBadNumbers()
    {
        QFETCH(QString, percent);
        QFETCH(QString, maxValue);
        TestSite site;
        QString output;
        QCOMPARE(site.admin({QStringLiteral("partner"), QStringLiteral("add")},
                            {QStringLiteral("--cpfcnpj"), QStringLiteral("11222333000181"), QStringLiteral("--nome"),
                             QStringLiteral("Loja"), QStringLiteral("--percentual"), percent,
                             QStringLiteral("--valormax"), maxValue},
                            &output),
                 2);
        // The table does not say which number is the bad one, so naming either option is enough.
        QVERIFY2(output.contains(QLatin1String("--percentual")) || output.contains(QLatin1String("--valormax")),
                 qPrintable(output));
    }

    void photoSet()
    {
        TestSite site;
        QVERIFY(site.addMember(QStringLiteral("11144477735"), QStringLiteral("abc"), QStringLiteral("Ana")));
        // The data is the eight-byte PNG signature followed by text that is no image. It is
        // accepted, so a photo is recognised here by how it starts and need not be a complete
        // picture.
        QVERIFY(site.setPhoto(QStringLiteral("11144477735"), QByteArray("\x89PNG\r\n\x1a\nrest")));
        QVERIFY(!site.setPhoto(QStringLiteral("11144477735"), QByteArray("GIF89a not a png")));
        // No member with this (valid) document.
        QVERIFY(!site.setPhoto(QStringLiteral("52998224725"), QByteArray("\x89PNG\r\n\x1a\nrest")));
    }

    // Publishes two files and compares folder listing and contents with the sources, then tries a
    // file that does not exist.
    void publishCopiesFilesWhole()
    {
        TestSite site;
        // The first text is in Windows-1252, the second in UTF-8 with a byte order mark, so any
        // conversion on the way would alter at least one. The "e" after \xf5 is written as \x65
        // because a plain e would be read as a further hex digit of the escape.
        const QByteArray texts[] = {QByteArray("Informa\xe7\xf5\x65s gerais\r\nlinha 2\r\n"),
                                    QByteArray("\xef\xbb\xbfPol\xc3\xadtica\r\n")};
        const QString names[] = {QStringLiteral("infotv.txt"), QStringLiteral("infopriv.txt")};
        QStringList arguments{QStringLiteral("publish"), QStringLiteral("--root"), site.root()};
        // Each QFile goes out of scope at the end of its pass, which flushes and closes it. The
        // contents are therefore complete on disk before the command reads them.
        for (int i = 0; i < 2; ++i) {
            QFile file(site.filePath(names[i]));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(texts[i]);
            arguments << file.fileName();
        }
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(arguments);
        QCOMPARE(result.exitCode, 0);
        const QDir publication(site.root() + QStringLiteral("/prod2/zmftp/azumlet"));
        // entryList sorts by name, and "infopriv.txt" comes before "infotv.txt", hence the swapped
        // order. Hidden files are listed too, so a leftover temporary file with a leading dot
        // would fail the comparison.
        QCOMPARE(publication.entryList(QDir::Files | QDir::Hidden), (QStringList{names[1], names[0]}));
        for (int i = 0; i < 2; ++i) {
            QFile file(publication.filePath(names[i]));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), texts[i]);
        }
        // The command line is well formed and only the file is missing, so the exit code is 1, and
        // the message must name the file.
        const BackOfficeProcess::Result missing =
            BackOfficeProcess::runAdmin({QStringLiteral("publish"), QStringLiteral("--root"), site.root(),
                                         site.filePath(QStringLiteral("none.txt"))});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.output.contains(QLatin1String("none.txt")), qPrintable(missing.output));
    }

    // The rows hold the whole command line, command words included. Asking for help is a success
    // with code 0, while giving no command at all is an error with code 2.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("member add");
        QTest::newRow("command help") << QStringList{QStringLiteral("serve"), QStringLiteral("--help")} << 0
                                      << QStringLiteral("--database URL");
        QTest::newRow("nothing") << QStringList{} << 2 << QStringLiteral("usage:");
        // "member" is a known first word, so this shows that the second word is checked as well.
        QTest::newRow("unknown command") << QStringList{QStringLiteral("member"), QStringLiteral("delete")} << 2
                                         << QStringLiteral("unknown command");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("serve"), QStringLiteral("--rot"),
                                                       QStringLiteral("x")}
                                        << 2 << QStringLiteral("Unknown option");
        QTest::newRow("missing root") << QStringList{QStringLiteral("serve"), QStringLiteral("--database"),
                                                     QStringLiteral("sqlite:x")}
                                      << 2 << QStringLiteral("--root is required");
        // The root is given, so the URL's unsupported scheme is the only thing left to complain
        // about.
        QTest::newRow("bad database URL")
            << QStringList{QStringLiteral("serve"), QStringLiteral("--root"), QStringLiteral("x"),
                           QStringLiteral("--database"), QStringLiteral("mysql://h/db")}
            << 2 << QStringLiteral("unknown database URL");
        // "1.4" has three characters where the message asks for six.
        QTest::newRow("bad version") << QStringList{QStringLiteral("serve"),    QStringLiteral("--root"),
                                                    QStringLiteral("x"),        QStringLiteral("--database"),
                                                    QStringLiteral("sqlite:x"), QStringLiteral("--version"),
                                                    QStringLiteral("1.4")}
                                     << 2 << QStringLiteral("6 printable");
        // Looking a member up applies the same check-digit rule as adding one, so a mistyped
        // document is reported as such and not as an unknown member.
        QTest::newRow("member show, bad document")
            << QStringList{QStringLiteral("member"),   QStringLiteral("show"),      QStringLiteral("--database"),
                           QStringLiteral("sqlite:x"), QStringLiteral("--cpfcnpj"), QStringLiteral("11144477736")}
            << 2 << QStringLiteral("not a valid CPF");
        QTest::newRow("publish nothing") << QStringList{QStringLiteral("publish"), QStringLiteral("--root"),
                                                        QStringLiteral("x")}
                                         << 2 << QStringLiteral("at least one file");
    }

    // Calls runAdmin without a site, so that a row can leave out options such as --root or the
    // command itself.
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_GUILESS_MAIN(TestBackOfficeAdmin)
#include "test_backoffice_admin.moc"
