// The login exchange from the program's own code against the real FTP server and back office.

#include "exchange/backoffice_link.h"
#include "exchange/exchange_channel.h"
#include "exchange/keep_alive.h"
#include "exchange/login_transaction.h"
#include "exchange/menu_state.h"
#include "exchange/text_file.h"
#include "session/tamigo.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/each_ftp_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/hand_made_answer.h"
#include "tests/support/result_text.h"
#include "tests/support/test_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kCpf = QStringLiteral("11144477735");
const QString kSenha = QStringLiteral("segredo1");
const QString kClientId = QStringLiteral("12345678901");
// Holds line ends of both kinds and bytes above 127, so a transfer in text mode or a conversion
// between encodings would change it and fail the byte comparisons.
const QByteArray kPhoto = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07') + "\r\n\x00end";

// A missing file and an empty one both give an empty array. Cases that must tell them apart ask
// QFile::exists() as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

// The login as the login screen runs it: the result copied into the record, read as the texts
// the member's screens act on.
QString consulta(BackOfficeLink& link, TAmigo& amigo, bool flgGetImag)
{
    const ResultadoLogin result = ConsultaAmigo(link, PedidoLogin{amigo.CpfCnpj(), amigo.Senha(), flgGetImag});
    // Applied whatever the outcome, as several cases check what a refused or broken answer leaves
    // in the record: the name stays, the version is still taken over.
    AplicaLogin(amigo, result);
    return ResultText(result.troca);
}

// The initial values go in first, so that the document and password set afterwards are the ones
// that count.
TAmigo newMember(const QString& cpf, const QString& senha)
{
    TAmigo amigo;
    AplicaValoresIniciais(amigo, QStringLiteral("amigo@example.org"));
    amigo.setCpfCnpj(cpf);
    amigo.setSenha(senha);
    return amigo;
}

// A member with a very long first name and no photo, for the cases about cutting the name and
// about empty photos.
const QString kCpfLongo = QStringLiteral("52998224725");
// A complete accepted answer in three lines: header with result code, document and version, then
// the member line, then the card line. The text is Latin-1, so "\xe9" is one byte. The last field
// of the member line, 7, becomes the record's Ident, which tells this answer from the real back
// office's 12345.
const QByteArray kAccepted = "0000011144477735010400\r\nM;00011144477735;Maria;F;m@x;19800215;0;PA;Bel\xe9m;0;B;55;91;"
                             "1;1;7\r\n0;20261221;1010\r\n";

