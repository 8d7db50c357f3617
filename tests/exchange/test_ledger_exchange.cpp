// Statements, invoices and access counts from the program's own transactions against the real
// FTP server and back office.

#include "exchange/access_count_transaction.h"
#include "exchange/backoffice_link.h"
#include "exchange/exchange_channel.h"
#include "exchange/invoice_transaction.h"
#include "exchange/login_transaction.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_summary_line.h"
#include "exchange/statement_transaction.h"
#include "exchange/text_file.h"
#include "session/tamigo.h"
#include "tests/support/result_text.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kClientId = QStringLiteral("12345678901");
// The members live in one back office database for the whole run, so what one case credits or
// counts for a member is still there in the next. A new case has to pick a member whose exact
// totals no later case compares.
const QString kMaria = QStringLiteral("11144477735");      // in good standing
const QString kJoao = QStringLiteral("52998224725");       // in good standing
const QString kCarla = QStringLiteral("12345678909");      // not in good standing
const QString kPadaria = QStringLiteral("11222333000181"); // 5 %, at most 50,00 per invoice
const QString kOtica = QStringLiteral("11444777000161");   // 7,5 %, at most 1.000,00
const QString kMachineA = QStringLiteral("0A-1B-2C-3D-4E-5F");
// Differs from kMachineA only in its last pair, so a back office that compared less than the whole
// text would take both for one machine.
const QString kMachineB = QStringLiteral("0A-1B-2C-3D-4E-60");

// What the statements screen reads from a statement file.
struct Statement
{
    // Result code and document run together: "00" and then the document filled with zeros to 14
    // digits. Stays empty when the file could not be read.
    QString firstLine;
    // Amounts are whole cents: 5,00 is held as 500.
    StatementSummaryLine summary;
    QList<StatementDetailLine> details;
};

// Has no failure result of its own. An unreadable file gives a Statement with an empty first line
// and no details, so callers learn of it from their own comparisons.
Statement readStatement(const QString& name)
{
    Statement statement;
    QStringList lines;
    if (!TextFile::read(CaminhoLocal(name), &lines))
        return statement;
    statement.firstLine = lines.value(0);
    QString reason;
    StatementSummaryLine::read(lines.value(1), &statement.summary, &reason);
    // The lines before the details are offered to the detail reader too, and only what it accepts
    // is kept. The size of details therefore counts real detail lines wherever they stand in the
    // file.
    for (const QString& line : lines) {
        StatementDetailLine detail;
        if (StatementDetailLine::read(line, &detail, &reason))
            statement.details << detail;
    }
    return statement;
}

// The permission bits of a file; -1 when it does not exist.
int modeOf(const QString& path)
{
    // The mask drops the file type bits; without it a regular file would give 0100600 and never
    // equal 0600.
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The default emission date is worked out anew at each call and lies yesterday, inside the
// accepted range of 180 days. Only emitter and number vary in the key, so a case that expects "00"
// needs a pair that no earlier case has had credited.
PedidoNota nota(const QString& member, const QString& emitter, const QString& number, double discount, double value,
                const QDateTime& emitted = QDateTime::currentDateTime().addDays(-1))
{
    // Discount comes before value here and in the parameters. Both are doubles, so swapping them
    // would still compile and would turn a valid invoice into one refused for its discount.
    return {member, ChaveNFeDigitada(emitter, QStringLiteral("1"), number), emitted, discount, value};
}

} // namespace

// Each case sends requests through one shared link and checks both the returned text and what is
// left on disk or in the back office. Site, members, partners and link are made once; the working
// folder is new for each case. Qt Test runs the cases in the order they are declared, and they
// build on that: the first one expects Maria's ledger to be empty, and later ones add to it.
class TestLedgerExchange : public QObject
{
    Q_OBJECT

private:
    // Declared before the link, and so destroyed after it: the servers outlive the connection to
    // them.
    TestSite m_site;
    std::unique_ptr<TestFolder> m_work;
    std::unique_ptr<BackOfficeLink> m_link;

    // Gives the command's output on exit code 0 and a null string otherwise. Callers test for
    // non-empty output, so a command must both succeed and print something to pass.
    QString admin(const QStringList& words, const QStringList& args)
    {
        QString output;
        if (m_site.admin(words, args, &output) == 0)
            return output;
        // The output goes in as an argument and not as the format, because a percent sign in it
        // would otherwise be read as a conversion.
        qWarning("%s", qPrintable(output));
        return QString();
    }

