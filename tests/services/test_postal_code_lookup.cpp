// The postal-code lookup against the HTTPS stand-in of the service: addresses, the service's
// "no address" answers, every failure with its error text, and lookups on worker threads.

#include "services/postal_code_lookup.h"
#include "tests/support/cep_server_process.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/loopback_port.h"

#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <optional>

namespace {

// Every field of an address, in declaration order.
QStringList fields(const TCEP& c)
{
    // The rows of answers_data list their expected values in this same order, eleven in all. For
    // 01001-000 that is "Sé" for Bairro first, "São Paulo" for Localidade seventh and an empty
    // Numero last. A change here has to be made there too.
    return {c.Bairro(),     c.Cep(),        c.Complemento(), c.Ddd(), c.Gia(),   c.Ibge(),
            c.Localidade(), c.Logradouro(), c.Siafi(),       c.Uf(),  c.Numero()};
}

} // namespace

Q_DECLARE_METATYPE(CepServerProcess::Body)

class TestPostalCodeLookup : public QObject
{
    Q_OBJECT

private:
    // Comes before the service so that it is destroyed after it and the folder outlives the server
    // object.
    QTemporaryDir m_work;
    CepServerProcess m_service;

    CepServiceSettings settings(const CepServerProcess& service) const
    {
        CepServiceSettings s;
        s.baseUrl = service.baseUrl();
        s.caFile = service.caFile();
        s.timeoutMs = 10000;
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY2(m_service.start(m_work.path()), qPrintable(m_service.errorString()));
    }

