// The operations over the store on SQLite and PostgreSQL: each change and its audit row stand
// or fall together, refusals change nothing, erasure keeps the money, export holds the data,
// and the console's search and counts.
#include "backoffice/invoice_repository.h"
#include "backoffice/ledger_repository.h"
#include "backoffice/login_throttle.h"
#include "backoffice/member_repository.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/card_status_change.h"
#include "backoffice/operations/daily_activity.h"
#include "backoffice/operations/ledger_entry_addition.h"
#include "backoffice/operations/login_unlock.h"
#include "backoffice/operations/member_addition.h"
#include "backoffice/operations/member_dossier.h"
#include "backoffice/operations/member_erasure.h"
#include "backoffice/operations/member_export.h"
#include "backoffice/operations/member_removal.h"
#include "backoffice/operations/member_search.h"
#include "backoffice/operations/partner_addition.h"
#include "backoffice/operations/partner_edit.h"
#include "backoffice/operations/partner_texts.h"
#include "backoffice/operations/photo_removal.h"
#include "backoffice/operations/photo_setting.h"
#include "backoffice/operations/text_publication.h"
#include "backoffice/partner_repository.h"
#include "backoffice/password_check.h"
#include "backoffice/password_hash.h"
#include "backoffice/request_journal.h"
#include "backoffice/store.h"
#include "tests/support/open_store.h"
#include "tests/support/postgres_server.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

#include <functional>
#include <memory>

