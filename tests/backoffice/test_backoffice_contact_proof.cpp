// The member's e-mail and phone as the only proof of statements (0805, 0809) and password
// settings ("S" of 0801) against a real back office: wrong pairs of all three count towards one
// limit per document, members and strangers alike; a password setting is mailed to the member's
// stored address through a real SMTP server, and without a mail account nothing is sent.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Members made by the site: e-mail socio@example.com, phone (11) 987654321.
const QString Member = QStringLiteral("11144477735");
// Each member has its own part, because wrong pairs are counted per document: Member gets locked,
// Mailed changes its password, and AnyCase sends right pairs only. Sharing one document would let
// the lock of one test refuse the requests of another.
const QString Mailed = QStringLiteral("52998224725");
const QString AnyCase = QStringLiteral("39053344705");
// Never added to the site, so the back office has no record to compare its pairs with.
const QString Stranger = QStringLiteral("22233344405");
const QString Email = QStringLiteral("socio@example.com");

// The first line is the status, the document padded to 14 digits and a fixed tail; the message is
// the second. Status 10 for Member gives 1000011144477735010400.
QByteArray refusal(const QByteArray& status, const QString& document, const QByteArray& message)
{
    return status + document.rightJustified(14, QLatin1Char('0')).toLatin1() + "010400\r\n" + message + "\r\n";
}

// The answers are compared as Latin-1 bytes, hence the escapes. The literal is split after \xe7
// because a hex escape takes in every hex digit that follows, and the next letter, a, is one.
const QByteArray Mismatch = "Os dados do amigo n\xe3o conferem com o cadastro. Fa\xe7"
                            "a o login novamente.";
const QByteArray ResetMismatch = "Email ou telefone n\xe3o conferem com o cadastro.";
// One text for statements and password settings, unlike the two mismatch messages above.
const QByteArray Locked =
    "Acesso bloqueado por excesso de tentativas com email ou telefone. Tente novamente em 1 hora.";

} // namespace

class TestBackOfficeContactProof : public QObject
{
    Q_OBJECT

private:
    QByteArray ask(const QStringList& request) { return BackOfficeRequests::ask(m_site->root(), request); }
    // The first two bytes of an answer are its status: 00 for an accepted login, 01 for a wrong
    // password.
    QByteArray loginStatus(const QString& document, const QString& password)
    {
        return ask(BackOfficeRequests::login(document, password, false)).left(2);
    }

    // Shared by the tests of this class, so wrong pairs, changed passwords and received mails
    // carry over from one to the next.
    std::unique_ptr<TestSite> m_site;

private slots:
    // The back office is held back from start() and started by hand once the three members are in
    // the store. The mail server runs from the beginning, and the back office is given an account
    // on it.
    void initTestCase()
    {
        m_site = std::make_unique<TestSite>([&](TestSiteOptions& o) {
            o.ftp = false;
            o.backOffice = false;
            o.mail = true;
            o.backOfficeMail = true;
        });
        QVERIFY2(m_site->start(), qPrintable(m_site->errorString()));
        for (const QString& document : {Member, Mailed, AnyCase})
            QVERIFY(m_site->addMember(document, QStringLiteral("antiga"), QStringLiteral("Rui Prado")));
        QVERIFY2(m_site->startBackOffice(), qPrintable(m_site->errorString()));
        // With an account configured the log must not mention the section; the warning looked for
        // in withoutAMailAccountNothingIsSent would show up here.
        QVERIFY2(!m_site->backOffice().output().contains(QLatin1String("[mail]")),
                 qPrintable(m_site->backOffice().output()));
    }

    // Either condition can be false if initTestCase stopped early.
    void cleanupTestCase()
    {
        if (m_site && m_site->hasBackOffice())
            QVERIFY2(m_site->backOffice().stop(), qPrintable(m_site->backOffice().output()));
    }

