// What the staff console says about a wrong input or a refused change: for every field of its
// forms, the real console (plain HTTP on loopback) answers in Portuguese, naming the field by its
// caption on the page, and changes nothing. And how its pages show stored values and roles.

#include "exchange/exchange_names.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/free_ports.h"
#include "tests/support/test_site.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Documents are written here without padding, as a person types them. The members table holds them
// 14 wide, so direct SQL in this test puts "000" before an 11-digit one: 11144477735 is stored as
// 00011144477735.
const QString kMember = QStringLiteral("11144477735");
const QString kErased = QStringLiteral("39053344705");
// This document must stay without a member, or the rows built on kMemberForm would meet the
// duplicate refusal. Its last digit is a right check digit; the check digit row sends 52998224724,
// which differs in that digit alone.
const QString kNewMember = QStringLiteral("52998224725");
const QString kPartner = QStringLiteral("11222333000181");
// Not added by initTestCase, so it serves both as a free document for new partners and as the
// unknown partner of the terms form.
const QString kOtherPartner = QStringLiteral("11444777000161");
const QString kCompany = QStringLiteral("45723174000110");
const QString kOddRecord = QStringLiteral("12345678909");
const QString kAdminLogin = QStringLiteral("administra");
const QByteArray kAdminPassword = "senha-da-administradora";

using Fields = QList<std::pair<QString, QString>>;

// `base` with the fields of `changed` put in place of (or beside) its own.
Fields with(Fields base, const Fields& changed)
{
    // `base` is a copy, so the shared constant forms stay as they are from one row to the next. A
    // name not found is appended at the end, which is how form_token joins any form.
    for (const auto& [name, value] : changed) {
        const auto same = std::find_if(base.begin(), base.end(), [&](const auto& f) { return f.first == name; });
        if (same == base.end())
            base.append({name, value});
        else
            same->second = value;
    }
    return base;
}

// Each row takes this form and replaces one field, so the answer it expects can be put down to
// that field. A new check in the console that refuses one of these values would disturb many rows
// at once.
const Fields kMemberForm{
    {"cpfcnpj", kNewMember},    {"nome", "Ana Teste"}, {"email", "ana@example.org"}, {"senha", "abc12345"},
    {"nascimento", "19800101"}, {"sexo", "F"},         {"cep", "01001000"},          {"ddd", "11"},
    {"fone", "912345678"}};
// The amount has a decimal comma, as the console's users write it; the partner form below gives
// its numbers to the same console without one.
const Fields kLedgerForm{{"tipo", "credit"}, {"valor", "10,00"}, {"dia", ""}, {"descricao", ""}};
const Fields kPartnerForm{
    {"cpfcnpj", kOtherPartner}, {"nome", "Ótica Boa Vista"}, {"percentual", "5"},      {"valormax", "100"},
    {"logradouro", "Rua A 1"},  {"bairro", "Centro"},        {"localidade", "Santos"}, {"uf", "SP"}};

// Turns an expected message into the text it has in the page source. The ampersand must go first:
// replaced last, it would also change the entities just made, and "<" would end as "&amp;lt;". The
// message about the account "administra" is found only in this form, with &quot; on both sides.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// What remains of a reply once the network object is gone: the HTTP status and the page decoded
// from UTF-8.
struct Answer
{
    // Zero also stands for no HTTP answer at all, as after a refused connection, so the status
    // comparison fails there instead of passing by chance.
    int status = 0;
    QString body;
};

} // namespace

// The test table keeps its cells by meta type, so addColumn and QFETCH need this list declared to
// them. The macro has to stand at global scope, outside the unnamed namespace that holds the
// alias.
Q_DECLARE_METATYPE(Fields)

class TestConsoleProblems : public QObject
{
    Q_OBJECT

    TestSite m_site;
    // Declared after m_site so that it is destroyed before it: the console was given the site's
    // root and database, which should outlast it.
    std::unique_ptr<BackOfficeProcess> m_console;
    // One manager serves all requests, since its cookie jar is what carries the session from the
    // sign-in to the later pages.
    QNetworkAccessManager m_network;
    // Empty until initTestCase has chosen the port; request() builds wrong addresses before that.
    QString m_base;

