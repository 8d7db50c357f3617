// Mail through the real SMTP stand-in (aiosmtpd with STARTTLS and AUTH): what arrives, and that
// no failure is reported as success and no password crosses the wire in the clear.

#include "services/mail_sender.h"
#include "tests/support/mail_server_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/loopback_port.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The domain matters as well as the address: messageArrives expects a Message-ID ending in
// @zumlet.test, so the two have to change together.
const QString senderAddress = QStringLiteral("contato@zumlet.test");
// initTestCase starts the shared server with this address as a rejected recipient, and two rows of
// failures_data write to it.
const QString refused = QStringLiteral("recusado@exemplo.com.br");

// A value that is missing or is no array gives an empty list, and an element that is no string
// gives an empty text, so a malformed record shows up as a failed comparison in the caller.
QStringList texts(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& v : array.toArray())
        list << v.toString();
    return list;
}

} // namespace

// Lets addColumn and QFETCH carry the enum through the table of failures_data. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MailResult::Outcome)

class TestMail : public QObject
{
    Q_OBJECT

private:
    // Declared before the server and therefore destroyed after it: the folder the server works in
    // outlives the server object.
    QTemporaryDir m_work;
    MailServerProcess m_server;

    // Gives a working configuration for the server passed in. Tests that need a broken one change
    // a single value in their own copy, so the rest is known to be good.
    MailSettings settings(const MailServerProcess& server) const
    {
        MailSettings s;
        s.account = server.account();
        s.sender = senderAddress;
        s.timeoutMs = 10000;
        return s;
    }

