// A request's effects and its answer stand or fall together: with an outbox that cannot take
// answers nothing is applied, a short fault is waited out, and a request with effects that its
// program has stopped polling for is applied nowhere. The fault is an outbox replaced by a
// plain file, which stops root as well as any other user.
#include "backoffice_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "exchange/invoice_data_line.h"
#include "exchange/statement_request_line.h"
#include "exchange/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QString Cpf = QStringLiteral("11144477735");
const QString Cnpj = QStringLiteral("11222333000181");

QStringList invoice(const QString& number)
{
    return {BackOfficeRequests::header(QStringLiteral("0811")),
            InvoiceDataLine{Cpf, Cnpj, QStringLiteral("001"), number, QDateTime::currentDateTime().addDays(-1), 0, 1000}
                .write()};
}

// The outbox made unusable and usable again.
class BrokenOutbox
{
public:
    explicit BrokenOutbox(const QString& root)
        : m_outbox(BackOfficeRequests::outbox(root)), m_aside(m_outbox + QStringLiteral(".aside"))
    {
    }
    bool breakIt()
    {
        QFile file(m_outbox);
        return QDir().rename(m_outbox, m_aside) && file.open(QIODevice::WriteOnly);
    }
    bool mend() { return QFile::remove(m_outbox) && QDir().rename(m_aside, m_outbox); }

private:
    QString m_outbox;
    QString m_aside;
};

} // namespace

class TestBackOfficeDelivery : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BackOfficeSite> m_site;
    std::unique_ptr<BackOfficeProcess> m_backOffice;

    int credits() const { return m_site->sqliteValue(QStringLiteral("SELECT COUNT(*) FROM ledger_entries")).toInt(); }
    QString answerPath(const QString& base) const
    {
        return BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + base + QStringLiteral(".rsp");
    }

private slots:
    void init()
    {
        m_site = std::make_unique<BackOfficeSite>();
        QVERIFY(m_site->addMember(Cpf, QStringLiteral("segredo1"), QStringLiteral("Ana")));
        QVERIFY(m_site->addPartner(Cnpj, QStringLiteral("Padaria"), QStringLiteral("10"), QStringLiteral("1000")));
        m_backOffice = std::make_unique<BackOfficeProcess>(m_site->root(), m_site->databaseUrl());
        QVERIFY2(m_backOffice->start(), qPrintable(m_backOffice->output()));
    }

    void cleanup()
    {
        if (m_backOffice)
            QVERIFY2(m_backOffice->stop(), qPrintable(m_backOffice->output()));
        m_backOffice.reset();
        m_site.reset();
    }

    void aRequestWithEffectsTooLateForItsProgramIsNotApplied()
    {
        // Ten seconds in the inbox: its program stopped polling at about nine.
        const QString late = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::putRaw(m_site->root(), late + QStringLiteral(".ans"),
                                           TextFile::encode(invoice(QStringLiteral("000000001"))), 10));
        QVERIFY2(m_backOffice->waitForOutput(late + QStringLiteral(".ans rejected")),
                 qPrintable(m_backOffice->output()));
        QVERIFY(!QFile::exists(answerPath(late)));
        QCOMPARE(credits(), 0);
        // A new password as late: the member never learns it, so the old one stays.
        const QString reset = BackOfficeRequests::newBaseName();
        const MemberUpdateLine newPassword{{"", "Masculino", "socio@example.com", "19700000", "0", "PA", "Belém",
                                            "00000000", "", "55", "11", "987654321", ""},
                                           MemberUpdateLine::Operation::SetPassword,
                                           "1",
                                           Cpf,
                                           "outra99",
                                           ""};
        QVERIFY(BackOfficeRequests::putRaw(m_site->root(), reset + QStringLiteral(".ans"),
                                           TextFile::encode(BackOfficeRequests::memberUpdate(newPassword)), 10));
        QVERIFY2(m_backOffice->waitForOutput(reset + QStringLiteral(".ans rejected")),
                 qPrintable(m_backOffice->output()));
        QCOMPARE(m_backOffice->output().count(QLatin1String("beyond the 8000 ms a request with effects may wait")), 2);
        const QString login = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(m_site->root(), login,
                                        BackOfficeRequests::login(Cpf, QStringLiteral("segredo1"), false)));
        QVERIFY(BackOfficeRequests::waitForAnswer(m_site->root(), login).startsWith("0000011144477735"));
        // A statement of the same age still gets its answer.
        const QString statement = BackOfficeRequests::newBaseName();
        const StatementRequestLine line{QDate(2026, 1, 1), QDate(2026, 12, 31), Cpf, "socio@example.com", "11",
                                        "987654321"};
        QVERIFY(BackOfficeRequests::putRaw(
            m_site->root(), statement + QStringLiteral(".ans"),
            TextFile::encode({BackOfficeRequests::header(QStringLiteral("0805")), line.write()}), 10));
        QVERIFY(BackOfficeRequests::waitForAnswer(m_site->root(), statement).startsWith("0000011144477735"));
    }

    void anAnswerThatCannotBeWrittenAppliesNothing()
    {
        BrokenOutbox outbox(m_site->root());
        QVERIFY(outbox.breakIt());
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(m_site->root(), base, invoice(QStringLiteral("000000002"))));
        // Retried until its program would have stopped polling, then set aside.
        QVERIFY2(m_backOffice->waitForOutput(base + QStringLiteral(".ans rejected"), 30000),
                 qPrintable(m_backOffice->output()));
        QVERIFY(outbox.mend());
        QCOMPARE(credits(), 0);
        QTest::qWait(2 * 2000 + 500); // two sweeps of the claims
        QVERIFY(!QFile::exists(answerPath(base)));
        // The member sends it again: credited now, once.
        const QString again = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(m_site->root(), again, invoice(QStringLiteral("000000002"))));
        QCOMPARE(BackOfficeRequests::waitForAnswer(m_site->root(), again), QByteArray("0000011144477735010400\r\n"));
        QCOMPARE(credits(), 1);
    }

    void aShortFaultIsWaitedOut()
    {
        BrokenOutbox outbox(m_site->root());
        QVERIFY(outbox.breakIt());
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(m_site->root(), base, invoice(QStringLiteral("000000003"))));
        // Mended after a few failed attempts, within the time its program still polls.
        QTRY_VERIFY_WITH_TIMEOUT(m_backOffice->output().count(base + QStringLiteral(".ans retry")) >= 3, 6000);
        QCOMPARE(credits(), 0);
        QVERIFY(outbox.mend());
        QCOMPARE(BackOfficeRequests::waitForAnswer(m_site->root(), base), QByteArray("0000011144477735010400\r\n"));
        QCOMPARE(credits(), 1);
        QVERIFY(!m_backOffice->output().contains(base + QStringLiteral(".ans rejected")));
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeDelivery)
#include "test_backoffice_delivery.moc"
