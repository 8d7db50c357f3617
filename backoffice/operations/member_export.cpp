/*
 * Collects a member's stored data and turns it into JSON. run() reads the record, registration,
 * ledger, invoices and access counts, and logs the export, inside one transaction; toJson() then
 * works purely on the collected MemberData and needs no store. The password hash is dropped on the
 * way, leaving just whether the login is closed.
 */
#include "backoffice/operations/member_export.h"

#include "backoffice/document_check.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/password_hash.h"

#include <QDateTime>
#include <QJsonArray>

#include <limits>

namespace {

// Passed where the access repository takes a maximum number of rows, so that the export is not cut
// short.
constexpr int kEvery = std::numeric_limits<int>::max();
// Together with kLastDay this spans the years 1 to 9999, so the queries by period cover the whole
// history.
const QDate kFirstDay(1, 1, 1);
const QDate kLastDay(9999, 12, 31);

// "12.50"
QString reais(qint64 cents)
{
    // The cents are padded to two digits: 1205 gives "12.05", not "12.5".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString isoDay(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

QString utc(qint64 seconds)
{
    // Qt::UTC makes the text end in Z and keeps it independent of the machine's time zone: 0 gives
    // 1970-01-01T00:00:00Z.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

QJsonObject MemberData::toJson() const
{
    const MemberRecord& m = member;
    // The keys are written out apart from the record's field names, so renaming a field of
    // MemberRecord need not change the exported format.
    QJsonObject record{
        {QStringLiteral("document"), m.cpfcnpj},
        {QStringLiteral("kind"), m.tipo == 2 ? QStringLiteral("company") : QStringLiteral("person")},
        {QStringLiteral("member_number"), m.ident},
        {QStringLiteral("card_status"), m.status},
        {QStringLiteral("name"), m.nome},
        {QStringLiteral("sex"), m.sexo},
        {QStringLiteral("email"), m.email},
        {QStringLiteral("birth_date"), m.nascimento},
        {QStringLiteral("postal_code"), m.cep},
        {QStringLiteral("state"), m.uf},
        {QStringLiteral("city"), m.localidade},
        {QStringLiteral("municipality_code"), m.ibge},
        {QStringLiteral("district"), m.bairro},
        {QStringLiteral("house_number"), m.numero},
        {QStringLiteral("country_code"), m.pais},
        {QStringLiteral("area_code"), m.ddd},
        {QStringLiteral("phone"), m.fone},
        {QStringLiteral("has_photo"), m.hasPhoto},
        {QStringLiteral("login_closed"), loginClosed},
        {QStringLiteral("campaign_code"), campaignCode},
    };
    QJsonArray entries;
    for (const LedgerEntry& e : ledger)
        entries.append(QJsonObject{{QStringLiteral("day"), isoDay(e.day)},
                                   {QStringLiteral("kind"), LedgerEntry::kindName(e.kind)},
                                   {QStringLiteral("amount"), reais(e.amountCents)},
                                   {QStringLiteral("description"), e.description}});
    // emittedAt goes out as the record holds it, while the received day becomes an ISO day and the
    // three amounts become reais.
    QJsonArray credited;
    for (const InvoiceRecord& i : invoices)
        credited.append(QJsonObject{{QStringLiteral("emitter"), i.emitter},
                                    {QStringLiteral("series"), i.series},
                                    {QStringLiteral("number"), i.number},
                                    {QStringLiteral("emitted_at"), i.emittedAt},
                                    {QStringLiteral("value"), reais(i.valueCents)},
                                    {QStringLiteral("discount"), reais(i.discountCents)},
                                    {QStringLiteral("credit"), reais(i.creditCents)},
                                    {QStringLiteral("received_day"), isoDay(i.receivedDay)}});
    QJsonArray days;
    for (const AccessDay& d : accessDays)
        days.append(QJsonObject{{QStringLiteral("day"), isoDay(d.day)}, {QStringLiteral("count"), d.count}});
    QJsonArray counts;
    for (const AccessCount& c : accessCounts)
        counts.append(QJsonObject{{QStringLiteral("at"), utc(c.countedAt)}, {QStringLiteral("machine"), c.machine}});
    QJsonObject json{{QStringLiteral("member"), record},
                     {QStringLiteral("ledger"), entries},
                     {QStringLiteral("invoices"), credited},
                     {QStringLiteral("access_days"), days},
                     {QStringLiteral("access_counts"), counts}};
    // A member without a registration record gets no such key at all, rather than a null or an
    // empty object.
    if (registration)
        json.insert(QStringLiteral("registration"),
                    QJsonObject{{QStringLiteral("at"), utc(registration->registeredAt)},
                                {QStringLiteral("machine"), registration->machine}});
    return json;
}

MemberExportResult MemberExport::run(const QString& cpfcnpj)
{
    MemberExportResult result;
    const QString document = DocumentCheck::padded(cpfcnpj);
    MemberData& data = result.data;
    // Reading still goes through AuditedChange because it leaves an audit row. data refers into
    // result, so the lambda fills the result directly.
    result.take(AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        const std::optional<MemberRecord> member = members.find(document);
        if (!member)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        data.member = *member;
        // Must come before the hash is cleared, as the closed login is recognised by its hash
        // alone.
        data.loginClosed = member->passwordHash == PasswordHash::ClosedLogin;
        data.member.passwordHash.clear();
        data.campaignCode = members.campaignCode(document);
        data.registration = members.registration(document);
        data.ledger = LedgerRepository(m_store).entries(document, kFirstDay, kLastDay);
        data.invoices = InvoiceRepository(m_store).receivedBetween(document, kFirstDay, kLastDay);
        AccessRepository accesses(m_store);
        data.accessDays = accesses.days(document, kEvery);
        data.accessCounts = accesses.latest(document, kEvery);
        // An export changes nothing, so before and after are null texts, which AuditTrail stores
        // as empty.
        AuditTrail(m_store).record(m_actor, QStringLiteral("member export"), document, QString(), QString());
        return OperationResult::done();
    }));
    // The data is read before the audit row is written and committed, so if either step fails the
    // result already holds it. Emptying it here means that no data is handed out without its row
    // in the trail.
    if (!result.ok())
        data = MemberData();
    return result;
}