    // All members get the same password, the one loggedIn() sends. The phone matters later: a
    // statement request is refused when its contact data differ from those stored here.
    void addMember(const QString& document, const QString& name, const QString& email)
    {
        QVERIFY2(
            m_site.addMember(document, QStringLiteral("segredo1"), name, email,
                             {"--ddd", "91", "--fone", "988887777", "--nascimento", "19800115", "--cep", "66010000"}),
            qPrintable(m_site.errorString()));
    }

    // The member record after an online login, as the statements screen has it.
    TAmigo loggedIn(const QString& document)
    {
        TAmigo amigo;
        // The placeholder address has to give way to the stored one at login; the first case
        // checks that it did.
        AplicaValoresIniciais(amigo, QStringLiteral("placeholder@example.org"));
        amigo.setCpfCnpj(document);
        const ResultadoLogin login = ConsultaAmigo(*m_link, PedidoLogin{document, QStringLiteral("segredo1"), false});
        // The login's outcome is not checked here. A caller that depends on it sees a failure in
        // the record's fields or in the next request.
        AplicaLogin(amigo, login);
        return amigo;
    }

    // Request and answer files left in the working folder.
    QStringList exchangeFiles() const
    {
        return QDir(m_work->path())
            .entryList({QStringLiteral("*.tmp"), QStringLiteral("*.rsp")}, QDir::Files | QDir::Hidden);
    }

    PedidoExtrato lastYear(const TAmigo& amigo)
    {
        // Taken once, so that both ends of the period are measured from the same instant.
        const QDateTime now = QDateTime::currentDateTime();
        return PedidoExtrato::para(amigo, now.addDays(-365), now);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        addMember(kMaria, QStringLiteral("Maria Aparecida"), QStringLiteral("maria@example.org"));
        addMember(kJoao, QStringLiteral("João Dias"), QStringLiteral("joao@example.org"));
        addMember(kCarla, QStringLiteral("Carla Dias"), QStringLiteral("carla@example.org"));
        // Checks two things at once: a failed command gives a null string, which contains no text,
        // and a successful one must report the new standing.
        QVERIFY(admin({"member", "status"}, {"--cpfcnpj", kCarla, "--status", "1"}).contains("not in good standing"));
        QVERIFY(!admin({"partner", "add"},
                       {"--cpfcnpj", kPadaria, "--nome", "Padaria Pão Quente", "--percentual", "5", "--valormax", "50"})
                     .isEmpty());
        // The command takes a decimal point, whereas statement amounts are written with a comma.
        QVERIFY(!admin({"partner", "add"},
                       {"--cpfcnpj", kOtica, "--nome", "Ótica Visão", "--percentual", "7.5", "--valormax", "1000"})
                     .isEmpty());
        // Built after start(), since the link takes its settings from the running FTP server.
        m_link = std::make_unique<BackOfficeLink>(m_site.ftp().settings(), kClientId);
    }

    void init()
    {
        m_work = std::make_unique<TestFolder>();
        QVERIFY(m_work->isValid());
    }

    // Removes the folder before the next init(). Without this, the assignment there would create
    // the new folder first and only then destroy the old one.
    void cleanup() { m_work.reset(); }

    void invoiceIsCreditedInTheNextStatement()
    {
        const TAmigo maria = loggedIn(kMaria);
        QCOMPARE(maria.Email(), QStringLiteral("maria@example.org"));
        // 5 % of 100,00; 5 % of 2.000,00 capped at 50,00; 7,5 % of 0,10 rounds half up to 1 cent.
        QCOMPARE(ResultText(EnviaNota(*m_link, nota(kMaria, kPadaria, "123", 2.5, 100.0))), QStringLiteral("00"));
        QCOMPARE(ResultText(EnviaNota(*m_link, nota(kMaria, kPadaria, "124", 0, 2000.0))), QStringLiteral("00"));
        QCOMPARE(ResultText(EnviaNota(*m_link, nota(kMaria, kOtica, "9", 0.05, 0.10))), QStringLiteral("00"));
        QVERIFY(!m_link->ocupado());
        // Nothing of the exchange is left behind.
        QVERIFY(exchangeFiles().isEmpty());

        QCOMPARE(ResultText(ConsultaExtrato(*m_link, lastYear(maria))), QStringLiteral("00"));
        QCOMPARE(modeOf(CaminhoLocal(ArquivoExtrato)), 0600);
        const Statement s = readStatement(ArquivoExtrato);
        QVERIFY(s.firstLine.startsWith(QLatin1String("0000011144477735")));
        QCOMPARE(s.summary.creditos, 500 + 5000 + 1);
        QCOMPARE(s.summary.saldo, 5501);
        // In cents, from the discounts 2,50, 0 and 0,05 of the three invoices. Discounts are a
        // total of their own and do not enter the balance above.
        QCOMPARE(s.summary.descontos, 250 + 5);
        QCOMPARE(s.details.size(), 3);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // After the date and a space come 41 characters: the description on the left, the amount
        // flush right. 5,00 therefore has one more space before it than 50,00 on the next line.
        QCOMPARE(s.details.at(0).text, today + QStringLiteral(" Nota Padaria Pão Quente              5,00"));
        QCOMPARE(s.details.at(1).text, today + QStringLiteral(" Nota Padaria Pão Quente             50,00"));
        QCOMPARE(s.details.at(2).text, today + QStringLiteral(" Nota Ótica Visão                     0,01"));
        for (const StatementDetailLine& d : s.details)
            QVERIFY(d.highlighted);
        QVERIFY(exchangeFiles().isEmpty());
    }