namespace {

// The filled member's document as it is typed, 11 digits. The tests hand this form to the
// operations and expect the change to reach the row kept under Padded.
const QString Cpf = QStringLiteral("11144477735");
// Cpf with three zeros in front, 14 digits: the form the tests give to the repositories, the
// throttle and the password check, and find as the audit subject. The two constants must be
// changed together.
const QString Padded = QStringLiteral("00011144477735");
// Has no row after fill(), so it serves both as the stranger in refusals and as the new member in
// additions. Filling the store with it would break both uses.
const QString OtherCpf = QStringLiteral("52998224725");
// Has 14 digits already, so operations and repositories are given the same text, without padding.
const QString PartnerCnpj = QStringLiteral("11222333000181");
const QString Password = QStringLiteral("segredo1");
// The eight signature bytes of a PNG followed by plain words, so it passes for a PNG by its start
// but cannot be decoded as a picture. The photo test relies on that to show that a small PNG is
// stored as given.
const QByteArray SmallPng("\x89PNG\r\n\x1a\nfirst-photo");
const Actor Staff = Actor::staff(QStringLiteral("maria"));

// One test's store with a member (photo, locked login), a partner and the publication folder.
struct World
{
    // Null until fill() sets it. TextPublication is handed the raw pointer, so a World must
    // outlive the publications made from it.
    std::unique_ptr<Store> store;
    QTemporaryDir folder;
    // Built from the folder's path, and members are initialised in the order of declaration, so
    // folder has to stay declared above this one.
    SpoolLayout layout{folder.filePath(QStringLiteral("ftp"))};
    // Read once, so that recording failures, unlocking and asking for the lock all reckon with the
    // same instant, however long the row takes.
    qint64 now = QDateTime::currentSecsSinceEpoch();
};

using Change = std::function<OperationResult(World&)>;
using State = std::function<QString(World&)>;

// One change together with a way to read, as text, what it alters. The test compares that text
// before the change, after a failed attempt and after a successful one, so state must look at
// something the change really moves.
struct ChangeCase
{
    const char* name;
    // The operation's name expected in the audit row. It can differ from the row's name: "card
    // status" is audited as "member status".
    QString what;
    Change change;
    State state;
};

// Reads one text field of the member under the 14-digit document. A missing member gives "(none)",
// so adding or removing a member shows as a change of text and needs no special handling in the
// cases.
QString memberField(World& w, const QString& document, QString MemberRecord::*field)
{
    const std::optional<MemberRecord> m = MemberRepository(*w.store).find(document);
    return m ? (*m).*field : QStringLiteral("(none)");
}

// Input that MemberAddition accepts as it stands. Cases spoil or replace one field of it, so a
// refusal can be put down to that field alone. The accented name is also what the search rows
// without accents look for.
MemberAdditionInput newMember(const QString& digits)
{
    MemberAdditionInput input;
    input.digits = digits;
    input.password = QStringLiteral("abc");
    MemberRecord& m = input.member;
    m.nome = QStringLiteral("José Conceição");
    m.email = QStringLiteral("jose@example.com");
    m.sexo = QStringLiteral("M");
    m.nascimento = QStringLiteral("19750310");
    m.cep = QStringLiteral("66010000");
    m.ddd = QStringLiteral("91");
    m.fone = QStringLiteral("988887777");
    return input;
}

// The published bytes in hexadecimal, so the comparison does not depend on how the text is
// encoded. Before the first publication the file cannot be opened and the result is "(none)".
QString publishedText(World& w)
{
    QFile file(w.layout.publication() + QStringLiteral("/infotv.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QStringLiteral("(none)");
}

// The list is built anew on each call: once to name the rows and again in the test, which picks
// its case by index. The order must therefore not depend on anything that varies between calls.
// The lambdas take the World as a parameter, since it does not exist yet when the list is built.
QList<ChangeCase> changeCases()
{
    return {
        {"member add", QStringLiteral("member add"),
         [](World& w) { return MemberAddition(*w.store, Staff).run(newMember(OtherCpf)); },
         [](World& w) { return memberField(w, QStringLiteral("000") + OtherCpf, &MemberRecord::nome); }},
        {"card status", QStringLiteral("member status"),
         [](World& w) { return CardStatusChange(*w.store, Staff).run(Cpf, QStringLiteral("3")); },
         [](World& w) { return memberField(w, Padded, &MemberRecord::status); }},
        {"member remove", QStringLiteral("member remove"),
         [](World& w) { return MemberRemoval(*w.store, Staff).run(Cpf); },
         [](World& w) { return memberField(w, Padded, &MemberRecord::nome); }},
        {"ledger add", QStringLiteral("ledger add"),
         [](World& w) {
             return LedgerEntryAddition(*w.store, Staff)
                 .run(Cpf, {QStringLiteral("bonus"), QStringLiteral("7.25"), QString(), std::nullopt});
         },
         [](World& w) {
             // The filled store has no ledger entries, so the balance starts at 0. It is read up
             // to today, so the bonus added without a date must count as of today for the text to
             // change.
             return QString::number(LedgerRepository(*w.store).balanceUntil(Padded, QDate::currentDate()));
         }},
        {"partner add", QStringLiteral("partner add"),
         [](World& w) {
             // A document other than the filled partner's, since a second partner with the same
             // one is refused.
             PartnerAdditionInput input;
             input.digits = QStringLiteral("11444777000161");
             input.percentual = QStringLiteral("7.5");
             input.valorMax = QStringLiteral("1500");
             input.partner.nome = QStringLiteral("Ótica Visão");
             return PartnerAddition(*w.store, Staff).run(input);
         },
         [](World& w) {
             // The flag becomes "0" or "1", which is enough to tell the partner's absence from its
             // presence.
             return QString::number(PartnerRepository(*w.store).exists(QStringLiteral("11444777000161")));
         }},
        {"partner edit", QStringLiteral("partner edit"),
         [](World& w) {
             return PartnerEdit(*w.store, Staff).run(PartnerCnpj, QStringLiteral("12"), QStringLiteral("80"));
         },
         [](World& w) {
             // Dereferenced below without a check: fill() adds this partner, and an edit leaves it
             // in place whether it succeeds or fails.
             const std::optional<PartnerRecord> p = PartnerRepository(*w.store).find(PartnerCnpj);
             return QStringLiteral("%1 %2").arg(p->percentual).arg(p->valorMax);
         }},
        {"photo set", QStringLiteral("photo set"),
         [](World& w) { return PhotoSetting(*w.store, Staff).run(Cpf, QByteArray("\x89PNG\r\n\x1a\nsecond")); },
         [](World& w) { return QString::fromLatin1(MemberRepository(*w.store).photo(Padded)); }},
        {"photo remove", QStringLiteral("photo remove"),
         [](World& w) { return PhotoRemoval(*w.store, Staff).run(Cpf); },
         [](World& w) { return QString::fromLatin1(MemberRepository(*w.store).photo(Padded)); }},
        {"login unlock", QStringLiteral("login unlock"),
         [](World& w) { return LoginUnlock(*w.store, Staff).run(Cpf, w.now); },
         [](World& w) { return QString::number(LoginThrottle(*w.store).isLocked(Padded, w.now)); }},
        {"member erase", QStringLiteral("member erase"),
         [](World& w) { return MemberErasure(*w.store, Staff).run(Cpf); },
         [](World& w) {
             // Erasure keeps the member's row, so "(none)" would not show up here. The joined text
             // changes as soon as one of the three fields does; the erasure test below looks at
             // the fields one by one.
             return memberField(w, Padded, &MemberRecord::nome) + memberField(w, Padded, &MemberRecord::email)
                 + memberField(w, Padded, &MemberRecord::passwordHash);
         }},
        {"publish", QStringLiteral("publish"),
         [](World& w) {
             // The one case whose change is a file and not a row. It is held to the same rule:
             // while the audit row cannot be written, publishedText must still give "(none)".
             return TextPublication(w.layout, w.store.get(), Staff)
                 .publishText(QStringLiteral("infotv.txt"), QStringLiteral("Novo texto"));
         },
         publishedText},
    };
}

// A change that must not happen, with the outcome and reason expected. The rows use Invalid where
// the input is wrong in itself, such as a percentage of 101, and Refused where the store's content
// stands in the way, such as an unknown member.
struct RefusalCase
{
    const char* name;
    Change change;
    OperationResult::Outcome outcome;
    // Looked for within the operation's reason, so a fragment is enough and the rest of the
    // wording may change.
    QString reason;
    int earlier = 0; // changes the case makes before the refused one
};

// Rebuilt on each call and picked by index, as with changeCases. Each case starts from a freshly
// filled World, so one that needs an earlier change makes it inside its own lambda.
QList<RefusalCase> refusalCases()
{
    using O = OperationResult::Outcome;
    return {
        {"member add twice", [](World& w) { return MemberAddition(*w.store, Staff).run(newMember(Cpf)); }, O::Refused,
         QStringLiteral("a member with the document 11144477735 exists already")},
        {"member add without name",
         [](World& w) {
             // Starts from valid input, so the empty name is the only thing left to object to.
             MemberAdditionInput input = newMember(OtherCpf);
             input.member.nome.clear();
             return MemberAddition(*w.store, Staff).run(input);
         },
         O::Invalid, QStringLiteral("--name must not be empty")},
        {"status of a stranger",
         [](World& w) { return CardStatusChange(*w.store, Staff).run(OtherCpf, QStringLiteral("1")); }, O::Refused,
         QStringLiteral("there is no member with the document 52998224725")},
        {"remove a member with a ledger",
         [](World& w) {
             // Added through the repository and not through LedgerEntryAddition, which would write
             // an audit row. The count expected after the refusal thus stays 0.
             LedgerRepository(*w.store).add({Padded, LedgerEntry::Kind::Credit, 100, QDate::currentDate(), "x"});
             return MemberRemoval(*w.store, Staff).run(Cpf);
         },
         O::Refused, QStringLiteral("has ledger entries or credited invoices")},
        {"ledger entry of 0",
         [](World& w) {
             // 0 is the first value outside the range, because an amount has to be above 0.
             return LedgerEntryAddition(*w.store, Staff)
                 .run(Cpf, {QStringLiteral("use"), QStringLiteral("0"), QString(), std::nullopt});
         },
         O::Invalid, QStringLiteral("--amount must be")},
        {"ledger entry of a stranger",
         [](World& w) {
             return LedgerEntryAddition(*w.store, Staff)
                 .run(OtherCpf, {QStringLiteral("use"), QStringLiteral("1"), QString(), std::nullopt});
         },
         O::Refused, QStringLiteral("there is no member")},
        {"partner twice",
         [](World& w) {
             // Valid apart from its document, which fill() has already given to a partner, so the
             // refusal comes from the store and not from the input.
             PartnerAdditionInput input;
             input.digits = PartnerCnpj;
             input.percentual = QStringLiteral("1");
             input.valorMax = QStringLiteral("1");
             input.partner.nome = QStringLiteral("Outra");
             return PartnerAddition(*w.store, Staff).run(input);
         },
         O::Refused, QStringLiteral("exists already")},
        {"percentage of 101",
         [](World& w) {
             // The partner exists and the second value is valid, so the percentage just above 100
             // is the only cause.
             return PartnerEdit(*w.store, Staff).run(PartnerCnpj, QStringLiteral("101"), QStringLiteral("1"));
         },
         O::Invalid, QStringLiteral("--percentual must be a number from 0 to 100")},
        {"edit a stranger partner",
         [](World& w) { return PartnerEdit(*w.store, Staff).run(OtherCpf, QStringLiteral("1"), QStringLiteral("1")); },
         O::Refused, QStringLiteral("there is no partner")},
        {"photo that is no picture",
         [](World& w) { return PhotoSetting(*w.store, Staff).run(Cpf, QByteArray("GIF89a not a picture")); },
         O::Invalid, QStringLiteral("not a PNG or JPEG")},
        {"photo of a stranger", [](World& w) { return PhotoSetting(*w.store, Staff).run(OtherCpf, SmallPng); },
         O::Refused, QStringLiteral("there is no member")},
        {"photo removed twice",
         [](World& w) {
             // The result is dropped on purpose: this call removes the photo set by fill() and
             // writes the one audit row that the case declares as earlier. Only the second call is
             // judged.
             PhotoRemoval(*w.store, Staff).run(Cpf);
             return PhotoRemoval(*w.store, Staff).run(Cpf);
         },
         O::Refused, QStringLiteral("has no photo"), 1},
        {"unlock of an open login", [](World& w) { return LoginUnlock(*w.store, Staff).run(OtherCpf, w.now); },
         O::Refused, QStringLiteral("is not locked")},
        {"erase a stranger", [](World& w) { return MemberErasure(*w.store, Staff).run(OtherCpf); }, O::Refused,
         QStringLiteral("there is no member")},
        {"erase twice",
         [](World& w) {
             // The first erasure succeeds and accounts for the single audit row. The second must
             // notice that the member is erased already, although the row still exists.
             MemberErasure(*w.store, Staff).run(Cpf);
             return MemberErasure(*w.store, Staff).run(Cpf);
         },
         O::Refused, QStringLiteral("erased already"), 1},
        {"text outside the code page",
         [](World& w) {
             // The snowman has no code in Windows-1252. The text must be turned down as a whole
             // and not published with a replacement character.
             return TextPublication(w.layout, w.store.get(), Staff)
                 .publishText(QStringLiteral("infotv.txt"), QStringLiteral("neve ☃"));
         },
         O::Invalid, QStringLiteral("Windows-1252")},
        {"text of another name",
         [](World& w) {
             // A path that climbs out of the publication folder. The row expects the name itself
             // to be rejected, whatever the text is.
             return TextPublication(w.layout, w.store.get(), Staff)
                 .publishText(QStringLiteral("../zminp/x.ans"), QStringLiteral("x"));
         },
         O::Invalid, QStringLiteral("not a text that the program fetches")},
        {"export of a stranger", [](World& w) { return OperationResult(MemberExport(*w.store, Staff).run(OtherCpf)); },
         O::Refused, QStringLiteral("there is no member")},
    };
}

// The image as the bytes of a picture file, made in memory. The format has to be named, because a
// buffer has no file suffix from which QImage could tell it.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// The row's world, or the row skipped without PostgreSQL (QSKIP must run in the test function).
#define FILL_WORLD(w, kind)                                                                                            \
    World w;                                                                                                           \
    if (kind == QLatin1String("postgresql") && !m_postgres)                                                            \
        QSKIP("PostgreSQL 15 server binaries are not installed");                                                      \
    QVERIFY(fill(w, kind))

// Runs the operations against real stores. Each test builds a World of its own, so rows do not see
// each other's changes; the PostgreSQL server and the password hash are made once and shared.
// FILL_WORLD must stand directly in a test function, because it declares w there and its QSKIP and
// QVERIFY return from that function.
class TestBackOfficeOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_postgres;
    // Holds the SQLite files of all tests and goes away with the test object. The Worlds are local
    // to the test functions, so their stores are closed before that.
    QTemporaryDir m_sqliteFolder;
    // Counts up over both kinds of store and is not reset, so the names ops1, ops2 and so on do
    // not repeat and no test opens another one's data.
    int m_stores = 0;
    // Made once in initTestCase: password hashing is slow by design, and each filled store needs
    // the hash of the same password.
    QString m_hash;

    // An empty store of the row's kind; null (after QSKIP) without PostgreSQL.
    std::unique_ptr<Store> emptyStore(const QString& kind)
    {
        const QString name = QStringLiteral("ops%1").arg(++m_stores);
        if (kind == QLatin1String("sqlite"))
            return OpenStore(QStringLiteral("sqlite:") + m_sqliteFolder.filePath(name + QStringLiteral(".db")));
        // The pointer is tested first, so a run without PostgreSQL does not reach createDatabase.
        // A database that cannot be created also gives null, which makes fill() false and fails
        // the row, unlike the skip for absent binaries.
        if (!m_postgres || !m_postgres->createDatabase(name))
            return nullptr;
        return OpenStore(m_postgres->url(name));
    }

    // The world of every case: member Ana (photo, login locked by five wrong passwords) and a
    // partner.
    bool fill(World& w, const QString& kind)
    {
        w.store = emptyStore(kind);
        if (!w.store)
            return false;
        // A store error becomes a warning and false, so QVERIFY(fill()) ends the test at that line
        // with the message in the log, and the exception does not leave the test function.
        try {
            fillStore(w);
        } catch (const StoreError& e) {
            qWarning("%s", qPrintable(e.message));
            return false;
        }
        return true;
    }

    // Writes through the repositories and not through the operations, so the audit trail is still
    // empty afterwards. The tests count on that: they expect 0 rows before their first change and
    // 1 after it.
    void fillStore(World& w)
    {
        MemberRecord m;
        m.cpfcnpj = Padded;
        m.passwordHash = m_hash;
        m.nome = QStringLiteral("Ana Souza");
        m.sexo = QStringLiteral("Feminino");
        m.email = QStringLiteral("ana@example.com");
        m.nascimento = QStringLiteral("19800215");
        m.cep = QStringLiteral("01310100");
        m.ddd = QStringLiteral("11");
        m.fone = QStringLiteral("987654321");
        // Not personal data for the erasure, which must leave it at this value while it empties
        // the fields around it.
        m.ident = QStringLiteral("1");
        for (QString* field : {&m.uf, &m.localidade, &m.ibge, &m.bairro, &m.pais, &m.numero})
            *field = QStringLiteral("");
        MemberRepository(*w.store).add(m);
        MemberRepository(*w.store).setPhoto(Padded, SmallPng);
        // Runs up to MaxFailures, so the login ends up locked even if that limit changes. The
        // failures lie ten seconds back, which leaves the lock still running at w.now; a test that
        // wants to log in has to unlock first.
        for (int i = 0; i < LoginThrottle::MaxFailures; ++i)
            LoginThrottle(*w.store).recordFailure(Padded, w.now - 10);
        PartnerRecord p;
        p.cpfcnpj = PartnerCnpj;
        p.nome = QStringLiteral("Academia Forte");
        p.percentual = 100000;
        p.valorMax = 999900;
        for (QString* field : {&p.logradouro, &p.bairro, &p.localidade, &p.uf})
            *field = QStringLiteral("");
        PartnerRepository(*w.store).add(p);
    }

    // For tests that run once per kind of store. The postgresql row is added even when the server
    // is absent, so the report shows it as skipped and does not pass over it silently.
    void addStoreRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    // Crosses the two kinds of store with the cases. Rows carry an index and not the case, because
    // the case holds std::function members and is no type known to Qt's test data. For example
    // "sqlite, photo set" carries index 6, with which the test takes the seventh entry of a newly
    // built list.
    template<typename Case>
    void addCaseRows(const QList<Case>& cases)
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        for (const QString& kind : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (int i = 0; i < cases.size(); ++i)
                QTest::addRow("%s, %s", qPrintable(kind), cases[i].name) << kind << i;
    }

private slots:
    // Qt Test runs this once before the other tests, and a failure here keeps them from running at
    // all.
    void initTestCase()
    {
        // Has to come before the first hash. It returns 0 when it has set up the library, 1 when
        // that was done already and a negative value on failure, hence the comparison with 0.
        QVERIFY(sodium_init() >= 0);
        QVERIFY(m_sqliteFolder.isValid());
        m_hash = PasswordHash::make(Password);
        // Without the binaries the pointer stays null, which FILL_WORLD turns into a skip.
        // Binaries that are present but do not start are a failure, so a broken server is not
        // mistaken for an absent one.
        if (PostgresServer::binariesPresent()) {
            m_postgres = std::make_unique<PostgresServer>();
            QString error;
            QVERIFY2(m_postgres->start(&error), qPrintable(error));
        }
    }

    void changeAndAuditRowStandOrFallTogether_data() { addCaseRows(changeCases()); }

    // Makes the change twice: first with the audit table renamed away, when nothing may remain of
    // it, then with the table back, when the change and exactly one audit row must appear.
    void changeAndAuditRowStandOrFallTogether()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        const ChangeCase c = changeCases().at(index);
        FILL_WORLD(w, kind);
        // Store failures of the test's own statements end the row with their message.
        const auto check = [&] {
            // The checks stand in a lambda so that one try block covers them. A failing QCOMPARE
            // or QVERIFY returns from the lambda only, which suffices because nothing follows its
            // call.
            AuditTrail audit(*w.store);
            const QString before = c.state(w);

            // The audit row cannot be written: the change is rolled back with it.
            w.store->run(QStringLiteral("ALTER TABLE audit_log RENAME TO audit_log_gone"));
            const OperationResult failed = c.change(w);
            // The table comes back before any comparison, since the count below reads it. On
            // PostgreSQL this statement also shows that the operation has ended its transaction:
            // after an error the server rejects further statements until a rollback.
            w.store->run(QStringLiteral("ALTER TABLE audit_log_gone RENAME TO audit_log"));
            // Failed stands apart from Refused and Invalid: the input and the store's content were
            // fine, but the change could not be written.
            QCOMPARE(failed.outcome, OperationResult::Outcome::Failed);
            QCOMPARE(c.state(w), before);
            QCOMPARE(audit.count(), 0);

            // The same change once more. Had the first attempt left anything behind, such as the
            // added member, this one would be refused as a duplicate.
            const OperationResult done = c.change(w);
            QVERIFY2(done.ok(), qPrintable(done.reason()));
            // Also guards the case itself: a state function that does not see the change would
            // make the comparison after the failed attempt worthless.
            QVERIFY(c.state(w) != before);
            QCOMPARE(audit.count(), 1);
            const AuditEntry entry = audit.page(0, 10).first();
            QCOMPARE(entry.who, QStringLiteral("maria"));
            QCOMPARE(entry.what, c.what);
            // Only its presence is checked, because the subject differs between cases: a member's
            // document for some, a file name for the publication.
            QVERIFY(!entry.subject.isEmpty());
            // Allows a minute either way for a slow run. A time stored as local but read as UTC
            // would be off by the zone's offset and fail wherever that is not zero.
            QVERIFY(qAbs(entry.at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            // Needs a check of its own, as secsTo compares instants and would accept the right
            // moment given in local time.
            QCOMPARE(entry.at.timeSpec(), Qt::UTC);
            // Neither a hash nor the member's personal data reach the trail.
            for (const QString& value : {entry.before, entry.after}) {
                // The prefix with which libsodium's password strings begin, so a hash is
                // recognised whatever its salt. The values printed on failure tell which side of
                // the audit row leaked.
                QVERIFY2(!value.contains(QLatin1String("$argon2")), qPrintable(value));
                QVERIFY2(!value.contains(QLatin1String("Ana")) && !value.contains(QLatin1String("José"))
                             && !value.contains(QLatin1String("@example.com")),
                         qPrintable(value));
            }
        };
        // The try block is out here because QFAIL returns from the function it stands in, and here
        // that ends the row.
        try {
            check();
        } catch (const StoreError& e) {
            QFAIL(qPrintable(e.message));
        }
    }

    void refusalsChangeNothing_data() { addCaseRows(refusalCases()); }

    void refusalsChangeNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        const RefusalCase c = refusalCases().at(index);
        FILL_WORLD(w, kind);
        const OperationResult result = c.change(w);
        QCOMPARE(result.outcome, c.outcome);
        QVERIFY2(result.reason().contains(c.reason), qPrintable(result.reason()));
        // A change that got through would have left its audit row, so the count shows it. For
        // "photo removed twice" the first removal leaves 1 and the refused second one adds
        // nothing.
        QCOMPARE(AuditTrail(*w.store).count(), c.earlier);
    }

    // The operations' problems keep the command line's own texts, word for word.
    void problemsKeepTheCommandLinesTexts()
    {
        // problem() is called on the input alone, without a store. The input has one mistake at a
        // time: each is put right before the next is made, so the result does not depend on the
        // order in which the fields are checked.
        MemberAdditionInput member;
        member.digits = QStringLiteral("11144477735");
        member.password = QStringLiteral("abc");
        member.member.nome = QStringLiteral("Ana");
        member.member.email = QStringLiteral("ana.example.org");
        member.member.sexo = QStringLiteral("F");
        member.member.nascimento = QStringLiteral("19800101");
        member.member.cep = QStringLiteral("01001000");
        member.member.ddd = QStringLiteral("11");
        member.member.fone = QStringLiteral("912345678");
        const QString email = MemberAddition::problem(member).english();
        member.member.email = QStringLiteral("ana@example.org");
        member.member.uf = QStringLiteral("sp");
        const QString uf = MemberAddition::problem(member).english();
        member.member.uf = QStringLiteral("SP");
        // The semicolon parts the fields of the login answer, as in the sample recorded in the
        // erasure test, so one inside a value would shift the fields after it.
        member.member.bairro = QStringLiteral("A;B");
        const QString semicolon = MemberAddition::problem(member).english();
        // The last three inputs each break one limit: 0.001 is above 0 but has three decimals, 101
        // is one above the range, and eleven nines are one character over the ten allowed.
        const QList<std::pair<QString, QString>> texts{
            {email, QStringLiteral("--email must be an e-mail address")},
            {uf, QStringLiteral("--uf must be two capital letters")},
            {semicolon, QStringLiteral("--bairro must not contain ';'")},
            {LedgerEntryAddition::problem({QStringLiteral("credit"), QStringLiteral("0.001"), QString(), std::nullopt})
                 .english(),
             QStringLiteral("--amount must be a number of reais above 0, at most 999999.99, with at most 2 decimals")},
            {PartnerEdit::problem(QStringLiteral("101"), QStringLiteral("1")).english(),
             QStringLiteral("--percentual must be a number from 0 to 100 with at most 4 decimals")},
            {CardStatusChange::problem(QString(11, QLatin1Char('9'))).english(),
             QStringLiteral("--status is longer than 10 characters")},
        };
        for (const auto& [text, expected] : texts)
            QCOMPARE(text, expected);
    }

    void auditTrailIsPagedNewestFirst()
    {
        World w;
        QVERIFY(fill(w, QStringLiteral("sqlite")));
        // Three changes in a row leave the audit rows 0 to 1, 1 to 2 and 2 to 3, and each row's
        // before is the after of the one preceding it.
        for (const QString& status : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            QVERIFY(CardStatusChange(*w.store, Actor::commandLine(QStringLiteral("root"))).run(Cpf, status).ok());
        const QList<AuditEntry> first = AuditTrail(*w.store).page(0, 2);
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0].after, QStringLiteral("3"));
        QCOMPARE(first[0].before, QStringLiteral("2"));
        QCOMPARE(first[1].after, QStringLiteral("2"));
        QCOMPARE(first[0].who, QStringLiteral("linha de comando (root)"));
        // The first argument counts rows to pass over, not pages: with three rows, page(2, 2)
        // passes over the two newest and gives the single oldest one.
        const QList<AuditEntry> second = AuditTrail(*w.store).page(2, 2);
        QCOMPARE(second.size(), 1);
        // The status of a member for whom fill() sets none.
        QCOMPARE(second[0].before, QStringLiteral("0"));
        QCOMPARE(AuditTrail(*w.store).count(), 3);
        // Without a name given, the text in the parentheses depends on who runs the tests, so only
        // the beginning is compared.
        QVERIFY(Actor::commandLine().text().startsWith(QLatin1String("linha de comando (")));
    }

    void erasureKeepsTheMoneyAndClosesTheLogin_data() { addStoreRows(); }

    void erasureKeepsTheMoneyAndClosesTheLogin()
    {
        QFETCH(QString, kind);
        FILL_WORLD(w, kind);
        const QDate today = QDate::currentDate();
        // Gives the member a ledger entry and, below, a credited invoice, the two things that
        // forbid a removal and that an erasure must leave alone.
        QVERIFY(LedgerEntryAddition(*w.store, Staff)
                    .run(Cpf, {QStringLiteral("credit"), QStringLiteral("40"), QString(), std::nullopt})
                    .ok());
        InvoiceRepository(*w.store).add({PartnerCnpj, QStringLiteral("1"), QStringLiteral("123"), Padded,
                                         QStringLiteral("20260101120000"), 500, 10000, 500, today});
        // fill() leaves the login locked, and a locked login would not give Right on the next line
        // even with the right password.
        QVERIFY(LoginUnlock(*w.store, Staff).run(Cpf, w.now).ok());
        // Shows that the password works before the erasure, so that the same call giving Wrong
        // afterwards can only come from the erasure.
        QCOMPARE(PasswordCheck::verify(*w.store, Padded, Password, w.now), PasswordCheck::Outcome::Right);
        const qint64 balance = LedgerRepository(*w.store).balanceUntil(Padded, today);
        // Answers kept for repeated requests: the member's login answer carries its data.
        RequestJournal journal(*w.store);
        // Recorded under the member's document, both inside the answer and as the photo's
        // document. The journal's time is in milliseconds, while w.now is in seconds.
        journal.record(
            QStringLiteral("ana-login"),
            {QStringLiteral("d1"), "00" + Padded.toLatin1() + "010400\r\n1;Ana Souza;ana@example.com\r\n", Padded},
            w.now * 1000);
        // An answer that belongs to another document. It must survive, so the erasure may not
        // simply empty the whole journal.
        journal.record(QStringLiteral("other-login"),
                       {QStringLiteral("d2"), "00" + QByteArray("00052998224725") + "010400\r\n", QString()},
                       w.now * 1000);

        QVERIFY(MemberErasure(*w.store, Staff).run(Cpf).ok());
        // The entry is still found under its key, hence the plain dereference, but its digest,
        // answer and photo document are blank.
        const JournalEntry forgotten = *journal.find(QStringLiteral("ana-login"));
        QVERIFY(forgotten.answer.isEmpty() && forgotten.requestDigest.isEmpty() && forgotten.photoDocument.isEmpty());
        QCOMPARE(journal.find(QStringLiteral("other-login"))->requestDigest, QStringLiteral("d2"));
        const MemberRecord m = *MemberRepository(*w.store).find(Padded);
        // QString compares a null and an empty text as equal, so a field passes whichever of the
        // two the store gives back.
        for (const QString& field : {m.nome, m.email, m.nascimento, m.cep, m.uf, m.localidade, m.ibge, m.bairro, m.pais,
                                     m.ddd, m.fone, m.numero})
            QCOMPARE(field, QString());
        // The one field that is given a neutral text where the others are emptied.
        QCOMPARE(m.sexo, QStringLiteral("Não declarado"));
        QVERIFY(!m.hasPhoto);
        QCOMPARE(m.ident, QStringLiteral("1"));
        QCOMPARE(PasswordCheck::verify(*w.store, Padded, Password, w.now), PasswordCheck::Outcome::Wrong);
        // The constant that marks a closed login, typed as a password, must not open it either.
        QCOMPARE(PasswordCheck::verify(*w.store, Padded, PasswordHash::ClosedLogin, w.now),
                 PasswordCheck::Outcome::Wrong);
        QCOMPARE(LedgerRepository(*w.store).balanceUntil(Padded, today), balance);
        QCOMPARE(InvoiceRepository(*w.store).receivedBetween(Padded, today, today).size(), 1);
        QVERIFY(InvoiceRepository(*w.store).exists(PartnerCnpj, QStringLiteral("1"), QStringLiteral("123")));

        // Asked with the 11-digit form. The erased member still has a dossier, which reports the
        // login as closed in a flag, since the hash itself is blanked.
        const std::optional<MemberDossier> dossier = MemberDossierQuery(*w.store).read(Cpf, today, today, w.now);
        QVERIFY(dossier && dossier->loginClosed);
        QVERIFY(dossier->member.passwordHash.isEmpty());
        // Still no removal: the money stays attached to the document.
        QVERIFY(!MemberRemoval(*w.store, Staff).run(Cpf).ok());
    }

    void exportHoldsTheMembersData_data() { addStoreRows(); }

    void exportHoldsTheMembersData()
    {
        QFETCH(QString, kind);
        FILL_WORLD(w, kind);
        const QDate today = QDate::currentDate();
        QVERIFY(LedgerEntryAddition(*w.store, Staff)
                    .run(Cpf, {QStringLiteral("use"), QStringLiteral("12.5"), QString(), QStringLiteral("Cinema")})
                    .ok());
        // Invoice amounts are whole cents: the credit of 300 here is expected as "3.00" in the
        // export, and the ledger's 12.5 as "12.50".
        InvoiceRepository(*w.store).add({PartnerCnpj, QStringLiteral("2"), QStringLiteral("77"), Padded,
                                         QStringLiteral("20260101120000"), 300, 6000, 300, today});
        AccessRepository(*w.store).record({Padded, QStringLiteral("AABBCCDDEEFF"), w.now});
        MemberRepository(*w.store).setCampaignCode(Padded, QStringLiteral("VERAO"));

        const MemberExportResult result = MemberExport(*w.store, Staff).run(Cpf);
        QVERIFY2(result.ok(), qPrintable(result.reason()));
        const QJsonObject json = result.data.toJson();
        // The whole export is searched as text, so a password hash would be noticed at any depth
        // and under any name.
        const QByteArray text = QJsonDocument(json).toJson();
        QVERIFY(!text.contains("$argon2"));
        QVERIFY(result.data.member.passwordHash.isEmpty());
        const QJsonObject member = json.value(QStringLiteral("member")).toObject();
        QCOMPARE(member.value(QStringLiteral("name")).toString(), QStringLiteral("Ana Souza"));
        QCOMPARE(member.value(QStringLiteral("email")).toString(), QStringLiteral("ana@example.com"));
        QCOMPARE(member.value(QStringLiteral("birth_date")).toString(), QStringLiteral("19800215"));
        QCOMPARE(member.value(QStringLiteral("campaign_code")).toString(), QStringLiteral("VERAO"));
        QCOMPARE(member.value(QStringLiteral("has_photo")).toBool(), true);
        const QJsonObject entry = json.value(QStringLiteral("ledger")).toArray().first().toObject();
        QCOMPARE(entry.value(QStringLiteral("amount")).toString(), QStringLiteral("12.50"));
        QCOMPARE(entry.value(QStringLiteral("kind")).toString(), QStringLiteral("use"));
        QCOMPARE(entry.value(QStringLiteral("description")).toString(), QStringLiteral("Cinema"));
        const QJsonObject invoice = json.value(QStringLiteral("invoices")).toArray().first().toObject();
        QCOMPARE(invoice.value(QStringLiteral("number")).toString(), QStringLiteral("77"));
        QCOMPARE(invoice.value(QStringLiteral("credit")).toString(), QStringLiteral("3.00"));
        QCOMPARE(json.value(QStringLiteral("access_counts")).toArray().size(), 1);
        // The export changes nothing in the member's data and is audited all the same. The newest
        // row is taken because the ledger addition above has written one too.
        const AuditEntry audited = AuditTrail(*w.store).page(0, 1).first();
        QCOMPARE(audited.what, QStringLiteral("member export"));
        // The export was asked with the 11-digit form, but the trail names the member by the
        // padded document.
        QCOMPARE(audited.subject, Padded);
    }

    void searchFindsByDocumentOrName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // These are the stored 14-digit documents, the form in which hits are returned. The test
        // adds the last three members itself; the first comes from fill().
        const QString ana = QStringLiteral("00011144477735");
        const QString jose = QStringLiteral("00052998224725");
        const QString silva = QStringLiteral("11222333000181");
        const QString natural = QStringLiteral("11444777000161");
        struct Row
        {
            const char* name;
            QString text;
            QStringList found;
        };
        // The search takes digits with separators as part of a document, so 444777 finds both
        // documents that contain it, and other text as part of a name. In "' OR '1'='1" the digits
        // alone would be 11, which occurs in three of the documents; that the row expects no hit
        // shows that digits are not picked out of mixed text. "%" and "_" must find just the one
        // name that contains them and not act as wildcards.
        const QList<Row> rows = {
            {"document with separators", QStringLiteral("111.444.777-35"), {ana}},
            {"document digits", QStringLiteral("11144477735"), {ana}},
            {"part of two documents", QStringLiteral("444777"), {natural, ana}},
            {"CNPJ with separators", QStringLiteral(" 11.222.333/0001-81 "), {silva}},
            {"part of the name", QStringLiteral("souza"), {ana}},
            {"without accents, any case", QStringLiteral("jose"), {silva, jose}},
            {"capitals without accents", QStringLiteral("CONCEICAO"), {jose}},
            {"with accents", QStringLiteral("Conceição"), {jose}},
            {"percent sign taken literally", QStringLiteral("%"), {natural}},
            {"underscore taken literally", QStringLiteral("_"), {natural}},
            {"backslash taken literally", QStringLiteral("\\"), {}},
            {"quote and OR", QStringLiteral("' OR '1'='1"), {}},
            {"statement after a quote", QStringLiteral("a'; DROP TABLE members; --"), {}},
            {"nothing typed", QString(), {natural, silva, ana, jose}},
        };
        for (const QString& kind : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const Row& row : rows)
                QTest::addRow("%s, %s", qPrintable(kind), row.name) << kind << row.text << row.found;
    }