    // Neither the password nor an encoding of it that AUTH PLAIN or LOGIN would send.
    static void verifyPasswordAbsent(const QString& log, const AccountSettings& account)
    {
        // AUTH PLAIN sends NUL, user, NUL, password as one base64 text. Base64 encodes groups of
        // three bytes, so the password's own encoding need not appear inside that longer one; this
        // is why both forms are searched for.
        const QByteArray plain = '\0' + account.user.toUtf8() + '\0' + account.password.toUtf8();
        // A failing QVERIFY leaves only this helper. The test is marked as failed, but the calling
        // function runs on.
        QVERIFY(!log.contains(account.password));
        QVERIFY(!log.contains(QString::fromLatin1(account.password.toUtf8().toBase64())));
        QVERIFY(!log.contains(QString::fromLatin1(plain.toBase64())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If a check fails in here, Qt Test skips the test functions, so they can rely on a usable
        // folder and a running server.
        QVERIFY(m_work.isValid());
        MailServerProcess::Options options;
        options.rejectedRecipients = {refused};
        QVERIFY2(m_server.start(m_work.filePath(QStringLiteral("smtp")), options), qPrintable(m_server.errorString()));
    }

    void messageArrives_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QStringList>("envelope");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QString>("attachment"); // a file name in the work folder, or empty
        QTest::addColumn<bool>("attached");
        QTest::newRow("confirmation code") << "Zumlet TV"
                                           << "maria@exemplo.com.br" << QStringList{"maria@exemplo.com.br"}
                                           << QStringList{"Código de confirmação: 0042"} << QString() << false;
        // The display name is typed for the second recipient but expected nowhere: the envelope
        // holds the bare address, and so does the To header compared with it.
        QTest::newRow("two recipients, two lines")
            << "Sugestões"
            << "maria@exemplo.com.br, José <jose@exemplo.com.br>"
            << QStringList{"maria@exemplo.com.br", "jose@exemplo.com.br"}
            << QStringList{"Olá, equipe!", "Ação: melhorar a transmissão."} << QString() << false;
        // Longer than one encoded word holds, with characters of two and four bytes.
        QTest::newRow("long subject") << QString("Reclamações sobre a transmissão ao vivo de domingo à tarde, "
                                                 "som e imagem fora de sincronia \U0001F4FA")
                                      << "ana@exemplo.com.br" << QStringList{"ana@exemplo.com.br"}
                                      << QStringList{"Texto."} << QString() << false;
        QTest::newRow("attachment") << "Zumlet TV"
                                    << "ana@exemplo.com.br" << QStringList{"ana@exemplo.com.br"}
                                    << QStringList{"Anexo."} << "nota.pdf" << true;
        // A path is passed but the file is never created. The mail is still expected to go out,
        // with its text as the only part.
        QTest::newRow("attachment not there") << "Zumlet TV"
                                              << "ana@exemplo.com.br" << QStringList{"ana@exemplo.com.br"}
                                              << QStringList{"Sem anexo."} << "falta.pdf" << false;
    }

    void messageArrives()
    {
        QFETCH(QString, subject);
        QFETCH(QString, recipients);
        QFETCH(QStringList, envelope);
        QFETCH(QStringList, body);
        QFETCH(QString, attachment);
        QFETCH(bool, attached);
        // The length is given because the data holds a NUL after nine characters; measured as a C
        // string it would end there.
        const QByteArray attachmentBytes("%PDF-1.4\n\x00\xff binary\n", 20);
        QString attachmentPath;
        if (!attachment.isEmpty()) {
            attachmentPath = m_work.filePath(attachment);
            // The file object lives only in this block, so it is closed and its bytes are written
            // out before EnviaEmail reads the path.
            QFile file(attachmentPath);
            if (attached)
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(attachmentBytes) > 0);
        }
        // The server is shared by the rows and keeps earlier messages, so the test counts from
        // here instead of expecting exactly one.
        const int before = m_server.messages().size();
        const QDateTime now = QDateTime::currentDateTime();

        const MailResult result = EnviaEmail(subject, recipients, attachmentPath, body, settings(m_server));
        QVERIFY2(result.sent(), qPrintable(result.message));

        const QList<QJsonObject> messages = m_server.messages();
        QCOMPARE(messages.size(), before + 1);
        const QJsonObject mail = messages.last();
        const QJsonObject headers = mail.value("headers").toObject();
        QCOMPARE(mail.value("mail_from").toString(), senderAddress);
        QCOMPARE(texts(mail.value("rcpt_tos")), envelope);
        QCOMPARE(headers.value("From").toString(), "\"Amigo Zumlet\" <" + senderAddress + ">");
        QCOMPARE(headers.value("To").toString(), envelope.join(", "));
        // The raw header has to be an encoded word even for a plain ASCII subject such as "Zumlet
        // TV". The next comparison uses the decoded subject.
        QVERIFY(headers.value("Subject").toString().startsWith("=?UTF-8?B?"));
        QCOMPARE(mail.value("subject").toString(), subject);
        const QDateTime date = QDateTime::fromString(headers.value("Date").toString(), Qt::RFC2822Date);
        QVERIFY2(date.isValid(), qPrintable(headers.value("Date").toString()));
        // The header holds whole seconds and may thus lie slightly before now; the absolute
        // difference allows for that in both directions.
        QVERIFY(qAbs(date.secsTo(now)) < 60);
        QVERIFY(QRegularExpression("^<[^<>@\\s]+@zumlet\\.test>$")
                    .match(headers.value("Message-ID").toString())
                    .hasMatch());

        const QJsonArray parts = mail.value("parts").toArray();
        QCOMPARE(parts.size(), attached ? 2 : 1);
        const QJsonObject text = parts.at(0).toObject();
        QCOMPARE(text.value("content_type").toString(), "text/plain");
        QCOMPARE(text.value("charset").toString(), "utf-8");
        QCOMPARE(text.value("transfer_encoding").toString(), "quoted-printable");
        QCOMPARE(texts(text.value("lines")), body);
        if (attached) {
            const QJsonObject file = parts.at(1).toObject();
            QCOMPARE(file.value("filename").toString(), attachment);
            QCOMPARE(file.value("size").toInt(), attachmentBytes.size());
        }
        // The log belongs to the shared server, so this also covers what earlier rows sent.
        verifyPasswordAbsent(m_server.commandLog(), m_server.account());
    }

