// Member update (0801) against a real back office: registrations, profile changes and password
// settings, their refusals byte for byte, the hourly limit of password settings, and requests
// seen again.
#include "backoffice_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDate>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Op = MemberUpdateLine::Operation;

// Given to the back office as --version at its start and expected in every answer line, so both
// sides must use this one constant.
const QString Version = QStringLiteral("010599");
// Members made by the site: e-mail socio@example.com, phone (11) 987654321.
const QString Member = QStringLiteral("11144477735");
// The password settings and the lock each have a member of their own, because their counts stay in
// the database and would disturb tests that use Member.
const QString ResetMember = QStringLiteral("39053344705");
const QString LockMember = QStringLiteral("12345678062");
// Not members.
const QString Fresh = QStringLiteral("52998224725");
// Must stay unregistered: the refusal tests check that no such member appears, and the last test
// needs a document without one.
const QString Stranger = QStringLiteral("22233344405");

QByteArray answerLine(const QByteArray& status, const QString& document)
{
    // Status, document padded to 14 digits, version: "00" for 52998224725 gives
    // "0000052998224725010599" and a line end.
    return status + document.rightJustified(14, QLatin1Char('0')).toLatin1() + Version.toLatin1() + "\r\n";
}

QByteArray refusal(const QByteArray& status, const QString& document, const QByteArray& message)
{
    // A refusal is the same first line with the message as a second line.
    return answerLine(status, document) + message + "\r\n";
}

// The messages are Latin-1 bytes, compared as they are. A \x escape takes in every hex digit after
// it, so the letter that follows one must not be 0-9 or a-f.
const QByteArray WrongCredentials = "CPF/CNPJ ou senha inv\xe1lidos.";
const QByteArray Locked = "Acesso bloqueado por excesso de tentativas. Tente novamente em 15 minutos.";
const QByteArray Mismatch = "Email ou telefone n\xe3o conferem com o cadastro.";
const QByteArray Limit = "Limite de trocas de senha atingido. Tente novamente em 1 hora.";

// A registration as the screens send it.
MemberUpdateLine registration(const QString& document, const QString& password)
{
    // The postal code keeps its hyphen here on purpose of the check: "66015-120" is expected back
    // as 66015120 in the stored record.
    return {{"Ana Beatriz Souza", "Feminino", "ana@example.org", "19900312", "66015-120", "PA", "Belém", "1501402",
             "Nazaré", "55", "91", "988776655", "120"},
            Op::Create,
            "1",
            document,
            password,
            "PROMO10"};
}

// Takes the line by value, so the rows that start from one shared registration do not see each
// other's changes.
MemberUpdateLine withChange(MemberUpdateLine line, const std::function<void(MemberUpdateLine&)>& change)
{
    change(line);
    return line;
}

// What a password setting sends: the document, the e-mail and phone typed, the new password.
MemberUpdateLine reset(const QString& document, const QString& email, const QString& ddd, const QString& fone,
                       const QString& password)
{
    // The name is empty, which a registration would be refused for; the setting is still expected
    // to succeed, so these other fields must not be checked for it.
    return {{"", "Masculino", email, "19700000", "0", "PA", "Belém", "00000000", "", "55", ddd, fone, ""},
            Op::SetPassword,
            "1",
            document,
            password,
            ""};
}

} // namespace

// Lets the type be a column of test data and be fetched again; the macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(MemberUpdateLine)

class TestBackOfficeMemberUpdate : public QObject
{
    Q_OBJECT

private:
    // Puts one request and returns the raw bytes of its answer, or nothing when the request could
    // not be written. The default name is made anew at each call; a test that repeats a request
    // passes its own.
    QByteArray send(const QStringList& request, const QString& base = BackOfficeRequests::newBaseName())
    {
        if (!BackOfficeRequests::put(m_site->root(), base, request))
            return QByteArray();
        const QByteArray answer = BackOfficeRequests::waitForAnswer(m_site->root(), base);
        // With the old answer gone, a second send under the same name waits for a new one instead
        // of reading the first again.
        QFile::remove(BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + base + QStringLiteral(".rsp"));
        return answer;
    }
    QByteArray update(const MemberUpdateLine& line) { return send(BackOfficeRequests::memberUpdate(line)); }
    // Just the two status digits of a login: the tests expect "00" for the right password, "01"
    // for a wrong one and "02" while locked.
    QByteArray loginStatus(const QString& document, const QString& password)
    {
        return send(BackOfficeRequests::login(document, password, false)).left(2);
    }
    // "member show" of the document; empty when it fails.
    QString show(const QString& document)
    {
        QString output;
        return m_site->admin({QStringLiteral("member"), QStringLiteral("show")},
                             {QStringLiteral("--cpfcnpj"), document}, &output)
                == 0
            ? output
            : QString();
    }