    // Makes an asynchronous request blocking by running a local event loop until the reply ends.
    // It takes over the reply: the caller must not use it afterwards.
    Answer exchange(QNetworkReply* reply)
    {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Upper limit of 30 seconds, so that a console that hangs gives a failed comparison and
        // not a test run that stands still. The loop is the timer's context, so a timer still
        // pending when this method returns does nothing.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer;
        // With no answer the attribute is an invalid QVariant, and toInt() makes it 0.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = QString::fromUtf8(reply->readAll());
        // Must follow the reading above. The manager is the parent of its replies, so without this
        // they would pile up until the whole test object is destroyed.
        reply->deleteLater();
        return answer;
    }

    // The path is joined as it stands, so callers percent-encode what needs it, as the search row
    // does with %2F for the slash of a CNPJ.
    QNetworkRequest request(const QString& path) const
    {
        QNetworkRequest r(QUrl(m_base + path));
        // Redirects are left alone so that the test sees the console's own status. If they were
        // followed, the 303 of a good sign-in would be hidden behind the status of the page it
        // leads to.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        return r;
    }

    Answer get(const QString& path) { return exchange(m_network.get(request(path))); }

    // Sends the fields as a browser sends a form. It adds no token by itself: the sign-in posts
    // without one, and the other callers must put form_token among the fields.
    Answer post(const QString& path, const Fields& fields)
    {
        // Values are encoded as UTF-8 and then percent-encoded, so "10,00" travels as 10%2C00, and
        // an "&" or "=" inside a value cannot split the pair. Names go unencoded and must
        // therefore stay plain ASCII words.
        QByteArrayList pairs;
        for (const auto& [name, value] : fields)
            pairs << name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
        QNetworkRequest r = request(path);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        return exchange(m_network.post(r, pairs.join('&')));
    }

    // The session's form token, read from a page as a browser would.
    QString formToken()
    {
        // Tied to the order and spacing of the attributes in the page: a token field written with
        // value before name would not be found.
        static const QRegularExpression token(QStringLiteral("name=\"form_token\" value=\"([0-9a-f]+)\""));
        // Without a match, captured(1) is an empty string; initTestCase checks for that once,
        // right after signing in.
        return token.match(get(QStringLiteral("/membros")).body).captured(1);
    }