    // The service answered: an address, an empty record or none, never an error text; the
    // request carries the digits and the two headers.
    void answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        // The optional separates two answers that both carry no address: a record whose fields are
        // empty, and no record at all.
        QTest::addColumn<std::optional<QStringList>>("address");
        QTest::newRow("address, typed with dot and dash")
            << "01.001-000"
            << "/ws/01001000/json"
            << std::optional<QStringList>({"Sé", "01001-000", "lado ímpar", "11", "1004", "3550308", "São Paulo",
                                           "Praça da Sé", "7107", "SP", ""});
        QTest::newRow("address, digits only")
            << "66010000"
            << "/ws/66010000/json"
            << std::optional<QStringList>({"Campina", "66010-000", "", "91", "", "1501402", "Belém",
                                           "Avenida Presidente Vargas", "0427", "PA", ""});
        // QStringList(11) holds eleven null strings, which compare equal to empty ones, one for
        // each entry of fields().
        QTest::newRow("unknown code: every field empty")
            << "99999-999"
            << "/ws/99999999/json" << std::optional<QStringList>(QStringList(11));
        // A code of the wrong length is sent to the service all the same. Its status 400 counts as
        // an answer, so there is no record but also no error text.
        QTest::newRow("7 digits: status 400") << "6601000"
                                              << "/ws/6601000/json" << std::optional<QStringList>();
        // Nothing is left of "abc" once the non-digits are dropped, which gives the path its
        // double slash.
        QTest::newRow("no digits: status 404") << "abc"
                                               << "/ws//json" << std::optional<QStringList>();
    }

    void answers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QFETCH(std::optional<QStringList>, address);
        // Filled beforehand to show that a lookup without an error clears the text instead of
        // leaving the old one.
        QString erro = "left over";
        const std::optional<TCEP> result = BuscaCEP(typed, erro, settings(m_service));
        QCOMPARE(erro, QString());
        // Has to come before the fields are compared: a mismatch returns here, so a found result
        // means that address holds a value too.
        QCOMPARE(result.has_value(), address.has_value());
        if (result)
            QCOMPARE(fields(*result), *address);
        // The service is shared by the rows and the lookup has returned, so the last request is
        // the one this row made.
        const QJsonObject request = m_service.requests().last();
        QCOMPARE(request.value("path").toString(), path);
        QCOMPARE(request.value("accept").toString(), "application/json, text/plain; q=0.9, text/html;q=0.8,");
        QCOMPARE(request.value("accept_charset").toString(), "utf-8, *;q=0.8");
    }

    void bodies_data()
    {
        QTest::addColumn<CepServerProcess::Body>("body");
        QTest::addColumn<QString>("erro"); // a regular expression
        QTest::newRow("array") << CepServerProcess::Body::Array
                               << "Erro: JsonParseError - The input value is not a valid Object";
        QTest::newRow("not JSON") << CepServerProcess::Body::Text << "Erro: JsonParseError - .+";
        QTest::newRow("empty") << CepServerProcess::Body::Empty << "";
        QTest::newRow("null") << CepServerProcess::Body::Null << "";
    }

    // Answers of status 200 that hold no object: none, with an error text unless the body is
    // empty or null.
    void bodies()
    {
        QFETCH(CepServerProcess::Body, body);
        QFETCH(QString, erro);
        // The kind of body is chosen at start, so each row runs a server of its own.
        CepServerProcess service;
        QVERIFY2(service.start(m_work.path(), body), qPrintable(service.errorString()));
        QString actual;
        QVERIFY(!BuscaCEP("01001000", actual, settings(service)));
        // The pattern must match the whole text. An empty pattern therefore accepts only an empty
        // error, where an unanchored one would accept anything.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(erro)).match(actual).hasMatch(),
                 qPrintable(actual));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("erro"); // a regular expression
        QTest::newRow("no server") << "down"
                                   << "Erro: ConnectionRefusedError - .+";
        QTest::newRow("certificate not trusted") << "ca"
                                                 << "Erro: SslHandshakeFailedError - .+";
        QTest::newRow("unreadable CA file") << "cafile"
                                            << "Erro: SslConfigurationError - .+";
        QTest::newRow("address not https") << "http"
                                           << "Erro: ProtocolUnknownError - .+";
        QTest::newRow("server never answers") << "silent"
                                              << "Erro: TimeoutError - .+";
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, erro);
        CepServiceSettings s = settings(m_service);
        // Lives until the end of the function, because the lookup below still connects through it
        // in the silent row.
        FaultProxy proxy;
        if (fault == "down") {
            s.baseUrl = QString("https://127.0.0.1:%1/ws/").arg(unusedLoopbackPort());
        } else if (fault == "ca") {
            s.caFile.clear();
        } else if (fault == "cafile") {
            s.caFile = m_work.filePath("missing.pem");
        } else if (fault == "http") {
            // Only the scheme changes; host and port still lead to the running service, so the
            // error comes from the scheme.
            s.baseUrl.replace("https:", "http:");
        } else if (fault == "silent") {
            QVERIFY2(proxy.start("127.0.0.1", m_service.port()), qPrintable(proxy.errorString()));
            QVERIFY(proxy.setMode(FaultProxy::Mode::Blackhole));
            s.baseUrl = QString("https://localhost:%1/ws/").arg(proxy.port());
            // The row waits this limit out, so it is much shorter than the 10 seconds of
            // settings().
            s.timeoutMs = 500;
        }
        QString actual;
        QVERIFY(!BuscaCEP("01001000", actual, s));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(erro)).match(actual).hasMatch(),
                 qPrintable(actual));
    }

    void hostileAnswers_data()
    {
        QTest::addColumn<CepServerProcess::Body>("body");
        QTest::addColumn<QString>("longField"); // "KEY=N"
        QTest::addColumn<QString>("erro");      // empty: the address is taken

        using B = CepServerProcess::Body;
        // 1 MiB is sixteen times the 65536 bytes that the error text names as the cap.
        QTest::newRow("1 MiB answer")
            << B::Huge << ""
            << "Erro: ContentTooLargeError - A resposta do serviço de CEP passa de 65536 bytes";
        // The gaps of 250 ms stay far below the timeout of 10 seconds, so that one would not end
        // this lookup. The deadline of 2000 ms for the whole answer does, after about eight bytes.
        QTest::newRow("answer dripping a byte every 250 ms")
            << B::Drip << ""
            << "Erro: TimeoutError - O serviço de CEP não terminou de responder em 2000 ms";
        // Pairs of a key in the service's answer and the longest value accepted for it. The first
        // entry spells out std::pair to fix the element type for the bare braces that follow.
        for (const auto& [key, width] : {std::pair{"uf", 2},
                                         {"localidade", 40},
                                         {"bairro", 30},
                                         {"ibge", 7},
                                         {"logradouro", 200},
                                         {"complemento", 200},
                                         {"cep", 200},
                                         {"siafi", 200}}) {
            // Tests both sides of each limit. For uf the row "uf=2" is taken, while "uf=3" must
            // fail with a text that names uf and the limit 2, not the length received.
            QTest::addRow("%s of %d characters", key, width) << B::ViaCep << QString("%1=%2").arg(key).arg(width) << "";
            QTest::addRow("%s of %d characters", key, width + 1)
                << B::ViaCep << QString("%1=%2").arg(key).arg(width + 1)
                << QString("Erro: FieldTooLongError - O campo %1 da resposta do serviço de CEP passa de %2 caracteres")
                       .arg(key)
                       .arg(width);
        }
    }

    // A hostile service: an answer larger than the cap, one that never ends, or a field longer
    // than the member's record can carry is a failure of the lookup, never an address.
    void hostileAnswers()
    {
        QFETCH(CepServerProcess::Body, body);
        QFETCH(QString, longField);
        QFETCH(QString, erro);
        CepServerProcess service;
        QVERIFY2(service.start(m_work.path(), body, longField), qPrintable(service.errorString()));
        CepServiceSettings s = settings(service);
        s.deadlineMs = 2000; // the program's 15 s, shortened for the test
        QString actual;
        const std::optional<TCEP> found = BuscaCEP("01001000", actual, s);
        QCOMPARE(actual, erro);
        // An error text and an address exclude each other: exactly one of them is expected.
        QCOMPARE(found.has_value(), erro.isEmpty());
        // The long value is a run of nines. From "uf=2" the part after the equals sign gives 2, so
        // some field has to be "99".
        if (found) // the longest value the record carries is taken whole
            QVERIFY(fields(*found).contains(QString(longField.section('=', 1).toInt(), '9')));
    }

    // Each lookup has its own client: one that failed its handshake does not spoil the next.
    void trustsAgainAfterFailedHandshake()
    {
        CepServiceSettings untrusted = settings(m_service);
        untrusted.caFile.clear();
        QString erro;
        QVERIFY(!BuscaCEP("01001000", erro, untrusted));
        QVERIFY(!erro.isEmpty());
        // erro still holds the text of the failed lookup here; the settings are the good ones
        // again.
        const std::optional<TCEP> found = BuscaCEP("01001000", erro, settings(m_service));
        QVERIFY2(found, qPrintable(erro));
        QCOMPARE(found->Localidade(), "São Paulo");
    }

    // The screens look codes up on worker threads, possibly two at once.
    void onWorkerThreads()
    {
        // The lambda captures these settings by value and has its own error text, so the lookups
        // share no variable of this test.
        const CepServiceSettings s = settings(m_service);
        const QStringList codes{"66010000", "66035000", "20010000", "40020000"};
        // blockingMapped waits for all lookups and returns the results in the order of the codes,
        // whichever finishes first. That is what allows comparing whole lists.
        const QList<QString> cities = QtConcurrent::blockingMapped(codes, [s](const QString& code) {
            QString erro;
            const std::optional<TCEP> found = BuscaCEP(code, erro, s);
            // On failure the error text takes the city's place, so the failed comparison shows the
            // reason.
            return found ? found->Localidade() : erro;
        });
        // The parentheses keep the macro from splitting its argument at the commas inside the
        // braces.
        QCOMPARE(cities, (QStringList{"Belém", "Belém", "Rio de Janeiro", "Salvador"}));
    }
};

QTEST_GUILESS_MAIN(TestPostalCodeLookup)
#include "test_postal_code_lookup.moc"