    void statementSummaryAndUses()
    {
        // Amounts are given without a sign; the kind decides whether they add or subtract. The
        // last entry is dated one day after the period asked for below, so it must not show in any
        // figure or line.
        for (const QStringList& entry : {QStringList{"credit", "150.00", "20240105", "Crédito de boas-vindas"},
                                         QStringList{"bonus", "20", "20240210", "Bônus de aniversário"},
                                         QStringList{"use", "25.50", "20240301", "Utilização na Padaria Pão Quente"},
                                         QStringList{"use", "1", "20240302", "Taxa"},
                                         QStringList{"credit", "9.99", "20240401", "Depois do período"}})
            QVERIFY(!admin({"ledger", "add"},
                           {"--cpfcnpj", kJoao, "--kind", entry[0], "--amount", entry[1], "--day", entry[2],
                            "--description", entry[3]})
                         .isEmpty());
        const TAmigo joao = loggedIn(kJoao);
        const QDateTime first(QDate(2024, 1, 1), QTime(12, 0));
        const QDateTime last(QDate(2024, 3, 31), QTime(12, 0));
        QCOMPARE(ResultText(ConsultaExtrato(*m_link, PedidoExtrato::para(joao, first, last))), QStringLiteral("00"));
        const Statement s = readStatement(ArquivoExtrato);
        // Uses are 25,50 + 1,00 = 26,50, and the balance is 150,00 + 20,00 - 26,50 = 143,50. The
        // credit of 9,99 from April would make it 153,49.
        QCOMPARE((QList<qint64>{s.summary.creditos, s.summary.bonus, s.summary.utilizacoes, s.summary.saldo,
                                s.summary.descontos}),
                 (QList<qint64>{15000, 2000, 2650, 14350, 0}));
        QCOMPARE(s.details.size(), 4);
        QCOMPARE(s.details.at(0).text, QStringLiteral("05/01/2024 Crédito de boas-vindas             150,00"));
        QVERIFY(s.details.at(0).highlighted && s.details.at(1).highlighted);
        // The description has 28 characters at most: "Utilização na Padaria Pão Quente" has 32 and
        // loses its last four. A use is printed with a minus sign although it was entered without
        // one.
        QCOMPARE(s.details.at(2).text, QStringLiteral("01/03/2024 Utilização na Padaria Pão Qu       -25,50"));
        QVERIFY(!s.details.at(2).highlighted && !s.details.at(3).highlighted);

        // The statement of uses: only the uses, no summary line.
        QCOMPARE(ResultText(ConsultaUtilizacoes(*m_link, PedidoExtrato::para(joao, first, last))),
                 QStringLiteral("00"));
        QStringList uses;
        QVERIFY(TextFile::read(CaminhoLocal(ArquivoUtilizacoes), &uses));
        // Compared as raw text after the header line, so the characters in front of the date are
        // checked as well.
        QCOMPARE(uses.mid(1),
                 (QStringList{"* 001/03/2024 Utilização na Padaria Pão Qu       -25,50",
                              "* 002/03/2024 Taxa                                -1,00"}));
        QCOMPARE(modeOf(CaminhoLocal(ArquivoUtilizacoes)), 0600);

        // An empty period: zeros, the balance up to its end, no detail lines.
        QCOMPARE(ResultText(ConsultaExtrato(*m_link,
                                            PedidoExtrato::para(joao, QDateTime(QDate(2024, 3, 5), QTime()),
                                                                QDateTime(QDate(2024, 3, 20), QTime())))),
                 QStringLiteral("00"));
        const Statement empty = readStatement(ArquivoExtrato);
        // The balance is not limited to the period: everything up to 20 March counts, which gives
        // the same 143,50 although no entry falls between the two dates.
        QCOMPARE((QList<qint64>{empty.summary.creditos, empty.summary.bonus, empty.summary.utilizacoes,
                                empty.summary.saldo, empty.summary.descontos}),
                 (QList<qint64>{0, 0, 0, 14350, 0}));
        QVERIFY(empty.details.isEmpty());
    }