    void wrongPairsOfAllThreeCountTogether_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("member") << Member;
        QTest::newRow("stranger") << Stranger;
    }

    // One wrong pair in each of the three, then the right pair in each: refused with one
    // answer, the same for a member and a stranger.
    void wrongPairsOfAllThreeCountTogether()
    {
        QFETCH(QString, document);
        // Each of the three requests has a different part wrong: here the last digit of the phone,
        // then the e-mail, then the area code. Each still gets its own mismatch answer, so the
        // third wrong pair is not yet refused as locked.
        QCOMPARE(ask(BackOfficeRequests::statement("0805", document, Email, "11", "987654320")),
                 refusal("10", document, Mismatch));
        QCOMPARE(ask(BackOfficeRequests::statement("0809", document, "outro@example.com", "11", "987654321")),
                 refusal("10", document, Mismatch));
        QCOMPARE(ask(BackOfficeRequests::passwordSetting(document, Email, "21", "987654321", "Zx9Qw2Er")),
                 refusal("05", document, ResetMismatch));
        // The fourth request has the right pair and is refused all the same, since the three wrong
        // ones were added up across the request kinds.
        QCOMPARE(ask(BackOfficeRequests::statement("0805", document, Email, "11", "987654321")),
                 refusal("07", document, Locked));
        QCOMPARE(ask(BackOfficeRequests::statement("0809", document, Email, "11", "987654321")),
                 refusal("07", document, Locked));
        QCOMPARE(ask(BackOfficeRequests::passwordSetting(document, Email, "11", "987654321", "Zx9Qw2Er")),
                 refusal("07", document, Locked));
        // Only the member has a password to check. The lock does not reach logins, and the refused
        // settings left the old password in force.
        if (document == Member) {
            QCOMPARE(loginStatus(Member, QStringLiteral("antiga")), QByteArray("00"));
            QCOMPARE(loginStatus(Member, QStringLiteral("Zx9Qw2Er")), QByteArray("01"));
        }
    }

    void statementsTakeTheEmailInAnyCase()
    {
        // The leading space must be ignored as well as the case.
        for (const char* code : {"0805", "0809"})
            QVERIFY(ask(BackOfficeRequests::statement(code, AnyCase, " SOCIO@Example.COM", "11", "987654321"))
                        .startsWith("0000039053344705"));
    }

    void aPasswordSettingIsMailedToTheStoredAddress()
    {
        // Other tests use the same mailbox, so arrivals are counted from here.
        const int before = m_site->mail().messages().size();
        // Taken before the request: if midnight passes during the test, the mail may carry this
        // day or the one current at the check, and both are accepted below.
        const QDate day = QDate::currentDate();
        QVERIFY(ask(BackOfficeRequests::passwordSetting(Mailed, QStringLiteral("SOCIO@example.com"), "11", "987654321",
                                                        "Kk7Pp3Ll"))
                    .startsWith("0000052998224725"));
        // The mail may arrive after the answer, so the mailbox is polled for up to 30 seconds. On
        // expiry the size comparison below fails.
        QDeadlineTimer deadline(30000);
        while (m_site->mail().messages().size() == before && !deadline.hasExpired())
            QThread::msleep(50);
        const QList<QJsonObject> messages = m_site->mail().messages();
        QCOMPARE(messages.size(), before + 1);
        const QJsonObject mail = messages.last();
        // The request wrote the address partly in capitals; the mail goes to it as stored.
        QCOMPARE(mail.value("rcpt_tos").toArray(), QJsonArray{Email});
        QCOMPARE(mail.value("subject").toString(), QStringLiteral("Zumlet TV - senha alterada"));
        const QJsonArray lines = mail.value("parts").toArray().at(0).toObject().value("lines").toArray();
        QCOMPARE(lines.size(), 1);
        // Anchored at both ends, and the only line of the part, so the text has no room for the
        // new password. The date is captured, while the time is checked for its shape alone.
        const QRegularExpressionMatch text =
            QRegularExpression(
                QStringLiteral("^A senha do seu cadastro Zumlet TV foi alterada em (\\d\\d/\\d\\d/\\d{4}) "
                               "às \\d\\d:\\d\\d\\. Se não foi você, fale com a associação\\.$"))
                .match(lines.at(0).toString());
        QVERIFY2(text.hasMatch(), qPrintable(lines.at(0).toString()));
        QVERIFY(text.captured(1) == day.toString(QStringLiteral("dd/MM/yyyy"))
                || text.captured(1) == QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(loginStatus(Mailed, QStringLiteral("Kk7Pp3Ll")), QByteArray("00"));
        // A refused setting mails nothing.
        QCOMPARE(ask(BackOfficeRequests::passwordSetting(Mailed, Email, "11", "987654320", "Kk7Pp3Ll")),
                 refusal("05", Mailed, ResetMismatch));
        QVERIFY2(!m_site->backOffice().output().contains(Email), "a member's address reached the log");
    }

    void withoutAMailAccountNothingIsSent()
    {
        // A separate site with default options, so its back office has no mail account. The mail
        // server watched is still that of the shared site.
        TestSite site;
        QVERIFY(site.addMember(Mailed, QStringLiteral("antiga"), QStringLiteral("Rui Prado")));
        QVERIFY2(site.startBackOffice(), qPrintable(site.errorString()));
        BackOfficeProcess& backOffice = site.backOffice();
        QVERIFY2(backOffice.output().contains(QLatin1String("WARNING: no [mail] section")),
                 qPrintable(backOffice.output()));
        const int before = m_site->mail().messages().size();
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(
            site.root(), base, BackOfficeRequests::passwordSetting(Mailed, Email, "11", "987654321", "Kk7Pp3Ll")));
        // The password setting succeeds without an account; only the notice is left out.
        QVERIFY(BackOfficeRequests::waitForAnswer(site.root(), base).startsWith("0000052998224725"));
        // Stopped before the count, so no work of this back office is still under way when the
        // mailbox is compared.
        QVERIFY(backOffice.stop());
        QCOMPARE(m_site->mail().messages().size(), before);
    }

    // Each section has a single error. The first row has a valid host and sender, so only the
    // extra key can be the cause, and 99999 is above 65535, the highest port.
    void aMalformedMailSectionStopsTheStart_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << "[mail]\nhost=127.0.0.1\nsender=a@b.c\nserver=x\n"
                                     << "unknown key \"server\" in [mail]";
        QTest::newRow("no sender") << "[mail]\nhost=127.0.0.1\n"
                                   << "[mail] needs sender=";
        QTest::newRow("bad port") << "[mail]\nhost=127.0.0.1\nsender=a@b.c\nport=99999\n"
                                  << "port";
    }

    // The configuration is refused at the start, so serve ends by itself with exit code 2 and
    // runAdmin gets its result.
    void aMalformedMailSectionStopsTheStart()
    {
        QFETCH(QString, section);
        QFETCH(QString, message);
        const QString config = m_site->filePath(QStringLiteral("bad.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(section.toUtf8());
        // Closing writes out the buffered text before the other process reads the file.
        file.close();
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(
            {QStringLiteral("serve"), QStringLiteral("--config"), config, QStringLiteral("--root"), m_site->root(),
             QStringLiteral("--database"), m_site->databaseUrl()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.output.contains(message), qPrintable(result.output));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeContactProof)
#include "test_backoffice_contact_proof.moc"