    void searchFindsByDocumentOrName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        FILL_WORLD(w, kind);
        QVERIFY(MemberAddition(*w.store, Staff).run(newMember(OtherCpf)).ok());
        // Brings the store to four members. These two share e-mail address, telephone and the rest
        // with the one added above, since only the document has to be unique.
        for (const auto& [digits, name] :
             {std::pair{QStringLiteral("11222333000181"), QStringLiteral("JOSÉ da Silva")},
              std::pair{QStringLiteral("11444777000161"), QStringLiteral("100% Natural_Ltda")}}) {
            MemberAdditionInput input = newMember(digits);
            input.member.nome = name;
            const OperationResult added = MemberAddition(*w.store, Staff).run(input);
            QVERIFY2(added.ok(), qPrintable(added.reason()));
        }
        // Declared outside the try block because the comparisons below need it. QFAIL returns, so
        // they are not reached with an unfilled page.
        MemberHitPage page;
        try {
            page = MemberSearch(*w.store).find(text, 0, 50);
        } catch (const StoreError& e) {
            QFAIL(qPrintable(e.message));
        }
        QStringList documents;
        for (const MemberHit& hit : page.hits)
            documents << hit.cpfcnpj;
        // The order of names follows the store's collation.
        documents.sort();
        found.sort();
        QCOMPARE(documents, found);
        // The total counts all matches and not just those on the page; the two agree here because
        // four members fit easily into a page of 50.
        QCOMPARE(page.total, found.size());
        try {
            // Asks for all members again after the row's own search. For the row with DROP TABLE
            // this proves that the typed text was not run as a statement.
            QCOMPARE(MemberSearch(*w.store).find(QString(), 0, 50).total, 4);
        } catch (const StoreError& e) {
            QFAIL(qPrintable(e.message));
        }
    }

    void searchIsPaged()
    {
        World w;
        QVERIFY(fill(w, QStringLiteral("sqlite")));
        QVERIFY(MemberAddition(*w.store, Staff).run(newMember(OtherCpf)).ok());
        // One member per page in the order of names. The total stays 2 although the page holds a
        // single hit, and a start behind the last member gives an empty page and no error.
        const MemberHitPage first = MemberSearch(*w.store).find(QString(), 0, 1);
        const MemberHitPage second = MemberSearch(*w.store).find(QString(), 1, 1);
        QCOMPARE(first.total, 2);
        QCOMPARE(first.hits.size(), 1);
        QCOMPARE(first.hits[0].nome, QStringLiteral("Ana Souza"));
        QCOMPARE(second.hits[0].nome, QStringLiteral("José Conceição"));
        QCOMPARE(MemberSearch(*w.store).find(QString(), 2, 1).hits.size(), 0);
    }

    void photoIsStoredAsThePngTheLoginSends()
    {
        World w;
        QVERIFY(fill(w, QStringLiteral("sqlite")));
        // A PNG within the limit: byte for byte.
        PhotoSettingResult kept = PhotoSetting(*w.store, Staff).run(Cpf, SmallPng);
        // SmallPng cannot be decoded, so accepting it unconverted shows that a PNG within the
        // limit is stored without being drawn anew.
        QVERIFY(kept.ok() && !kept.converted);
        QCOMPARE(MemberRepository(*w.store).photo(Padded), SmallPng);

        // A JPEG: as PNG of the same size.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const PhotoSettingResult jpeg = PhotoSetting(*w.store, Staff).run(Cpf, encoded(picture, "JPEG"));
        QVERIFY2(jpeg.ok() && jpeg.converted, qPrintable(jpeg.reason()));
        QImage stored = QImage::fromData(MemberRepository(*w.store).photo(Padded), "PNG");
        QCOMPARE(stored.size(), picture.size());

        // Noise compresses badly: a PNG above the program's limit is scaled down to fit it.
        QImage noise(1600, 1200, QImage::Format_ARGB32);
        // A fixed seed gives the same noise on each run, so the size of the encoded picture does
        // not vary from run to run.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            // A pixel of Format_ARGB32 takes 32 bits, so a line can be filled as quint32 values.
            // The alpha is random too, and the raw data comes to 1600 x 1200 x 4 = 7,680,000 bytes
            // with next to nothing for the compression to find.
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random.generate();
        }
        const QByteArray big = encoded(noise, "PNG");
        // Secures the premise: if the limit were raised above this size, the picture would be
        // stored as it is and the checks on scaling would mean nothing.
        QVERIFY(big.size() > PhotoSetting::MaxStoredBytes);
        const PhotoSettingResult scaled = PhotoSetting(*w.store, Staff).run(Cpf, big);
        QVERIFY2(scaled.ok() && scaled.converted, qPrintable(scaled.reason()));
        const QByteArray png = MemberRepository(*w.store).photo(Padded);
        QVERIFY(png.size() <= PhotoSetting::MaxStoredBytes);
        QCOMPARE(scaled.storedBytes, png.size());
        stored = QImage::fromData(png, "PNG");
        QVERIFY(!stored.isNull() && stored.width() < noise.width());
        // 1600 by 1200 is 4 to 3, so three times the width over the height gives 4. Rounding
        // allows for whole pixels: 401 by 300 would give 4.01 and still pass.
        QCOMPARE(qRound(stored.width() * 3.0 / stored.height()), 4);

        // One byte more than may be handed in. Unlike a picture above the stored limit, which is
        // scaled down, this one is rejected.
        QCOMPARE(PhotoSetting(*w.store, Staff).run(Cpf, QByteArray(PhotoSetting::MaxGivenBytes + 1, 'x')).outcome,
                 OperationResult::Outcome::Invalid);
    }

    void textsArePublishedInTheProgramsCodePage()
    {
        World w;
        QVERIFY(fill(w, QStringLiteral("sqlite")));
        // Keeps using w's store, so w has to be declared before it.
        TextPublication publication(w.layout, w.store.get(), Staff);
        QVERIFY(
            publication.publishText(QStringLiteral("infopriv.txt"), QStringLiteral("Política\nde dados\r\nfim")).ok());
        QString error;
        const std::optional<QByteArray> bytes = TextPublication::read(w.layout, QStringLiteral("infopriv.txt"), &error);
        // The accented letter takes one byte, ed, as in Windows-1252. The bare line feed gained a
        // carriage return, while the pair that was there already was not doubled.
        QCOMPARE(*bytes, QByteArray("Pol\xedtica\r\nde dados\r\nfim"));
        // Decoding turns both line ends into a plain line feed, so the text comes back uniform and
        // not exactly as it was typed.
        QCOMPARE(TextPublication::decode(*bytes), QStringLiteral("Política\nde dados\nfim"));
        // A text that starts with the UTF-8 byte order mark is read as UTF-8; the mark itself is
        // dropped.
        QCOMPARE(TextPublication::decode("\xEF\xBB\xBFS\xC3\xA3o\r\nPaulo"), QStringLiteral("São\nPaulo"));
        // Nothing has been published under this name in this World. It reads as an empty text, not
        // as an error, so the result may be dereferenced.
        QCOMPARE(*TextPublication::read(w.layout, QStringLiteral("infoprom.txt"), &error), QByteArray());

        // A partner's text, listed with the partner.
        QVERIFY(publication.publishText(PartnerTexts::fileName(PartnerCnpj), QStringLiteral("Aulas às 7h")).ok());
        const QList<PartnerWithText> partners = PartnerTexts(*w.store, w.layout).all();
        QCOMPARE(partners.size(), 1);
        QVERIFY(partners[0].published);
        QCOMPARE(partners[0].text, QStringLiteral("Aulas às 7h"));
        const AuditEntry entry = AuditTrail(*w.store).page(0, 1).first();
        QCOMPARE(entry.subject, QStringLiteral("11222333000181.txt"));
        // The trail keeps a size and a digest in place of the text. "Aulas às 7h" has 11
        // characters and so 11 bytes in the code page; in UTF-8 the accented letter would make it
        // 12.
        QVERIFY(entry.after.startsWith(QLatin1String("11 bytes, SHA-256 ")));

        // Without a store (the command line without --database): published, not audited.
        QVERIFY(TextPublication(w.layout, nullptr, Staff).publishBytes(QStringLiteral("infotv.txt"), "x").ok());
        // The two rows come from the privacy text and the partner's text; the publication without
        // a store has added none.
        QCOMPARE(AuditTrail(*w.store).count(), 2);
    }

    void dossierAndDailyActivity()
    {
        World w;
        QVERIFY(fill(w, QStringLiteral("sqlite")));
        const QDate today = QDate::currentDate();
        // Forty days back lies before the period asked for below, which starts 30 days ago. The
        // entry must therefore appear in the balance carried forward, 1000 cents, and not in the
        // list, which holds only today's entry.
        LedgerRepository(*w.store).add({Padded, LedgerEntry::Kind::Credit, 1000, today.addDays(-40), "antes"});
        LedgerRepository(*w.store).add({Padded, LedgerEntry::Kind::Use, 300, today, "hoje"});
        InvoiceRepository(*w.store).add({PartnerCnpj, QStringLiteral("1"), QStringLiteral("5"), Padded,
                                         QStringLiteral("20260101120000"), 200, 4000, 200, today.addDays(-1)});
        // Four visits two days ago, written straight into the table of daily counts, with the day
        // as yyyyMMdd text.
        w.store->run(QStringLiteral("INSERT INTO access_days (cpfcnpj, day, visits) VALUES (?, ?, ?)"),
                     {Padded, today.addDays(-2).toString(QStringLiteral("yyyyMMdd")), 4});
        AccessRepository(*w.store).record({Padded, QStringLiteral("M1"), w.now});
        // One second earlier than the record above, so the two are separate accesses although the
        // member and the second value are the same.
        AccessRepository(*w.store).record({Padded, QStringLiteral("M1"), w.now - 1});

        const std::optional<MemberDossier> d = MemberDossierQuery(*w.store).read(Cpf, today.addDays(-30), today, w.now);
        QVERIFY(d);
        QVERIFY(d->member.passwordHash.isEmpty());
        QCOMPARE(d->balanceBeforeCents, 1000);
        QCOMPARE(d->ledger.size(), 1);
        QCOMPARE(d->invoices.size(), 1);
        QVERIFY(d->lock.locked);
        // The failures lie ten seconds back, so the end of the lock must still be ahead of w.now.
        QVERIFY(d->lock.lockedUntil > w.now);
        QCOMPARE(d->accessCounts.size(), 2);
        QCOMPARE(MemberDossierQuery(*w.store).photo(Cpf), SmallPng);
        // An unknown document gives an empty optional, not a dossier with blank fields.
        QVERIFY(!MemberDossierQuery(*w.store).read(OtherCpf, today, today, w.now));

        // Oldest day first, with the given day as the last. For three days, index 0 is the day
        // before yesterday, 1 is yesterday with the invoice and 2 is today with the accesses.
        const QList<ActivityDay> days = DailyActivity(*w.store).lastDays(today, 3);
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[0].day, today.addDays(-2));
        QCOMPARE(days[0].accesses, 4);
        QCOMPARE(days[1].invoices, 1);
        QCOMPARE(days[1].creditCents, 200);
        // If the test runs in the first second after midnight, the access at w.now - 1 belongs to
        // yesterday and today has only one.
        QCOMPARE(days[2].accesses, QDateTime::fromSecsSinceEpoch(w.now - 1).date() == today ? 2 : 1);
        // Days without any activity are listed too, so the list has as many entries as days asked
        // for.
        QCOMPARE(DailyActivity(*w.store).lastDays(today, 90).size(), 90);
    }
};

// The main function without a GUI application: QImage works without one, so the tests need no
// display. The include after it brings in moc's output, needed because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBackOfficeOperations)
#include "test_backoffice_operations.moc"