    void statementNeedsTheStoredContact()
    {
        TAmigo joao = loggedIn(kJoao);
        // Differs from the phone given in addMember(), while the document is still João's. The
        // refusal can only come from comparing the contact data.
        joao.setFone(QStringLiteral("911112222"));
        // Old content put there beforehand, so that a replaced file can be told from one left
        // alone.
        QVERIFY(TextFile::write(CaminhoLocal(ArquivoExtrato), {"old"}));
        const QString refused = ResultText(ConsultaExtrato(*m_link, lastYear(joao)));
        QCOMPARE(refused, QStringLiteral("Os dados do amigo não conferem com o cadastro. Faça o login novamente."));
        // The refusal replaces the statement file; nothing of the ledger is in it.
        QStringList kept;
        QVERIFY(TextFile::read(CaminhoLocal(ArquivoExtrato), &kept));
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.value(1), refused);
        // An unknown document gets the same refusal.
        TAmigo stranger = joao;
        stranger.setCpfCnpj(QStringLiteral("98765432100"));
        // Since the text is the same, the answer does not tell whether a document is registered.
        QCOMPARE(ResultText(ConsultaUtilizacoes(*m_link, lastYear(stranger))), refused);
    }

    void invoiceRefusals_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("emitter");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("message");
        // Shares its first eight digits with kPadaria, so the lookup must compare the whole
        // document.
        QTest::newRow("not a partner") << kMaria << "11222333000262" << 0.0 << 10.0 << 1
                                       << "O emitente desta nota não é um parceiro Zumlet.";
        QTest::newRow("emitted in the future")
            << kMaria << kPadaria << 0.0 << 10.0 << -1 << "A data de emissão da nota está no futuro.";
        QTest::newRow("older than 180 days")
            << kMaria << kPadaria << 0.0 << 10.0 << 181 << "A nota foi emitida há mais de 180 dias.";
        QTest::newRow("discount above the value")
            << kMaria << kPadaria << 10.01 << 10.0 << 1 << "O desconto não pode ser maior que o valor da nota.";
        QTest::newRow("not in good standing")
            << kCarla << kPadaria << 0.0 << 10.0 << 1
            << "Seu cadastro não está em dia. Regularize a mensalidade para usar este serviço.";
    }

    void invoiceRefusals()
    {
        QFETCH(QString, member);
        QFETCH(QString, emitter);
        QFETCH(double, discount);
        QFETCH(double, value);
        QFETCH(int, daysAgo);
        QFETCH(QString, message);
        // Days are subtracted, so -1 in the data means tomorrow. The rows for kPadaria share
        // number 4242, which works because a refused invoice is not recorded; were one accepted,
        // the next would be refused as already reported.
        const PedidoNota pedido = nota(member, emitter, QStringLiteral("4242"), discount, value,
                                       QDateTime::currentDateTime().addDays(-daysAgo));
        QCOMPARE(ResultText(EnviaNota(*m_link, pedido)), message);
    }

    void aRefusedInvoiceIsNotTaken()
    {
        // Refused for its discount, the same invoice is credited once corrected.
        QCOMPARE(ResultText(EnviaNota(*m_link, nota(kJoao, kPadaria, "4343", 20.0, 10.0))),
                 QStringLiteral("O desconto não pode ser maior que o valor da nota."));
        QCOMPARE(ResultText(EnviaNota(*m_link, nota(kJoao, kPadaria, "4343", 1.0, 10.0))), QStringLiteral("00"));
    }

    void anInvoiceIsCreditedOnceWhoeverSubmitsIt()
    {
        // Kept in a variable so that the second sending is identical, emission time included.
        const PedidoNota first = nota(kMaria, kOtica, "777", 0, 10.0);
        QCOMPARE(ResultText(EnviaNota(*m_link, first)), QStringLiteral("00"));
        QCOMPARE(ResultText(EnviaNota(*m_link, first)), QStringLiteral("Esta nota já foi informada."));
        PedidoNota byJoao = first;
        // Only the member changes. The refusal that follows shows that an invoice is known by its
        // key and not by who sends it.
        byJoao.cpfCnpj = kJoao;
        QCOMPARE(ResultText(EnviaNota(*m_link, byJoao)), QStringLiteral("Esta nota já foi informada."));
    }

    void accessCounts()
    {
        // The starting point for the count of 2 below; no earlier case may count an access for
        // Maria.
        const QString before = admin({"accesses", "show"}, {"--cpfcnpj", kMaria});
        QVERIFY(before.startsWith(QLatin1String("0 access count(s)")));
        QCOMPARE(ResultText(ContaAcesso(*m_link, kMaria, kMachineA)), QStringLiteral("00"));
        QCOMPARE(ResultText(ContaAcesso(*m_link, kMaria, kMachineA)), QStringLiteral("00"));
        // Another machine while the first one watches.
        QCOMPARE(ResultText(ContaAcesso(*m_link, kMaria, kMachineB)),
                 QStringLiteral("A transmissão já está sendo assistida em outro computador com este cadastro."));
        // An empty machine is not taken for the one already watching.
        QCOMPARE(ResultText(ContaAcesso(*m_link, kMaria, QString())),
                 QStringLiteral("A transmissão já está sendo assistida em outro computador com este cadastro."));
        QCOMPARE(ResultText(ContaAcesso(*m_link, kCarla, kMachineA)),
                 QStringLiteral("Seu cadastro não está em dia. Regularize a mensalidade para usar este serviço."));
        // Each accepted request counted once, with its machine.
        const QString after = admin({"accesses", "show"}, {"--cpfcnpj", kMaria});
        QVERIFY2(after.startsWith(QLatin1String("2 access count(s)")), qPrintable(after));
        QCOMPARE(after.count(kMachineA), 2);
        QVERIFY(!after.contains(kMachineB));
        QVERIFY(exchangeFiles().isEmpty());
    }

    void accessCountFailuresGiveTheEmptyText()
    {
        FtpSettings settings = m_site.ftp().settings(3000);
        settings.port = 1; // nothing listens there
        // A link of its own, so that the failed connection does not touch the one the other cases
        // share.
        BackOfficeLink nowhere(settings, kClientId);
        const ResultadoTroca result = ContaAcesso(nowhere, kJoao, kMachineA);
        QCOMPARE(result.estado, ResultadoTroca::Estado::Falhou);
        QCOMPARE(result.mensagem, QString());
        QVERIFY(!nowhere.ocupado());
    }

    void aCountWaitsForTheRoutineHoldingTheClient()
    {
        // Declared outside the block, because the count can finish only after the block has
        // released the client.
        QFuture<ResultadoTroca> count;
        {
            BackOfficeLink::Uso held(*m_link);
            count = QtConcurrent::run([this] { return ContaAcesso(*m_link, kJoao, kMachineB); });
            // Long enough for the count to have sent its request if it did not wait. The empty
            // inbox below shows that it had not even uploaded one.
            QThread::msleep(1500);
            QVERIFY(!count.isFinished());
            QVERIFY(QDir(m_site.root() + QStringLiteral("/prod2/zmftp/zminp")).entryList(QDir::Files).isEmpty());
        }
        QCOMPARE(ResultText(count.result()), QStringLiteral("00"));
        QVERIFY(admin({"accesses", "show"}, {"--cpfcnpj", kJoao}).contains(kMachineB));
        // A count and a statement started together both complete, one after the other.
        const TAmigo joao = loggedIn(kJoao);
        // The record is captured by value, as the routine runs on another thread. Which of the two
        // routines gets the client first is left open, and the checks do not depend on it.
        QFuture<ResultadoTroca> statement =
            QtConcurrent::run([this, joao] { return ConsultaExtrato(*m_link, lastYear(joao)); });
        QFuture<ResultadoTroca> another = QtConcurrent::run([this] { return ContaAcesso(*m_link, kJoao, kMachineB); });
        QCOMPARE(ResultText(statement.result()), QStringLiteral("00"));
        QCOMPARE(ResultText(another.result()), QStringLiteral("00"));
        QVERIFY(!m_link->ocupado());
    }
};

// Runs the cases under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLedgerExchange)
#include "test_ledger_exchange.moc"