    // Nothing arrives and the result says why; a refusal after login is a failed transmission,
    // never a success.
    void failures_data()
    {
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<MailResult::Outcome>("outcome");
        QTest::newRow("server down") << "ana@exemplo.com.br"
                                     << "down" << MailResult::Outcome::NotSent;
        QTest::newRow("wrong password") << "ana@exemplo.com.br"
                                        << "password" << MailResult::Outcome::NotSent;
        QTest::newRow("certificate not trusted") << "ana@exemplo.com.br"
                                                 << "ca" << MailResult::Outcome::NotSent;
        QTest::newRow("server never answers") << "ana@exemplo.com.br"
                                              << "silent" << MailResult::Outcome::NotSent;
        QTest::newRow("recipient refused") << refused << "" << MailResult::Outcome::TransmissionFailed;
        // One good address does not save the transmission: the accepted recipient gets no message
        // either, as the unchanged message count in failures() shows.
        QTest::newRow("one of two recipients refused")
            << "ana@exemplo.com.br, " + refused << "" << MailResult::Outcome::TransmissionFailed;
        // The line break would start a second SMTP command if the address were passed on as typed.
        // The expected outcome is NotSent, not a refusal by the server.
        QTest::newRow("command in the address") << "ana@exemplo.com.br\r\nRCPT TO:<x@exemplo.com.br>"
                                                << "" << MailResult::Outcome::NotSent;
        // Splitting at the comma leaves only blanks, hence no recipient.
        QTest::newRow("no address") << " , "
                                    << "" << MailResult::Outcome::NotSent;
    }

    void failures()
    {
        QFETCH(QString, recipients);
        QFETCH(QString, fault);
        QFETCH(MailResult::Outcome, outcome);
        MailSettings s = settings(m_server);
        // Declared outside the branch so that the proxy still runs while EnviaEmail is connecting
        // through it.
        FaultProxy proxy;
        // An empty fault matches no branch and leaves the settings working; in those rows the
        // recipients alone cause the failure.
        if (fault == "silent") {
            QVERIFY2(proxy.start("127.0.0.1", m_server.port()), qPrintable(proxy.errorString()));
            QVERIFY(proxy.setMode(FaultProxy::Mode::Blackhole));
            s.account.port = proxy.port();
            // The silent row ends only when this limit runs out, so it is cut from 10 seconds to
            // one.
            s.timeoutMs = 1000;
        } else if (fault == "down")
            s.account.port = unusedLoopbackPort();
        else if (fault == "password")
            s.account.password = "Errada#1";
        else if (fault == "ca")
            s.account.caFile.clear();
        const int before = m_server.messages().size();

        const MailResult result = EnviaEmail("Zumlet TV", recipients, {}, {"Nova Senha: x"}, s);
        QCOMPARE(result.outcome, outcome);
        QVERIFY(!result.sent());
        QVERIFY(!result.message.isEmpty());
        // In the wrong-password row this looks for the wrong password, the one that was really
        // used for the attempt.
        QVERIFY(!result.message.contains(s.account.password));
        QCOMPARE(m_server.messages().size(), before);
    }

    // A server that does not offer STARTTLS gets no password and no message; the same server with
    // TLS turned off by setting shows that the log would have caught a password in the clear.
    void starttlsRefused()
    {
        // A server of its own, since STARTTLS is switched off at start and the shared server must
        // go on offering it.
        MailServerProcess plainServer;
        MailServerProcess::Options options;
        options.starttls = false;
        QVERIFY2(plainServer.start(m_work.filePath(QStringLiteral("plain-smtp")), options),
                 qPrintable(plainServer.errorString()));
        MailSettings s = settings(plainServer);

        const MailResult refusedResult =
            EnviaEmail("Zumlet TV", "ana@exemplo.com.br", {}, {"Código de confirmação: 1234"}, s);
        QCOMPARE(refusedResult.outcome, MailResult::Outcome::NotSent);
        QVERIFY(!refusedResult.message.isEmpty());
        QVERIFY(plainServer.messages().isEmpty());
        const QString log = plainServer.commandLog();
        // Proves that the client did connect and greet the server. Without it, the missing AUTH
        // below could simply mean that no conversation took place.
        QVERIFY2(log.contains("plain EHLO"), qPrintable(log));
        QVERIFY2(!log.contains("AUTH"), qPrintable(log));
        verifyPasswordAbsent(log, s.account);

        s.account.tlsRequired = false;
        const MailResult clear = EnviaEmail("Zumlet TV", "ana@exemplo.com.br", {}, {"x"}, s);
        QVERIFY2(clear.sent(), qPrintable(clear.message));
        QVERIFY(plainServer.commandLog().contains("plain AUTH"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMail)
#include "test_mail.moc"
