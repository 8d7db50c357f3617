// The log lines of a login against the real FTP server and back office. This test runs with
// QT_LOGGING_RULES="zumlet.*=true" (set by its CMake registration): the program's lines are
// caught through a message handler, the back office's are its output, started with the rules
// of each case. Neither ever shows the password, its hash, the FTP account's password, or the
// member's document, e-mail or phone; a category switched off says nothing, and without rules
// no debug line appears.

#include "exchange/backoffice_link.h"
#include "exchange/exchange_log.h"
#include "exchange/login_transaction.h"
#include "tests/support/test_site.h"
#include "tests/support/result_text.h"
#include "tests/support/test_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

const QString kCpf = QStringLiteral("11144477735");
const QString kSenha = QStringLiteral("sigilo42");
const QString kEmail = QStringLiteral("maria.sigilo@example.org");
const QString kFone = QStringLiteral("987651234");
const QString kClientId = QStringLiteral("12345678901");
const QByteArray kPhoto = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x07');

// A request line of the back office: code, file name, status, milliseconds.
const QRegularExpression kRequestLine(QStringLiteral("^0802 [0-9A-F-]{14}\\d{15}\\.ans (00|\\d\\d) \\d+ms"),
                                      QRegularExpression::MultilineOption);

// Every message of the program's side while it lives, as "category: message", from any thread.
class CaughtLog
{
public:
    CaughtLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&CaughtLog::handle);
    }
    ~CaughtLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CaughtLog(const CaughtLog&) = delete;
    CaughtLog& operator=(const CaughtLog&) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (CaughtLog* log = s_current) {
            std::lock_guard<std::mutex> lock(log->m_mutex);
            log->m_lines << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline CaughtLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// QT_LOGGING_RULES for the processes started while it lives ("": none).
class ChildRules
{
public:
    explicit ChildRules(const QByteArray& rules)
        : m_wasSet(qEnvironmentVariableIsSet("QT_LOGGING_RULES")), m_saved(qgetenv("QT_LOGGING_RULES"))
    {
        set(!rules.isEmpty(), rules);
    }
    ~ChildRules() { set(m_wasSet, m_saved); }

private:
    static void set(bool on, const QByteArray& rules)
    {
        if (on)
            qputenv("QT_LOGGING_RULES", rules);
        else
            qunsetenv("QT_LOGGING_RULES");
    }

    bool m_wasSet;
    QByteArray m_saved;
};

QStringList linesOf(const QString& category, const QStringList& lines)
{
    return lines.filter(
        QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(category) + QStringLiteral(": ")));
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private:
    // Each data row starts the back office under its own logging rules.
    TestSite m_site{[](TestSiteOptions& o) { o.backOffice = false; }};
    QString m_hash;

    // What no log line may hold.
    QStringList secrets() const
    {
        return {kSenha, m_hash, m_hash.section(QLatin1Char('$'), -1), m_site.ftp().password(), kCpf, kEmail, kFone};
    }

    void verifyNoSecretIn(const QString& side, const QStringList& lines)
    {
        for (const QString& secret : secrets()) {
            for (const QString& line : lines)
                QVERIFY2(!line.contains(secret), qPrintable(side + QStringLiteral(" logged a secret: ") + line));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(qgetenv("QT_LOGGING_RULES"), QByteArray("zumlet.*=true"));
        QVERIFY(lcExchange().isDebugEnabled());
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        QVERIFY2(m_site.addMember(kCpf, kSenha, QStringLiteral("Maria Sigilo"), kEmail,
                                  {"--ddd", "91", "--fone", kFone, "--ident", "4321", "--nascimento", "19800115",
                                   "--cep", "66010000"}),
                 qPrintable(m_site.errorString()));
        QVERIFY2(m_site.setPhoto(kCpf, kPhoto), qPrintable(m_site.errorString()));

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hash"));
        db.setDatabaseName(m_site.databaseUrl().mid(7));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT password_hash FROM members")) && query.next());
        m_hash = query.value(0).toString();
        QVERIFY2(m_hash.startsWith(QLatin1String("$argon2id$")), qPrintable(m_hash));
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(QStringLiteral("hash")); }

    // The back office's rules of each case; the program's side always has every category on.
    void loginLogs_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<bool>("requests"); // the request lines are there
        QTest::addColumn<bool>("debug");    // debug lines of the store and the requests are there

        QTest::newRow("every category on") << QByteArray("zumlet.*=true") << true << true;
        QTest::newRow("request lines off")
            << QByteArray("zumlet.*=true;zumlet.backoffice.requests=false") << false << true;
        QTest::newRow("no rules") << QByteArray() << true << false;
    }

    void loginLogs()
    {
        QFETCH(QByteArray, rules);
        QFETCH(bool, requests);
        QFETCH(bool, debug);

        {
            const ChildRules childRules(rules);
            QVERIFY2(m_site.startBackOffice(), qPrintable(m_site.errorString()));
        }
        BackOfficeProcess* backOffice = &m_site.backOffice();
        TestFolder work;
        QVERIFY(work.isValid());
        QStringList program;
        {
            const CaughtLog caught;
            BackOfficeLink link(m_site.ftp().settings(), kClientId);
            QCOMPARE(ResultText(ConsultaAmigo(link, PedidoLogin{kCpf, kSenha, true}).troca), QStringLiteral("00"));
            QVERIFY(QFile::exists(work.filePath(kCpf + QStringLiteral(".png"))));
            QCOMPARE(ResultText(ConsultaAmigo(link, PedidoLogin{kCpf, QStringLiteral("errada1"), false}).troca),
                     QStringLiteral("CPF/CNPJ ou senha inválidos."));
            program = caught.lines();
        }
        QVERIFY(backOffice->stop());
        const QString output = backOffice->output();
        const QStringList backOfficeLines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        // The program's side: each exchange with its code, names and outcome; the connection.
        const QStringList exchanges = linesOf(QStringLiteral("zumlet.exchange"), program);
        QCOMPARE(exchanges.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^zumlet.exchange: 0802 [0-9A-F-]{14}\\d{15}\\.ans -> "
                                                   "[0-9A-F-]{14}\\d{15}\\.rsp: accepted in \\d+ ms$"))
                     .match(exchanges.at(0))
                     .hasMatch(),
                 qPrintable(exchanges.at(0)));
        QVERIFY2(exchanges.at(1).contains(QLatin1String(": refused in ")), qPrintable(exchanges.at(1)));
        QVERIFY2(
            !linesOf(QStringLiteral("zumlet.exchange.ftp"), program).filter(QStringLiteral("connected to")).isEmpty(),
            qPrintable(program.join(QLatin1Char('\n'))));
        verifyNoSecretIn(QStringLiteral("the program"), program);

        // The back office's side.
        QVERIFY2(output.contains(QLatin1String("READY instance")), qPrintable(output));
        QCOMPARE(output.count(kRequestLine), requests ? 2 : 0);
        QCOMPARE(linesOf(QStringLiteral("zumlet.backoffice.requests"), backOfficeLines).isEmpty(),
                 !(requests && debug));
        QCOMPARE(linesOf(QStringLiteral("zumlet.backoffice.store"), backOfficeLines).isEmpty(), !debug);
        if (requests && debug) {
            // Whose request it was, masked.
            QVERIFY2(output.contains(QLatin1String("document ************35")), qPrintable(output));
        }
        if (!debug)
            QVERIFY2(backOfficeLines.filter(QRegularExpression(QStringLiteral("^zumlet\\."))).isEmpty(),
                     qPrintable(output));
        verifyNoSecretIn(QStringLiteral("the back office"), backOfficeLines);
    }
};

QTEST_GUILESS_MAIN(TestLogging)
#include "test_logging.moc"