    // What a wrong POST must leave as it was: every table a form changes, and the text file.
    QStringList storeState() const
    {
        // The row counts catch anything added or removed, and the values read after them catch an
        // update that leaves the counts alone. The list is compared as a whole, so its order only
        // has to be the same on both calls.
        QStringList state;
        // The audit log is counted too: a refused change must not leave a record there either.
        for (const char* table : {"members", "partners", "ledger_entries", "staff_accounts", "audit_log"})
            state << m_site.sqliteValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toString();
        // Covers the forms that change a member in place: a new status alters the first half, an
        // erasure the name in the second.
        state << m_site
                     .sqliteValue(QStringLiteral("SELECT status || '/' || nome FROM members WHERE cpfcnpj = ?"),
                                  {QStringLiteral("000") + kMember})
                     .toString();
        // Has no WHERE because initTestCase adds a single partner and no row may add another. The
        // terms form would change this value.
        state << m_site.sqliteValue(QStringLiteral("SELECT percentual FROM partners")).toString();
        // The bool becomes "0" or "1", so a text published in spite of its refusal shows up as a
        // change of this entry.
        state << QString::number(
            QFile::exists(m_site.root() + ExchangeNames::Publication + QStringLiteral("/infotv.txt")));
        return state;
    }

private Q_SLOTS:
    // Builds the data that the rows count on, then starts the console and signs in. The steps
    // depend on each other, and a failed check here makes Qt Test skip all the other tests.
    // Whoever changes a record must look for the rows that use it.
    void initTestCase()
    {
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        QVERIFY(m_site.addMember(kMember, QStringLiteral("segredo1"), QStringLiteral("Maria da Conceição")));
        QVERIFY(m_site.addMember(kErased, QStringLiteral("segredo1"), QStringLiteral("José Apagado")));
        QVERIFY(m_site.addMember(kCompany, QStringLiteral("segredo1"), QStringLiteral("Empresa Amiga Ltda")));
        QVERIFY(m_site.addMember(kOddRecord, QStringLiteral("segredo1"), QStringLiteral("Registro Antigo")));
        // Values that no check of today lets in, as an older store or a hand-made change may hold them.
        QVERIFY(m_site.sqliteExec(
            QStringLiteral("UPDATE members SET nascimento = ?, cep = ? WHERE cpfcnpj = ?"),
            {QStringLiteral("1985<b>0412"), QStringLiteral("6601-000"), QStringLiteral("000") + kOddRecord}));
        // Prepares the row that erases the same member a second time. adminFailure gives an empty
        // text when the command succeeds, hence the comparison with QString().
        QCOMPARE(m_site.adminFailure({"member", "erase"}, {"--cpfcnpj", kErased}), QString());
        // This credit is what makes the console refuse to remove kMember; without it the removal
        // row would delete the member that many other rows use.
        QCOMPARE(m_site.adminFailure({"ledger", "add"}, {"--cpfcnpj", kMember, "--kind", "credit", "--amount", "5"}),
                 QString());
        QVERIFY(m_site.addPartner(kPartner, QStringLiteral("Padaria Boa Massa"), QStringLiteral("5"),
                                  QStringLiteral("100")));
        // The account must exist before the sign-in below. Its password is handed over apart from
        // the options, ended by a newline.
        const BackOfficeProcess::Result staffAdd = BackOfficeProcess::runAdmin(
            {QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--database"), m_site.databaseUrl(),
             QStringLiteral("--login"), kAdminLogin, QStringLiteral("--role"), QStringLiteral("admin")},
            kAdminPassword + '\n');
        QCOMPARE(staffAdd.exitCode, 0);

        // The same port goes into the --listen option and into m_base, so the console and the
        // requests cannot differ about it.
        const int port = freePort(QStringLiteral("127.0.0.1"));
        BackOfficeProcess::Options options;
        options.console = true;
        options.extraArguments = {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)};
        m_console = std::make_unique<BackOfficeProcess>(m_site.root(), m_site.databaseUrl(), options);
        QVERIFY2(m_console->start(), qPrintable(m_console->output()));
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        // The manager becomes the owner of the jar, so nothing here deletes it.
        m_network.setCookieJar(new QNetworkCookieJar(&m_network));
        const Answer signedIn = post(QStringLiteral("/entrar"), {{"login", kAdminLogin}, {"senha", kAdminPassword}});
        // A good sign-in answers with a redirect, which is seen here because request() does not
        // follow it.
        QCOMPARE(signedIn.status, 303);
        // Shows that the session works for the next request: the token is read from /membros, a
        // second request that depends on the cookie kept in the jar.
        QVERIFY(!formToken().isEmpty());
    }

    // In this table 400 stands for input that is wrong in itself, and 409 for well-formed input
    // that the stored data does not allow, such as a document already taken. The texts are written
    // unescaped; the test escapes them before it searches.
    void wrongInputIsToldInPortuguese_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // The paths name the member by the 11 digits without padding, so these rows also need the
        // console to accept that form, although its own links carry 14.
        const QString ledger = QStringLiteral("/membros/%1/lancamentos").arg(kMember);
        const QString status = QStringLiteral("/membros/%1/situacao").arg(kMember);
        const QString members = QStringLiteral("/membros");
        const QString partners = QStringLiteral("/parceiros");
        const QString terms = QStringLiteral("/parceiros/%1").arg(kPartner);

        QTest::newRow("member e-mail") << members << with(kMemberForm, {{"email", "ana.example.org"}}) << 400
                                       << "E-mail: informe um endereço de e-mail.";
        // 60 letters and the 12 characters of "@example.org" make 72, the number that the message
        // must give back.
        QTest::newRow("member e-mail too long")
            << members << with(kMemberForm, {{"email", QString(60, QLatin1Char('a')) + "@example.org"}}) << 400
            << "E-mail: use no máximo 60 caracteres (os pedidos do membro não levam mais; há 72).";
        QTest::newRow("member document length") << members << with(kMemberForm, {{"cpfcnpj", "123"}}) << 400
                                                << "CPF/CNPJ: informe 11 dígitos (CPF) ou 14 dígitos (CNPJ).";
        QTest::newRow("member document check digits")
            << members << with(kMemberForm, {{"cpfcnpj", "52998224724"}}) << 400
            << "CPF/CNPJ: 52998224724 não é um CPF válido (dígitos verificadores).";
        QTest::newRow("member name empty")
            << members << with(kMemberForm, {{"nome", ""}}) << 400 << "Nome: preencha este campo.";
        QTest::newRow("member name semicolon")
            << members << with(kMemberForm, {{"nome", "Ana;Maria"}}) << 400 << "Nome: não use ponto e vírgula (;).";
        // U+4E2D is a Chinese character, which Windows-1252 has no code for; accented Portuguese
        // letters do have one.
        QTest::newRow("member name code page") << members << with(kMemberForm, {{"nome", "Ana \u4e2d"}}) << 400
                                               << "Nome: use só letras, números e sinais do Windows-1252 (sem "
                                                  "emojis nem símbolos raros).";
        QTest::newRow("member name blanks")
            << members << with(kMemberForm, {{"nome", " Ana"}}) << 400 << "Nome: não comece nem termine com espaços.";
        QTest::newRow("member password") << members << with(kMemberForm, {{"senha", "123456789"}}) << 400
                                         << "Senha inicial: use de 1 a 8 caracteres.";
        // Eight digits, but month 13: the form of the value is right and only the calendar refuses
        // it.
        QTest::newRow("member birth date") << members << with(kMemberForm, {{"nascimento", "19801301"}}) << 400
                                           << "Nascimento: informe um dia que exista, no formato AAAAMMDD, e não "
                                              "depois de hoje.";
        QTest::newRow("member sex") << members << with(kMemberForm, {{"sexo", "X"}}) << 400
                                    << "Sexo: informe N, F ou M (ou Não declarado, Feminino, Masculino).";
        QTest::newRow("member postal code")
            << members << with(kMemberForm, {{"cep", "0100"}}) << 400 << "CEP: informe os 8 dígitos do CEP.";
        QTest::newRow("member area code")
            << members << with(kMemberForm, {{"ddd", "1a"}}) << 400 << "DDD: use só dígitos.";
        // Three digits are told apart from a letter, which the row above covers; the two mistakes
        // have messages of their own.
        QTest::newRow("member area code length")
            << members << with(kMemberForm, {{"ddd", "011"}}) << 400 << "DDD: use no máximo 2 dígitos.";
        // The area code stays at 11, so the short number alone is at fault, though the message
        // speaks of both parts.
        QTest::newRow("member phone") << members << with(kMemberForm, {{"fone", "1234"}}) << 400
                                      << "Celular: informe um celular com DDD de 2 dígitos e número de 9 dígitos.";
        QTest::newRow("member exists") << members << with(kMemberForm, {{"cpfcnpj", kMember}}) << 409
                                       << "Já existe um membro com o documento 11144477735.";

        QTest::newRow("ledger amount zero") << ledger << with(kLedgerForm, {{"valor", "0"}}) << 400
                                            << "Valor: informe um valor em reais acima de 0, até 999.999,99, com no "
                                               "máximo 2 casas decimais.";
        // The comma is the decimal mark, so this is one real and three decimals, one more than
        // allowed, and not a thousand.
        QTest::newRow("ledger amount decimals") << ledger << with(kLedgerForm, {{"valor", "1,234"}}) << 400
                                                << "Valor: informe um valor em reais acima de 0, até 999.999,99, com "
                                                   "no máximo 2 casas decimais.";
        QTest::newRow("ledger kind") << ledger << with(kLedgerForm, {{"tipo", "gift"}}) << 400
                                     << "Tipo: escolha crédito, bônus ou uso.";
        // 31 February: the right length and only digits, yet no such day.
        QTest::newRow("ledger day") << ledger << with(kLedgerForm, {{"dia", "20240231"}}) << 400
                                    << "Dia: informe um dia no formato AAAAMMDD.";
        QTest::newRow("ledger description")
            << ledger << with(kLedgerForm, {{"descricao", "a;b"}}) << 400 << "Descrição: não use ponto e vírgula (;).";
        // One character over the limit of 100, and likewise 11 against 10 in the status row below,
        // so a limit moved by one is noticed.
        QTest::newRow("ledger description length")
            << ledger << with(kLedgerForm, {{"descricao", QString(101, QLatin1Char('d'))}}) << 400
            << "Descrição: use no máximo 100 caracteres.";

        QTest::newRow("status empty") << status << Fields{{"status", ""}} << 400
                                      << "Nova situação: preencha este campo.";
        QTest::newRow("status too long") << status << Fields{{"status", "12345678901"}} << 400
                                         << "Nova situação: use no máximo 10 caracteres.";

        QTest::newRow("remove with ledger")
            << QStringLiteral("/membros/%1/remover").arg(kMember) << Fields{} << 409
            << "O membro 11144477735 tem lançamentos ou notas creditadas e não foi removido.";
        // Refused because no test locks this member's login; a new test that fails sign-ins for
        // kMember would have to mind this row.
        QTest::newRow("unlock unlocked") << QStringLiteral("/membros/%1/desbloquear").arg(kMember) << Fields{} << 409
                                         << "O login de 11144477735 não está bloqueado.";
        QTest::newRow("remove missing photo") << QStringLiteral("/membros/%1/foto/remover").arg(kMember) << Fields{}
                                              << 409 << "O membro 11144477735 não tem foto.";
        // Sent without the confirmation field, so the answer is 400. The next row does send it, to
        // get past this check and reach the 409 about data already erased.
        QTest::newRow("erase unconfirmed") << QStringLiteral("/membros/%1/apagar").arg(kMember) << Fields{} << 400
                                           << "Confirme que o membro pediu o apagamento.";
        QTest::newRow("erase erased") << QStringLiteral("/membros/%1/apagar").arg(kErased)
                                      << Fields{{"confirmo", "sim"}} << 409
                                      << "Os dados pessoais do membro 39053344705 já foram apagados.";

        // Just above the range, with one decimal, so the upper bound is what refuses it and not
        // the number of decimals.
        QTest::newRow("partner percentage") << partners << with(kPartnerForm, {{"percentual", "100.5"}}) << 400
                                            << "Desconto (%): informe um número de 0 a 100 com no máximo 4 casas "
                                               "decimais.";
        QTest::newRow("partner maximum") << partners << with(kPartnerForm, {{"valormax", "dez"}}) << 400
                                         << "Máximo por nota: informe um número com no máximo 4 casas decimais.";
        // Small letters are refused, not turned into capitals.
        QTest::newRow("partner state") << partners << with(kPartnerForm, {{"uf", "sp"}}) << 400
                                       << "UF: informe a sigla do estado em duas letras maiúsculas.";
        QTest::newRow("partner city") << partners << with(kPartnerForm, {{"localidade", "Santos\tSP"}}) << 400
                                      << "Cidade: não use caracteres de controle.";
        QTest::newRow("partner name") << partners << with(kPartnerForm, {{"nome", ""}}) << 400
                                      << "Nome: preencha este campo.";
        QTest::newRow("partner document") << partners << with(kPartnerForm, {{"cpfcnpj", "11222333000182"}}) << 400
                                          << "CNPJ/CPF: 11222333000182 não é um CNPJ válido (dígitos verificadores).";
        QTest::newRow("partner exists") << partners << with(kPartnerForm, {{"cpfcnpj", kPartner}}) << 409
                                        << "Já existe um parceiro com o documento 11222333000181.";
        QTest::newRow("partner terms") << terms << Fields{{"percentual", "-1"}, {"valormax", "100"}} << 400
                                       << "Desconto (%): informe um número de 0 a 100 com no máximo 4 casas decimais.";
        // Both numbers are acceptable here, so the refusal can only concern the partner, who is
        // not in the store.
        QTest::newRow("partner unknown") << QStringLiteral("/parceiros/%1").arg(kOtherPartner)
                                         << Fields{{"percentual", "7"}, {"valormax", "100"}} << 409
                                         << "Não há parceiro com o documento 11444777000161.";

        QTest::newRow("text code page")
            << QStringLiteral("/textos")
            << Fields{{"arquivo", "infotv.txt"}, {"texto", "Promoção \U0001F600"}, {"acao", "publicar"}} << 400
            << "infotv.txt: há caracteres que o programa não mostra (fora do Windows-1252), como emojis; troque-os ou "
               "retire-os.";

        // Breaks the rule twice, with capitals and with a blank; the password of 15 characters is
        // within its own limits.
        QTest::newRow("staff login") << QStringLiteral(
            "/equipe") << Fields{{"login", "Ana Maria"}, {"papel", "viewer"}, {"senha", "senha-bem-longa"}}
                                     << 400
                                     << "Login: use de 1 a 32 letras minúsculas sem acento, dígitos, \".\", \"_\" ou "
                                        "\"-\", começando por uma letra.";
        QTest::newRow("staff password") << QStringLiteral("/equipe")
                                        << Fields{{"login", "ana"}, {"papel", "viewer"}, {"senha", "curta"}} << 400
                                        << "Senha: use de 12 a 128 caracteres.";
        QTest::newRow("staff exists") << QStringLiteral(
            "/equipe") << Fields{{"login", kAdminLogin}, {"papel", "viewer"}, {"senha", "senha-bem-longa"}}
                                      << 409 << "Já existe uma conta \"administra\" no console.";
    }

    // Runs one row as a signed-in user with a right token, so that a refusal concerns the input
    // and not the session. The search for "--" covers the whole page, so an HTML comment in the
    // console's template would fail it as well.
    void wrongInputIsToldInPortuguese()
    {
        QFETCH(QString, path);
        QFETCH(Fields, fields);
        QFETCH(int, status);
        QFETCH(QString, text);
        // Taken anew for each row, so a row is measured against the state just before it and not
        // against the outcome of earlier rows.
        const QStringList before = storeState();
        // The token is fetched after the state was read, so that page request too falls inside the
        // comparison and must leave the store alone.
        const Answer answer = post(path, with(fields, {{"form_token", formToken()}}));
        QCOMPARE(answer.status, status);
        QVERIFY2(answer.body.contains(escaped(text)), qPrintable(answer.body.right(3000)));
        // No option of the command line leaks onto the page.
        QVERIFY2(!answer.body.contains(QLatin1String("--")), qPrintable(answer.body.right(3000)));
        QCOMPARE(storeState(), before);
    }

    // Documents, days and postal codes read as the member's program writes them; a stored text
    // that is no such value stands as it is, escaped. A document is found with or without its
    // separators, and its link keeps the stored digits.
    void pagesShowStoredValuesAsTheProgramDoes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        // The link keeps the 14 stored digits, padding included, while its caption drops the three
        // zeros and gains the separators.
        const QString person = QStringLiteral("<a href=\"/membros/00011144477735\">111.444.777-35</a>");
        const QString company = QStringLiteral("<a href=\"/membros/45723174000110\">45.723.174/0001-10</a>");
        // The unwanted texts are the stored forms of the same values. The document is searched
        // between ">" and "<" so that only visible text counts; an address that holds the digits
        // is allowed.
        QTest::newRow("record") << QStringLiteral("/membros/%1").arg(kMember)
                                << QStringList{"<td>111.444.777-35</td>", "<th>Nascimento</th><td>15/02/1980</td>",
                                               "<th>CEP</th><td>01.310-100</td>"}
                                << QStringList{"19800215", "01310100", ">00011144477735<"};
        QTest::newRow("record of a company")
            << QStringLiteral("/membros/%1").arg(kCompany) << QStringList{"<td>45.723.174/0001-10</td>"}
            << QStringList{">45723174000110<"};
        // The odd birth date must appear with its tag escaped, and the odd postal code unchanged,
        // while the document in the same record is still formatted. A raw "<b>" would mean that
        // stored text reaches the page as markup.
        QTest::newRow("record with odd values")
            << QStringLiteral("/membros/%1").arg(kOddRecord)
            << QStringList{"<td>123.456.789-09</td>", "<th>Nascimento</th><td>1985&lt;b&gt;0412</td>",
                           "<th>CEP</th><td>6601-000</td>"}
            << QStringList{"<b>"};
        // After an erasure the page still opens, with these cells present but empty.
        QTest::newRow("erased record") << QStringLiteral("/membros/%1").arg(kErased)
                                       << QStringList{"<th>Nascimento</th><td></td>", "<th>CEP</th><td></td>"}
                                       << QStringList{};
        QTest::newRow("search with separators")
            << QStringLiteral("/membros?q=111.444.777-35") << QStringList{person} << QStringList{};
        QTest::newRow("search by digits")
            << QStringLiteral("/membros?q=11144477735") << QStringList{person} << QStringList{};
        QTest::newRow("search a CNPJ with separators")
            << QStringLiteral("/membros?q=45.723.174%2F0001-10") << QStringList{company} << QStringList{};
        // Small letters find "Empresa Amiga Ltda", so the search by name must ignore case.
        QTest::newRow("search by name") << QStringLiteral("/membros?q=empresa") << QStringList{company}
                                        << QStringList{};
        QTest::newRow("partners") << QStringLiteral("/parceiros") << QStringList{"<td>11.222.333/0001-81</td>"}
                                  << QStringList{">11222333000181<"};
    }

    void pagesShowStoredValuesAsTheProgramDoes()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        const Answer answer = get(path);
        QCOMPARE(answer.status, 200);
        // Only the main part is searched, which keeps the page's header out of the unwanted texts.
        // If there is no <main>, indexOf gives -1 and mid(-1) returns the whole page.
        const QString body = answer.body.mid(answer.body.indexOf(QLatin1String("<main>")));
        // These texts are compared without escaped(), because they are page source already, tags
        // and entities included.
        for (const QString& text : shown)
            QVERIFY2(body.contains(text), qPrintable(text + QLatin1String(" not in ") + body.left(3000)));
        for (const QString& text : notShown)
            QVERIFY2(!body.contains(text), qPrintable(text));
    }

    // The pages name the roles in Portuguese; the form still posts the stored names.
    void staffPageNamesRolesInPortuguese()
    {
        const Answer answer = get(QStringLiteral("/equipe"));
        QCOMPARE(answer.status, 200);
        // The literals hold accented letters, so they are read as UTF-8; the raw names below are
        // plain ASCII and can do with Latin-1.
        for (const char* text :
             {"<span class=\"who\">administra (administrador)</span>", "<tr><td>administra</td><td>administrador</td>",
              "<option value=\"viewer\">leitura (lê)</option>",
              "<option value=\"operator\">operador (também altera)</option>",
              "<option value=\"admin\">administrador (também cuida da equipe)</option>"})
            QVERIFY2(answer.body.contains(QString::fromUtf8(text)), text);
        // The brackets matter: value="viewer" is allowed, visible text is not. "admin" needs its
        // closing sign too, since ">admin" alone would also match the login administra and the
        // word administrador.
        for (const char* raw : {">viewer", ">operator", ">admin<", "(admin)"})
            QVERIFY2(!answer.body.contains(QLatin1String(raw)), raw);
    }
};

// Starts the test with a core application only: the event loop and the network classes need one,
// but no display.
QTEST_GUILESS_MAIN(TestConsoleProblems)
#include "test_console_problems.moc"