    // One site and one back office serve all tests here, so records, passwords and counts carry
    // over from one to the next. The process is declared after the site and is therefore destroyed
    // before it.
    std::unique_ptr<BackOfficeSite> m_site;
    std::unique_ptr<BackOfficeProcess> m_backOffice;

private slots:
    void initTestCase()
    {
        m_site = std::make_unique<BackOfficeSite>();
        // The order of these three matters: Member is expected to have number 1, and the next
        // registration number 4.
        QVERIFY(m_site->addMember(Member, QStringLiteral("segredo1"), QStringLiteral("José Conceição")));
        QVERIFY(m_site->addMember(ResetMember, QStringLiteral("antiga"), QStringLiteral("Rui Prado")));
        QVERIFY(m_site->addMember(LockMember, QStringLiteral("certa"), QStringLiteral("Lia Reis")));
        m_backOffice = std::make_unique<BackOfficeProcess>(
            m_site->root(), m_site->databaseUrl(),
            BackOfficeProcess::Options{{QStringLiteral("--version"), Version}, QString(), {}});
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
    }

    void cleanupTestCase()
    {
        // Stopped first, so that the search below covers the output of the whole run, the shutdown
        // included.
        QVERIFY2(m_backOffice->stop(), qPrintable(m_backOffice->output()));
        for (const char* password : {"segredo1", "nova1234", "Zx9Qw2Er", "Kk7Pp3Ll"})
            QVERIFY2(!m_backOffice->output().contains(QLatin1String(password)), "a password reached the log");
    }

    void registrationCreatesTheMember()
    {
        // The name is kept for both sends; with a new name the second would be a new registration
        // of an existing member.
        const QString base = BackOfficeRequests::newBaseName();
        const QStringList request = BackOfficeRequests::memberUpdate(registration(Fresh, QStringLiteral("nova1234")));
        QCOMPARE(send(request, base), answerLine("00", Fresh));
        // The same file seen again gets the same answer; it is not a second registration.
        QCOMPARE(send(request, base), answerLine("00", Fresh));

        const QString shown = show(Fresh);
        QCOMPARE(shown,
                 QStringLiteral("cpfcnpj: 00052998224725\ntipo: 1\nident: 4\nstatus: 0\nnome: Ana Beatriz Souza\n"
                                "sexo: Feminino\nemail: ana@example.org\nnascimento: 19900312\ncep: 66015120\n"
                                "uf: PA\ncidade: Belém\nibge: 1501402\nbairro: Nazaré\nnumero: 120\npais: 55\n"
                                "ddd: 91\nfone: 988776655\ncod_captacao: PROMO10\nphoto: no\n"));
        // The stored password hash must not be shown; Argon2 hashes in their usual text form begin
        // with this name.
        QVERIFY(!shown.contains(QLatin1String("argon2")));
        QCOMPARE(loginStatus(Fresh, QStringLiteral("nova1234")), QByteArray("00"));
        // One character short of the password, so a comparison of the beginning alone would be
        // noticed.
        QCOMPARE(loginStatus(Fresh, QStringLiteral("nova123")), QByteArray("01"));
    }