// True only when all bytes were accepted. An empty array passes as well and creates an empty file,
// which the "empty" photo row needs.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Qt reports the rights of a file's owner twice, as Owner and as User, when the process owns the
// file. The comparison is exact, so one extra bit for group or others fails it.
bool ownerOnly(const QString& path)
{
    return QFile::permissions(path) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace

// Logs members in as the program does and checks the returned text, the record, and the files at
// both ends. A request goes up to the inbox zminp, the back office or a hand-made answer puts the
// reply in the outbox zmout, and the login polls for it there. Servers and database last for the
// whole run, while link and working folder are new in each case. A case that stops the back office
// or leaves files in those two folders has to put things right itself.
class TestLoginExchange : public QObject
{
    Q_OBJECT

public:
    explicit TestLoginExchange(FtpServerKind kind) : m_kind(kind) {}

private:
    // Must stay above m_server, whose initializer reads it: members are initialized in the order
    // they are declared.
    const FtpServerKind m_kind;
    // Holds the database and the FTP root. Declared before the server and the back office, it is
    // destroyed after both, so neither loses its files while running.
    QTemporaryDir m_serverDir;
    QString m_root;
    QString m_database;
    const std::unique_ptr<FtpTestServer> m_server = FtpTestServer::create(m_kind);
    // Stays valid for the life of the object, since the pointer it comes from is const and cannot
    // be given another server.
    FtpTestServer& m_ftp = *m_server;
    // The pyftpdlib server, for the cases that need its switches; null for another kind.
    FtpServerProcess* pyftpdlib() { return dynamic_cast<FtpServerProcess*>(m_server.get()); }
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    std::unique_ptr<TestFolder> m_work;

    // A new link starts without a connection, so a case that breaks or freezes its own does not
    // affect the next.
    std::unique_ptr<BackOfficeLink> linkTo(const FtpSettings& settings)
    {
        return std::make_unique<BackOfficeLink>(settings, kClientId);
    }

    // A failed check marks the test as failed but returns only from this helper; the caller
    // carries on with its next line.
    void admin(const QStringList& args)
    {
        const auto r = BackOfficeProcess::runAdmin(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    // Puts the back office aside while `work` runs against hand-made answers.
    template<typename Work>
    void withoutBackOffice(Work work)
    {
        // Stopped first, or the real back office could take the request before the hand-made
        // answer does.
        m_backOffice->stop();
        // A failed check inside the work returns from that function only, so the restart below
        // still happens and later cases find a back office.
        work();
        QVERIFY2(startBackOffice(), qPrintable(m_backOffice->output()));
    }

    // Starts a new process on the same root and database, so the members added at the beginning
    // survive each restart.
    bool startBackOffice()
    {
        // vsftpd stores uploads as the account's system user, who owns the inbox.
        const QStringList ftpUser =
            m_kind == FtpServerKind::Vsftpd ? QStringList{QStringLiteral("--ftp-user"), m_ftp.user()} : QStringList();
        // The new process object is built before the old one is destroyed. Callers therefore stop
        // the old one first, so that two never serve the same folders.
        m_backOffice =
            std::make_unique<BackOfficeProcess>(m_root, m_database, BackOfficeProcess::Options{ftpUser, QString(), {}});
        return m_backOffice->start();
    }

private Q_SLOTS:
    void initTestCase()
    {
        qInfo("FTP server: %s", qPrintable(FtpTestServer::kindName(m_kind)));
        // A skip in initTestCase() skips all the cases, so a machine without this kind of server
        // does not count as a failure.
        if (const QString unavailable = FtpTestServer::unavailableReason(m_kind); !unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        QVERIFY(m_serverDir.isValid());
        // Member files must come out owner-only whatever the umask.
        ::umask(0);
        m_root = m_serverDir.filePath(QStringLiteral("root"));
        m_database = QStringLiteral("sqlite:") + m_serverDir.filePath(QStringLiteral("bo.sqlite"));
        QVERIFY2(m_ftp.start(m_serverDir.path(), m_root), qPrintable(m_ftp.errorString()));
        QVERIFY2(startBackOffice(), qPrintable(m_backOffice->output()));

        const QString photo = m_serverDir.filePath(QStringLiteral("photo.png"));
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kPhoto);
        // Closed here so that the bytes are on disk before the admin command, another process,
        // reads the file.
        f.close();
        // The first case compares these values with the record after login, so a change here needs
        // the same change there.
        admin({"member",       "add",
               "--database",   m_database,
               "--cpfcnpj",    kCpf,
               "--password",   kSenha,
               "--name",       "Maria Aparecida da Conceição",
               "--email",      "maria@example.org",
               "--sexo",       "Feminino",
               "--nascimento", "19800215",
               "--cep",        "66010-000",
               "--uf",         "PA",
               "--cidade",     "Belém",
               "--ibge",       "1501402",
               "--bairro",     "Campina",
               "--pais",       "55",
               "--ddd",        "91",
               "--fone",       "988887777",
               "--numero",     "12A",
               "--ident",      "12345"});
        admin({"photo", "set", "--database", m_database, "--cpfcnpj", kCpf, "--file", photo});
        // The first name has 26 letters, more than the card's 20, and no photo is set for this
        // member. Both are relied on later.
        admin({"member",       "add",
               "--database",   m_database,
               "--cpfcnpj",    kCpfLongo,
               "--password",   kSenha,
               "--name",       "Maximilianoaugustoferreira da Silva",
               "--email",      "max@example.org",
               "--ident",      "777",
               "--nascimento", "19750101",
               "--cep",        "01310100",
               "--ddd",        "11",
               "--fone",       "912345678"});
        // Comes back in the partner line with a comma and four decimals: 5 as 5,0000 and 1234.5 as
        // 1234,5000.
        admin({"partner", "add", "--database", m_database, "--cpfcnpj", "11222333000181", "--nome",
               "Padaria Pão Quente", "--percentual", "5", "--valormax", "1234.5"});
    }

    void init()
    {
        m_work = std::make_unique<TestFolder>();
        QVERIFY(m_work->isValid());
    }

    void cleanup() { m_work.reset(); }

    void acceptedLoginFillsRecordAndKeepsFiles()
    {
        auto link = linkTo(m_ftp.settings());
        // Trimming has to come before cutting: "  segredo1XYZ" becomes "segredo1XYZ" and then
        // "segredo1". Cut first, it would be "  segred" and the login would be refused.
        TAmigo amigo = newMember(kCpf, QStringLiteral("  ") + kSenha + QStringLiteral("XYZ"));
        // The password is trimmed and cut to 8 characters before it is sent.
        QCOMPARE(consulta(*link, amigo, true), QStringLiteral("00"));
        QVERIFY(!link->ocupado());

        QCOMPARE(amigo.Nome(), QStringLiteral("Maria Aparecida da Conceição"));
        QCOMPARE(amigo.Sexo(), QStringLiteral("Feminino"));
        QCOMPARE(amigo.Email(), QStringLiteral("maria@example.org"));
        QCOMPARE(amigo.Nascimento(), QStringLiteral("19800215"));
        QCOMPARE(amigo.CEP().Cep(), QStringLiteral("66010-000"));
        QCOMPARE(amigo.CEP().Uf(), QStringLiteral("PA"));
        QCOMPARE(amigo.CEP().Localidade(), QStringLiteral("Belém"));
        QCOMPARE(amigo.CEP().Ibge(), QStringLiteral("1501402"));
        QCOMPARE(amigo.CEP().Bairro(), QStringLiteral("Campina"));
        QCOMPARE(amigo.Pais(), QStringLiteral("55"));
        QCOMPARE(amigo.DDD(), QStringLiteral("91"));
        QCOMPARE(amigo.Fone(), QStringLiteral("988887777"));
        QCOMPARE(amigo.CEP().Numero(), QStringLiteral("12A"));
        QCOMPARE(amigo.Ident(), QStringLiteral("12345"));
        // Only the length is checked, because here the version comes from the real back office and
        // not from a fixed answer.
        QCOMPARE(amigo.Versao().size(), 6);

        // Card line file: document, member number, first name, then the card status line.
        const QByteArray card = readAll(CaminhoLocal(kCpf + QStringLiteral(".txt")));
        // Fixed widths: document filled to 14 digits, member number to 11, first name padded with
        // spaces to 20. The file is read as bytes so that the CR LF at the end is checked too.
        const QRegularExpression cardLayout(
            QStringLiteral("^00011144477735;00000012345;Maria               ;0;(\\d{8});(\\d{4})\r\n$"));
        QVERIFY2(cardLayout.match(QString::fromLatin1(card)).hasMatch(), card.constData());

        // "parceiros.txt" is the whole answer: the member line, the card line, the partners.
        QStringList answer;
        QVERIFY(TextFile::read(CaminhoLocal(QStringLiteral("parceiros.txt")), &answer));
        QVERIFY(answer.value(0).startsWith(QLatin1String("0000011144477735")));
        QVERIFY2(answer.value(1).contains(QStringLiteral(";Belém;")), qPrintable(answer.value(1)));
        QVERIFY(answer.contains(
            QRegularExpression(QStringLiteral("^@;\\s*11222333000181;Padaria Pão Quente;5,0000;1234,5000;.*"))));

        QCOMPARE(readAll(CaminhoLocal(kCpf + QStringLiteral(".png"))), kPhoto);
        for (const QString& name :
             {kCpf + QStringLiteral(".png"), kCpf + QStringLiteral(".txt"), QStringLiteral("parceiros.txt")})
            QVERIFY2(ownerOnly(CaminhoLocal(name)), qPrintable(name));
        // No request or answer file is left behind, here or in the outbox.
        QCOMPARE(filesIn(m_work->path()).size(), 3);
        QVERIFY(filesIn(m_root + QStringLiteral("/prod2/zmftp/zmout")).isEmpty());

        // The next login reuses the connection; without the photo flag no photo is sent.
        QFile::remove(CaminhoLocal(kCpf + QStringLiteral(".png")));
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        QVERIFY(!QFile::exists(CaminhoLocal(kCpf + QStringLiteral(".png"))));
        QVERIFY(filesIn(m_root + QStringLiteral("/prod2/zmftp/zmout")).isEmpty());
    }

    void refusedLoginShowsTheBackOfficeMessage()
    {
        auto link = linkTo(m_ftp.settings());
        QVERIFY(TextFile::write(CaminhoLocal(QStringLiteral("parceiros.txt")), {"@;old partner"}));
        TAmigo amigo = newMember(kCpf, QStringLiteral("errada"));
        // A marker: if the refused login wrote anything into the name, it would be gone.
        amigo.setNome(QStringLiteral("Antes"));
        const QString result = consulta(*link, amigo, false);
        // The wording belongs to the back office and is not fixed here. The check only rules out
        // the other outcomes: offline, accepted, and no answer.
        QVERIFY2(!result.isEmpty() && result != QLatin1String("00") && !result.contains(QLatin1String("Sem resposta")),
                 qPrintable(result));
        QCOMPARE(amigo.Nome(), QStringLiteral("Antes"));
        QCOMPARE(amigo.Versao().size(), 6);
        QVERIFY(!QFile::exists(CaminhoLocal(kCpf + QStringLiteral(".txt"))));
        // The refusal replaces the partner list.
        QStringList kept;
        QVERIFY(TextFile::read(CaminhoLocal(QStringLiteral("parceiros.txt")), &kept));
        // A refusal has its header on the first line and the text shown to the member on the
        // second.
        QCOMPARE(kept.value(1), result);
        QVERIFY(!link->ocupado());
    }

    void answersThatDoNotMatchTheRequest_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // The document in the header is not the one asked for, so the answer does not count as
        // one, and the member reads the same text as when nothing arrives.
        QTest::newRow("refusal for another document")
            << QByteArray("0100099999999999010400\r\nSenha incorreta.\r\n") << "Sem resposta, tente novamente...";
        // Here the header fits the request and only the member line names someone else. The answer
        // counts as received but wrong, hence a different text from the row above.
        QTest::newRow("accepted, member line of another document")
            << QByteArray("0000011144477735010400\r\nM;00099999999999;Outro;M;o@x;19700101;0;PA;Belém;0;B;55;91;1;1;"
                          "7\r\n0;20261221;1010\r\n")
            << "Erro na resposta, tente novamente";
        // The right document, but the line ends after the name, so the remaining fields cannot be
        // filled.
        QTest::newRow("accepted, short member line")
            << QByteArray("0000011144477735010400\r\nM;00011144477735;Maria\r\n")
            << "Erro na resposta, tente novamente";
    }

    void answersThatDoNotMatchTheRequest()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        m_backOffice->stop();
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        amigo.setNome(QStringLiteral("Antes"));
        // Started before the login, because it waits in the background for the request and the
        // login blocks this thread.
        QFuture<bool> played = answerNextRequestWith(m_root, answer);
        const QString result = consulta(*link, amigo, false);
        QVERIFY(played.result());
        // Restarted before the results are compared, so that a failed comparison does not leave
        // the next cases without a back office.
        QVERIFY2(startBackOffice(), qPrintable(m_backOffice->output()));
        QCOMPARE(result, expected);
        QCOMPARE(amigo.Nome(), QStringLiteral("Antes"));
        // Taken from the header even though the login failed, while the name above is untouched.
        QCOMPARE(amigo.Versao(), QStringLiteral("010400"));
        QVERIFY(!QFile::exists(CaminhoLocal(kCpf + QStringLiteral(".txt"))));
        // The answer is stored as the partner list even when its content is then rejected; the
        // card is written only for an accepted login.
        QVERIFY(QFile::exists(CaminhoLocal(QStringLiteral("parceiros.txt"))));
    }

    void noBackOfficeGivesNoAnswer()
    {
        m_backOffice->stop();
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        QElapsedTimer clock;
        clock.start();
        const QString result = consulta(*link, amigo, false);
        // Nine polls one second apart: the wait ends after about nine seconds.
        QVERIFY2(clock.elapsed() >= 8000 && clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        // The unanswered request is noted and deleted before the restart. Otherwise the new back
        // office would answer it, and the stray answer would upset later cases that expect an
        // empty outbox.
        const QStringList waiting = QDir(m_root + QStringLiteral("/prod2/zmftp/zminp")).entryList({"*.ans"});
        for (const QString& name : waiting)
            QFile::remove(m_root + QStringLiteral("/prod2/zmftp/zminp/") + name);
        QVERIFY2(startBackOffice(), qPrintable(m_backOffice->output()));
        QCOMPARE(result, QStringLiteral("Sem resposta, tente novamente..."));
        QCOMPARE(waiting.size(), 1); // the request stays for the back office
        QVERIFY(filesIn(m_work->path()).isEmpty());
        QVERIFY(!link->ocupado());
    }

    void noFtpServerGivesUnknownError()
    {
        FtpSettings settings = m_ftp.settings(3000);
        settings.port = 1; // nothing listens there
        auto link = linkTo(settings);
        TAmigo amigo = newMember(kCpf, kSenha);
        // A server that cannot be reached has its own text, different from a reset on an open
        // connection and from the empty text of a frozen one.
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("Erro desconhecido, tente novamente..."));
        QVERIFY(filesIn(m_work->path()).isEmpty());
        QVERIFY(!link->ocupado());
    }

    void resetDisconnects_data()
    {
        QTest::addColumn<bool>("inKeepAlive");
        QTest::newRow("during a login") << false;
        QTest::newRow("during the keep-alive NOOP") << true;
    }

    void resetDisconnects()
    {
        QFETCH(bool, inKeepAlive);
        // Stands between the link and the server, so the connection can be broken while the server
        // itself keeps running.
        FaultProxy proxy;
        QVERIFY2(proxy.start(m_ftp.host(), m_ftp.port()), qPrintable(proxy.errorString()));
        FtpSettings settings = m_ftp.settings();
        settings.port = proxy.port();
        auto link = linkTo(settings);
        TAmigo amigo = newMember(kCpf, kSenha);
        // Opens the connection that the reset is meant to hit. Without this login the reset would
        // come while connecting, which is retried.
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));

        // The next command on the open connection meets a reset.
        QVERIFY(proxy.setMode(FaultProxy::Mode::ResetAfterClientBytes, 0));
        // The keep-alive's outcome can be seen only in the state of the link, which is why the
        // checks below are the same for both rows.
        if (inKeepAlive)
            MantemConexao(*link);
        else
            QCOMPARE(consulta(*link, amigo, false),
                     QStringLiteral("Não foi possível consultar o servidor, tente novamente..."));
        QVERIFY(!link->ftp().connected());
        QVERIFY(!link->ocupado());
        // A single reset: the broken command is not tried again within the same call.
        QCOMPARE(proxy.resetCount(), 1);

        // The next login connects again.
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        QVERIFY(link->ftp().connected());
    }

    void resetWhileConnectingIsRetriedOnce()
    {
        FaultProxy proxy;
        QVERIFY2(proxy.start(m_ftp.host(), m_ftp.port()), qPrintable(proxy.errorString()));
        QVERIFY(proxy.setMode(FaultProxy::Mode::ResetAfterServerBytes, 10)); // inside the greeting
        FtpSettings settings = m_ftp.settings();
        settings.port = proxy.port();
        auto link = linkTo(settings);
        TAmigo amigo = newMember(kCpf, kSenha);
        // Accepted within one call, so the second attempt is made inside the login and the member
        // never sees the first one fail.
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        QCOMPARE(proxy.resetCount(), 1);
    }

    void frozenServerGivesTheEmptyResult()
    {
        FaultProxy proxy;
        QVERIFY2(proxy.start(m_ftp.host(), m_ftp.port()), qPrintable(proxy.errorString()));
        FtpSettings settings = m_ftp.settings(2000);
        settings.port = proxy.port();
        auto link = linkTo(settings);
        TAmigo amigo = newMember(kCpf, kSenha);
        // The connection has to be open before the proxy goes silent, so that the next login meets
        // a server that stops answering and not one that refuses.
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        QVERIFY(proxy.setMode(FaultProxy::Mode::Blackhole));
        // An error that is not a reset: the login screen reads the empty text as "offline".
        QCOMPARE(consulta(*link, amigo, false), QString());
        QVERIFY(!link->ocupado());
    }

    void localFileFailureGivesTheEmptyResult()
    {
        // A working folder that has gone away: the request file cannot be written.
        QTemporaryDir gone;
        // The process stays in the folder after it is removed, so the path for the request file
        // leads nowhere.
        QVERIFY(QDir::setCurrent(gone.path()));
        QVERIFY(gone.remove());
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        QCOMPARE(consulta(*link, amigo, false), QString());
        QVERIFY(!link->ocupado());
        // The login stopped before uploading, so the back office has nothing to answer.
        QVERIFY(QDir(m_root + QStringLiteral("/prod2/zmftp/zminp")).entryList(QDir::Files).isEmpty());
    }

    void lateAnswerIsStillTaken()
    {
        withoutBackOffice([&] {
            auto link = linkTo(m_ftp.settings());
            TAmigo amigo = newMember(kCpf, kSenha);
            QElapsedTimer clock;
            clock.start();
            // The answer comes 4,5 seconds after the request. The first polls, one second apart,
            // find nothing, and a later one takes it well before the ninth.
            QFuture<bool> played = answerNextRequestWith(m_root, kAccepted, 4500);
            QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
            QVERIFY(played.result());
            QVERIFY(clock.elapsed() >= 4500);
            QCOMPARE(amigo.Ident(), QStringLiteral("7"));
        });
    }

    void undeletableAnswerIsStillUsed()
    {
        // A second server on the same folders whose account may not delete. It is a pyftpdlib
        // server, run as this process's user: beside vsftpd its uploads would not belong to the
        // account's user, and the back office sets such requests aside.
        if (!pyftpdlib())
            QSKIP("a second pyftpdlib server; its uploads belong to the account's user only beside pyftpdlib");
        FtpServerProcess noDelete;
        FtpServerOptions options;
        // The "d" that lets a pyftpdlib account delete files is missing; reading, listing and
        // storing are still allowed.
        options.perm = QStringLiteral("elrafmwMT");
        QVERIFY2(noDelete.start(m_serverDir.filePath(QStringLiteral("nodelete")), m_root, options),
                 qPrintable(noDelete.errorString()));
        auto link = linkTo(noDelete.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        // Downloaded at every one of the nine polls, then used.
        QVERIFY(clock.elapsed() >= 8000);
        QCOMPARE(amigo.Nome(), QStringLiteral("Maria Aparecida da Conceição"));
        const QString outbox = m_root + QStringLiteral("/prod2/zmftp/zmout");
        // The answer the account could not delete. The test removes it directly on disk, because
        // later cases expect an empty outbox.
        const QStringList left = QDir(outbox).entryList({QStringLiteral("*.rsp")}, QDir::Files);
        QCOMPARE(left.size(), 1);
        QVERIFY(QFile::remove(outbox + QLatin1Char('/') + left.first()));
    }

    void controlConnectionIsReused()
    {
        FtpServerProcess* const server = pyftpdlib();
        if (!server)
            QSKIP("counts connections in the pyftpdlib server's log");
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        // The server is shared by all cases, so only the difference from this count says anything.
        const int before = server->acceptedConnections();
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        MantemConexao(*link);
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        // One connection for the login, the keep-alive and the second login together.
        QCOMPARE(server->acceptedConnections() - before, 1);
    }

    void photoAskedWhenTheLocalPhotoIsMissingOrEmpty_data()
    {
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<bool>("asked");
        // Stands for "do not create the file", since an empty array already means a file without
        // bytes.
        QTest::newRow("missing") << QByteArray("<none>") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("with bytes") << QByteArray("old photo") << false;
    }

    void photoAskedWhenTheLocalPhotoIsMissingOrEmpty()
    {
        QFETCH(QByteArray, local);
        QFETCH(bool, asked);
        const QString photo = CaminhoLocal(kCpf + QStringLiteral(".png"));
        if (local != "<none>")
            QVERIFY(writeFile(photo, local));
        const PedidoLogin pedido = PedidoLogin::para(kCpf, kSenha);
        // The request decides this from the photo in the working folder, so the file has to be in
        // place before the request is made.
        QCOMPARE(pedido.flgGetImag, asked);
        auto link = linkTo(m_ftp.settings());
        QCOMPARE(ResultText(ConsultaAmigo(*link, pedido).troca), QStringLiteral("00"));
        // The back office sends the photo only when the request's flag asks for it.
        QCOMPARE(readAll(photo), asked ? kPhoto : local);
        QVERIFY(filesIn(m_root + QStringLiteral("/prod2/zmftp/zmout")).isEmpty());
    }

    // The back office answers the photo request of a member without a photo with an empty
    // file: no photo is kept, so that the next login asks again.
    void emptyPhotoMeansNoPhoto()
    {
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpfLongo, kSenha);
        const QString photo = CaminhoLocal(kCpfLongo + QStringLiteral(".png"));
        // The second round shows that the first one left nothing that would stop the photo from
        // being asked for again.
        for (int login = 0; login < 2; ++login) {
            QVERIFY(PedidoLogin::para(kCpfLongo, kSenha).flgGetImag);
            QCOMPARE(consulta(*link, amigo, true), QStringLiteral("00"));
            QVERIFY(!QFile::exists(photo));
            // The empty photo was taken from the outbox like any other.
            QVERIFY(filesIn(m_root + QStringLiteral("/prod2/zmftp/zmout")).isEmpty());
        }
        QVERIFY(!link->ocupado());
    }

    void menuStatusComesFromTheCardJustWritten()
    {
        // An old card with another name and status 9. If the menu read anything but the card
        // written by the login below, these would show up.
        QVERIFY(TextFile::write(CaminhoLocal(kCpf + QStringLiteral(".txt")),
                                {QStringLiteral("00011144477735;00000000001;Antiga              ;9;20200101;0000")}));
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        const EstadoMenu estado = DecideMenu(kCpf, true);
        QVERIFY(estado.abre);
        QVERIFY(estado.cartao);
        QCOMPARE(estado.cartao->status(), QStringLiteral("0"));
        QCOMPARE(estado.cartao->firstName, QStringLiteral("Maria"));
        QCOMPARE(estado.dhConsulta.left(10), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Ten characters of date and six more after it.
        QCOMPARE(estado.dhConsulta.size(), 16);
    }

    void longFirstNameIsCutInTheCard()
    {
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpfLongo, kSenha);
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
        const QByteArray card = readAll(CaminhoLocal(kCpfLongo + QStringLiteral(".txt")));
        // The first 20 of the name's 26 letters, with no space added, and the member number 777
        // filled to 11 digits.
        QVERIFY2(card.startsWith("00052998224725;00000000777;Maximilianoaugustofe;0;"), card.constData());
    }

    void dataConnectionFailureEndsThePolling()
    {
        FtpServerProcess* const server = pyftpdlib();
        if (!server)
            QSKIP("refuses data connections through the pyftpdlib server's switch");
        withoutBackOffice([&] {
            auto link = linkTo(m_ftp.settings());
            TAmigo amigo = newMember(kCpf, kSenha);
            // Once the request is in, every data connection is refused.
            QFuture<bool> refusing = QtConcurrent::run([this, server] {
                // Ends the watch if no request ever arrives, so that waiting for its result cannot
                // hang the test.
                const QDeadlineTimer deadline(15000);
                while (!deadline.hasExpired()) {
                    if (!QDir(m_root + QStringLiteral("/prod2/zmftp/zminp"))
                             .entryList({"*.ans"}, QDir::Files)
                             .isEmpty())
                        return server->refuseDataConnections(true);
                    QThread::msleep(5);
                }
                return false;
            });
            QElapsedTimer clock;
            clock.start();
            const QString result = consulta(*link, amigo, false);
            const qint64 elapsed = clock.elapsed();
            QVERIFY(refusing.result());
            // Switched back at once, before the results are compared, because the server is shared
            // with the cases that follow.
            QVERIFY(server->refuseDataConnections(false));
            // The request was never answered; left here, the restarted back office would take it.
            for (const QString& name : QDir(m_root + QStringLiteral("/prod2/zmftp/zminp")).entryList(QDir::Files))
                QFile::remove(m_root + QStringLiteral("/prod2/zmftp/zminp/") + name);
            // The first failed poll ends the wait, and the login maps it as an error: offline.
            QCOMPARE(result, QString());
            // Well under the nine seconds or so of a full wait, so the polling did stop early.
            QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
            QVERIFY(!link->ocupado());
        });
        // With the switch off and the back office running again, a new link must work as usual.
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        QCOMPARE(consulta(*link, amigo, false), QStringLiteral("00"));
    }

    void boundedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("photo");
        QTest::addColumn<QString>("expected");
        QByteArray partners;
        for (int i = 0; i < 10000; ++i)
            partners += "@;11222333000181;Parceiro " + QByteArray::number(i)
                + ";5,0000;1234,5000;Rua Augusta 10;Consola\xe7\xe3o;S\xe3o Paulo;SP\r\n";
        QTest::newRow("10 000 partners") << kAccepted + partners << QByteArray() << "00";
        // Begins with a valid answer, so only the size can be the reason for the refusal.
        QTest::newRow("answer beyond 8 MiB") << kAccepted + QByteArray(8 * 1024 * 1024, 'x') << QByteArray()
                                             << "Resposta inválida do servidor, tente novamente...";
        // One byte over the limit. The answer itself is valid, yet the whole login fails with the
        // photo.
        QTest::newRow("photo beyond 5 MiB")
            << kAccepted << QByteArray(5 * 1024 * 1024 + 1, 'p') << "Resposta inválida do servidor, tente novamente...";
        QTest::newRow("refusal message cut to 1000")
            << QByteArray("0100011144477735010400\r\n") + QByteArray(20000, 'm') + "\r\n"
            << QByteArray() << QString(1000, QLatin1Char('m'));
    }

    void boundedAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, photo);
        QFETCH(QString, expected);
        withoutBackOffice([&] {
            auto link = linkTo(m_ftp.settings());
            TAmigo amigo = newMember(kCpf, kSenha);
            QFuture<bool> played = answerNextRequestWith(m_root, answer, 0, photo);
            // The photo is asked for only in the row that has one, as the others play none.
            const QString result = consulta(*link, amigo, !photo.isEmpty());
            QVERIFY(played.result());
            QCOMPARE(result, expected);
            QVERIFY(!QFile::exists(CaminhoLocal(kCpf + QStringLiteral(".png"))));
            if (expected == QLatin1String("00")) {
                QStringList kept;
                QVERIFY(TextFile::read(CaminhoLocal(QStringLiteral("parceiros.txt")), &kept));
                // The three lines of kAccepted and 10 000 partners, none lost.
                QCOMPARE(kept.size(), 10003);
            }
            // Clears whatever a rejected answer or photo left in the outbox before the back office
            // starts again.
            for (const QString& name : filesIn(m_root + QStringLiteral("/prod2/zmftp/zmout")))
                QFile::remove(m_root + QStringLiteral("/prod2/zmftp/zmout/") + name);
        });
    }

    void oneRoutineAtATime()
    {
        auto link = linkTo(m_ftp.settings());
        TAmigo amigo = newMember(kCpf, kSenha);
        // Declared outside the block, because the login can finish only once the client is
        // released at its end.
        QFuture<QString> login;
        {
            BackOfficeLink::Uso held(*link);
            QVERIFY(link->ocupado());
            // Captures by reference: link and record must outlive the login, which result() below
            // waits for.
            login = QtConcurrent::run([&] { return consulta(*link, amigo, false); });
            // The keep-alive gives up at once while the client is held.
            MantemConexao(*link);
            QThread::msleep(1500);
            QVERIFY(!login.isFinished());
            // The login waits before it uploads anything, not just before it reads the answer.
            QVERIFY(QDir(m_root + QStringLiteral("/prod2/zmftp/zminp")).entryList(QDir::Files).isEmpty());
        }
        QCOMPARE(login.result(), QStringLiteral("00"));
        QVERIFY(!link->ocupado());
        // With the client free again the keep-alive goes through and the connection stays open.
        MantemConexao(*link);
        QVERIFY(link->ftp().connected());
    }
};

// The class needs a server kind to be constructed, which Qt's own test main cannot supply.
FTP_SERVERS_TEST_MAIN(TestLoginExchange)
#include "test_login_exchange.moc"