    void registrationRefused_data()
    {
        QTest::addColumn<MemberUpdateLine>("line");
        QTest::addColumn<QByteArray>("answer");
        // Valid but for what each row changes, so a row's refusal has a single cause.
        const MemberUpdateLine fresh = registration(Stranger, QStringLiteral("x"));
        QTest::newRow("member already") << registration(Member, QStringLiteral("outra"))
                                        << refusal("03", Member, "CPF/CNPJ j\xe1 cadastrado.");
        // Member's number with its last check digit raised from 5 to 6.
        QTest::newRow("check digits") << registration(QStringLiteral("11144477736"), QStringLiteral("x"))
                                      << refusal("04", QStringLiteral("11144477736"), "CPF/CNPJ inv\xe1lido.");
        // The check digits are right for a CNPJ; it is refused because registration() sends the
        // type "1" with it.
        QTest::newRow("CNPJ sent as a CPF") << registration(QStringLiteral("11222333000181"), QStringLiteral("x"))
                                            << refusal("04", QStringLiteral("11222333000181"), "CPF/CNPJ inv\xe1lido.");
        QTest::newRow("no name") << withChange(fresh, [](auto& l) { l.nome.clear(); })
                                 << refusal("04", Stranger, "Nome n\xe3o informado.");
        // All zeros count as a date not given and have their own message, unlike the impossible
        // dates further down.
        QTest::newRow("no birth year") << withChange(fresh, [](auto& l) { l.nascimento = "00000000"; })
                                       << refusal("04", Stranger, "Ano de nascimento n\xe3o informado.");
        // The area code 91 and these eight digits make 10; the valid registration has 11.
        QTest::newRow("phone of 10 digits") << withChange(fresh, [](auto& l) { l.fone = "98877665"; })
                                            << refusal("04", Stranger, "Telefone inv\xe1lido.");
        // Blanks alone count as not given, here and for the password below.
        QTest::newRow("no e-mail") << withChange(fresh, [](auto& l) { l.email = "  "; })
                                   << refusal("04", Stranger, "Email n\xe3o informado.");
        QTest::newRow("no postal code") << withChange(fresh, [](auto& l) { l.cep = "0"; })
                                        << refusal("04", Stranger, "CEP n\xe3o informado.");
        QTest::newRow("no password") << withChange(fresh, [](auto& l) { l.senha = " "; })
                                     << refusal("04", Stranger, "Senha n\xe3o informada.");
        // One check of the record, for registrations, profile changes and "member add".
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        // A thirteenth month, a date of nines, and a real date that is still to come.
        for (const QString& day : {QStringLiteral("19901340"), QStringLiteral("99999999"), tomorrow})
            QTest::addRow("birth date %s", qPrintable(day))
                << withChange(fresh, [day](auto& l) { l.nascimento = day; })
                << refusal("04", Stranger, "Data de nascimento inv\xe1lida.");
        QTest::newRow("sex X") << withChange(fresh, [](auto& l) { l.sexo = "X"; })
                               << refusal("04", Stranger, "Sexo inv\xe1lido.");
        // The five codes to which Windows-1252 assigns no character.
        for (const char16_t c : {u'\u0081', u'\u008d', u'\u008f', u'\u0090', u'\u009d'})
            QTest::addRow("U+%04X in the name", unsigned(c)) << withChange(fresh, [c](auto& l) {
                l.nome = QStringLiteral("Ana") + QChar(c) + QStringLiteral("Souza");
            }) << refusal("04", Stranger, "Nome cont\xe9m caractere inv\xe1lido.");
        QTest::newRow("C1 in the district")
            << withChange(fresh, [](auto& l) { l.bairro = QStringLiteral("Centro\u0090"); })
            << refusal("04", Stranger, "Bairro cont\xe9m caractere inv\xe1lido.");
        // The login's member line separates its fields with ";".
        QTest::newRow("separator in the name") << withChange(fresh, [](auto& l) { l.nome = "Ana;Souza"; })
                                               << refusal("04", Stranger, "Nome cont\xe9m caractere inv\xe1lido.");
    }

    void registrationRefused()
    {
        QFETCH(MemberUpdateLine, line);
        QFETCH(QByteArray, answer);
        QCOMPARE(update(line), answer);
        // Member exists already, so its row is left out; for the others an empty text means that
        // "member show" failed and nothing was registered.
        if (line.document != Member)
            QCOMPARE(show(line.document), QString());
    }

    void malformedLineIsAnsweredToItsDocument()
    {
        // One line lacks its last character and the other has a wrong first one. The document can
        // still be read from both, so the answer carries it.
        const QString line = registration(Stranger, QStringLiteral("x")).write();
        QCOMPARE(send({BackOfficeRequests::header(QStringLiteral("0801")), line.chopped(1)}),
                 refusal("91", Stranger, "Requisi\xe7\xe3o inv\xe1lida."));
        // The replacement works on a copy, since it changes the string in place.
        QCOMPARE(send({BackOfficeRequests::header(QStringLiteral("0801")), QString(line).replace(0, 1, "X")}),
                 refusal("91", Stranger, "Requisi\xe7\xe3o inv\xe1lida."));
    }

    void changeNeedsThePassword()
    {
        MemberUpdateLine change = registration(Member, QStringLiteral("errada"));
        change.operation = Op::Change;
        change.nome = QStringLiteral("José da Conceição Filho");
        // The whole record is compared after each refusal, so a partly applied change would show.
        const QString before = show(Member);
        QCOMPARE(update(change), refusal("01", Member, WrongCredentials));
        QCOMPARE(show(Member), before);

        // The password is right from here on, so the empty name is what gets refused.
        change.senha = QStringLiteral("segredo1");
        change.nome.clear();
        QCOMPARE(update(change), refusal("04", Member, "Nome n\xe3o informado."));
        QCOMPARE(show(Member), before);

        change.nome = QStringLiteral("José da Conceição Filho");
        // Sent as "N", shown as "Não declarado". The campaign code below is sent to show that a
        // change does not touch it.
        change.sexo = QStringLiteral("N");
        change.codCaptacao = QStringLiteral("OUTRA");
        QCOMPARE(update(change), answerLine("00", Member));
        const QString after = show(Member);
        for (const char* line : {"nome: José da Conceição Filho\n", "sexo: Não declarado\n", "email: ana@example.org\n",
                                 "cep: 66015120\n", "ddd: 91\n", "fone: 988776655\n", "numero: 120\n"})
            QVERIFY2(after.contains(QString::fromUtf8(line)), qPrintable(after));
        // The member number, the campaign code and the password stay.
        QVERIFY2(after.contains(QLatin1String("ident: 1\n")) && after.contains(QLatin1String("cod_captacao: \n")),
                 qPrintable(after));
        QCOMPARE(loginStatus(Member, QStringLiteral("segredo1")), QByteArray("00"));
    }

    // The same rows as for registrations; those that do not apply to a change are skipped in the
    // test.
    void changeGetsTheRecordCheck_data() { registrationRefused_data(); }

    void changeGetsTheRecordCheck()
    {
        QFETCH(MemberUpdateLine, line);
        QFETCH(QByteArray, answer);
        // Keeps the rows about invalid data, such as the phone or the sex. Missing values and
        // refusals of the document itself are skipped, as the document is replaced below.
        if (!answer.contains("inv\xe1lid") || answer.contains("CPF/CNPJ"))
            QSKIP("not a check of the record's data");
        line.operation = Op::Change;
        line.document = Member;
        line.senha = QStringLiteral("segredo1");
        const QString before = show(Member);
        // The rows expect Stranger's document in the answer, so 00022233344405 is exchanged for
        // 00011144477735.
        QCOMPARE(update(line),
                 answer.replace(Stranger.rightJustified(14, QLatin1Char('0')).toLatin1(),
                                Member.rightJustified(14, QLatin1Char('0')).toLatin1()));
        QCOMPARE(show(Member), before);
    }

    void wrongPasswordsOfChangesLockLikeLogins()
    {
        MemberUpdateLine change = registration(LockMember, QString());
        change.operation = Op::Change;
        // Five wrong passwords are each answered as wrong; the lock shows from the sixth request
        // on.
        for (int i = 0; i < 5; ++i) {
            change.senha = QStringLiteral("errada%1").arg(i);
            QCOMPARE(update(change), refusal("01", LockMember, WrongCredentials));
        }
        // Even the right password is refused now, and the login below too, so changes and logins
        // share one lock.
        change.senha = QStringLiteral("certa");
        QCOMPARE(update(change), refusal("02", LockMember, Locked));
        QCOMPARE(loginStatus(LockMember, QStringLiteral("certa")), QByteArray("02"));
    }

    void passwordSettingChecksContactAndIsLimited()
    {
        // First of the hour: a refused setting counts as well.
        QCOMPARE(update(reset(ResetMember, "outro@example.com", "11", "987654321", "Zx9Qw2Er")),
                 refusal("05", ResetMember, Mismatch));
        // E-mail trimmed and in another case, the phone as its digits.
        const QStringList right =
            BackOfficeRequests::memberUpdate(reset(ResetMember, " SOCIO@Example.com ", "11", "987654321", "Zx9Qw2Er"));
        // Kept so that the same request can be sent again further down.
        const QString base = BackOfficeRequests::newBaseName();
        // Second of the hour, and the one that changes the password.
        QCOMPARE(send(right, base), answerLine("00", ResetMember));
        QCOMPARE(loginStatus(ResetMember, QStringLiteral("antiga")), QByteArray("01"));
        QCOMPARE(loginStatus(ResetMember, QStringLiteral("Zx9Qw2Er")), QByteArray("00"));
        // Seen again, the request is answered as before and not counted again.
        QCOMPARE(send(right, base), answerLine("00", ResetMember));
        // Third of the hour, with the last digit of the phone wrong.
        QCOMPARE(update(reset(ResetMember, "socio@example.com", "11", "987654320", "Kk7Pp3Ll")),
                 refusal("05", ResetMember, Mismatch));
        // The fourth within the hour is refused, right data or not.
        QCOMPARE(update(reset(ResetMember, "socio@example.com", "11", "987654321", "Kk7Pp3Ll")),
                 refusal("06", ResetMember, Limit));
        // The refused settings left the password of the second one in force.
        QCOMPARE(loginStatus(ResetMember, QStringLiteral("Zx9Qw2Er")), QByteArray("00"));
    }

    void passwordSettingForAStrangerLooksLikeAMismatch()
    {
        // The contact data would fit the site's members, but this document has none. Status and
        // message equal those of a mismatch, so the answer does not tell whether a document is
        // registered.
        QCOMPARE(update(reset(Stranger, "socio@example.com", "11", "987654321", "Zx9Qw2Er")),
                 refusal("05", Stranger, Mismatch));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeMemberUpdate)
#include "test_backoffice_member_update.moc"
