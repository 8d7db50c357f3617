/*
 * Maps members and the rows that hang on them between SQL tables and plain records, with the
 * padded document as the key throughout. Values are bound to placeholders; only fixed table names
 * are put into the SQL text. Reads report a missing row as nullopt, false or an empty value, and
 * updates report it through the number of rows they touched. The methods start no transaction, so
 * a caller that needs several statements to hold together must open one.
 */
#include "member_repository.h"

#include "member_record_check.h"
#include "store.h"

#include <QSqlRecord>

namespace {

// The registrations with the member's name and e-mail, in MemberRegistration's order.
const QString kRegistrations =
    QStringLiteral("SELECT r.cpfcnpj, m.nome, m.email, r.machine, r.registered_at FROM member_registrations r"
                   " JOIN members m ON m.cpfcnpj = r.cpfcnpj");

// The query must already stand on a row. The positions follow the column order of kRegistrations,
// so change both together.
MemberRegistration registrationOf(const QSqlQuery& query)
{
    return MemberRegistration{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                              query.value(3).toString(), query.value(4).toLongLong()};
}

} // namespace

// Reads the photo only as a yes or no, so that looking up a member does not load the image;
// photo() fetches it.
std::optional<MemberRecord> MemberRepository::find(const QString& cpfcnpj)
{
    QSqlQuery query = m_store.run(
        QStringLiteral("SELECT cpfcnpj, tipo, password_hash, nome, sexo, email, nascimento, cep, uf, cidade,"
                       " ibge, bairro, pais, ddd, fone, numero, ident, status,"
                       " CASE WHEN photo IS NULL THEN 0 ELSE 1 END"
                       " FROM members WHERE cpfcnpj = ?"),
        {cpfcnpj});
    if (!query.next())
        return std::nullopt;
    MemberRecord m;
    int i = 0;
    m.cpfcnpj = query.value(i++).toString();
    m.tipo = query.value(i++).toInt();
    m.passwordHash = query.value(i++).toString();
    // The fields are filled by position: this list must keep the order of the SELECT from nome to
    // status, or values land in the wrong field without an error.
    for (QString* field : {&m.nome, &m.sexo, &m.email, &m.nascimento, &m.cep, &m.uf, &m.localidade, &m.ibge, &m.bairro,
                           &m.pais, &m.ddd, &m.fone, &m.numero, &m.ident, &m.status})
        *field = query.value(i++).toString();
    m.hasPhoto = query.value(i).toInt() != 0;
    return m;
}

bool MemberRepository::exists(const QString& cpfcnpj)
{
    return m_store.run(QStringLiteral("SELECT 1 FROM members WHERE cpfcnpj = ?"), {cpfcnpj}).next();
}

bool MemberRepository::identTaken(const QString& ident)
{
    return m_store.run(QStringLiteral("SELECT 1 FROM members WHERE ident = ?"), {ident}).next();
}

// The photo is not among the columns; it is stored separately with setPhoto(). Columns,
// placeholders and values must agree in number and order, 18 of each.
void MemberRepository::add(const MemberRecord& m)
{
    m_store.run(QStringLiteral("INSERT INTO members (cpfcnpj, tipo, password_hash, nome, sexo, email, nascimento,"
                               " cep, uf, cidade, ibge, bairro, pais, ddd, fone, numero, ident, status)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.cpfcnpj, m.tipo, m.passwordHash, m.nome, m.sexo, m.email, m.nascimento, m.cep, m.uf, m.localidade,
                 m.ibge, m.bairro, m.pais, m.ddd, m.fone, m.numero, m.ident, m.status});
}

bool MemberRepository::update(const MemberRecord& m)
{
    QSqlQuery query = m_store.run(
        QStringLiteral("UPDATE members SET nome = ?, sexo = ?, email = ?, nascimento = ?, cep = ?, uf = ?, cidade = ?,"
                       " ibge = ?, bairro = ?, pais = ?, ddd = ?, fone = ?, numero = ? WHERE cpfcnpj = ?"),
        {m.nome, m.sexo, m.email, m.nascimento, m.cep, m.uf, m.localidade, m.ibge, m.bairro, m.pais, m.ddd, m.fone,
         m.numero, m.cpfcnpj});
    return query.numRowsAffected() > 0;
}

bool MemberRepository::setPasswordHash(const QString& cpfcnpj, const QString& passwordHash)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("UPDATE members SET password_hash = ? WHERE cpfcnpj = ?"), {passwordHash, cpfcnpj});
    return query.numRowsAffected() > 0;
}

// A member without a code and an unknown document both give an empty text.
QString MemberRepository::campaignCode(const QString& cpfcnpj)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT cod_captacao FROM member_campaigns WHERE cpfcnpj = ?"), {cpfcnpj});
    return query.next() ? query.value(0).toString() : QString();
}

void MemberRepository::setCampaignCode(const QString& cpfcnpj, const QString& code)
{
    // Deleting first makes this a replacement, and an empty code simply leaves the member without
    // a row.
    m_store.run(QStringLiteral("DELETE FROM member_campaigns WHERE cpfcnpj = ?"), {cpfcnpj});
    if (!code.isEmpty())
        m_store.run(QStringLiteral("INSERT INTO member_campaigns (cpfcnpj, cod_captacao) VALUES (?, ?)"),
                    {cpfcnpj, code});
}

// Sorts by length before text because idents are compared as text: of "99" and "100", plain text
// order would put "99" on top, while length first finds "100" and returns "101". The number is not
// reserved, so two callers at the same time can get the same one unless they are kept apart.
QString MemberRepository::nextIdent()
{
    // Member numbers are digit texts; the longest, then greatest, is the highest.
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT ident FROM members ORDER BY LENGTH(ident) DESC, ident DESC LIMIT 1"));
    if (!query.next())
        return QStringLiteral("1");
    return QString::number(query.value(0).toString().toLongLong() + 1);
}

bool MemberRepository::setPhoto(const QString& cpfcnpj, const QByteArray& png)
{
    QSqlQuery query = m_store.run(QStringLiteral("UPDATE members SET photo = ? WHERE cpfcnpj = ?"), {png, cpfcnpj});
    return query.numRowsAffected() > 0;
}

QByteArray MemberRepository::photo(const QString& cpfcnpj)
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT photo FROM members WHERE cpfcnpj = ?"), {cpfcnpj});
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

std::optional<qint64> MemberRepository::photoSize(const QString& cpfcnpj)
{
    // COALESCE turns a missing photo into 0, which leaves the absence of a row to mean that there
    // is no such member.
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT COALESCE(LENGTH(photo), 0) FROM members WHERE cpfcnpj = ?"), {cpfcnpj});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool MemberRepository::clearPhoto(const QString& cpfcnpj)
{
    return m_store.run(QStringLiteral("UPDATE members SET photo = NULL WHERE cpfcnpj = ?"), {cpfcnpj}).numRowsAffected()
        > 0;
}

// The join with members supplies name and e-mail, so a registration whose member row is gone is
// not found.
std::optional<MemberRegistration> MemberRepository::registration(const QString& cpfcnpj)
{
    QSqlQuery query = m_store.run(kRegistrations + QStringLiteral(" WHERE r.cpfcnpj = ?"), {cpfcnpj});
    if (!query.next())
        return std::nullopt;
    return registrationOf(query);
}

QList<MemberRegistration> MemberRepository::registrationsSince(qint64 since)
{
    // The document breaks ties between registrations of the same second, which keeps the order the
    // same from run to run.
    QSqlQuery query = m_store.run(
        kRegistrations + QStringLiteral(" WHERE r.registered_at >= ? ORDER BY r.registered_at, r.cpfcnpj"), {since});
    QList<MemberRegistration> registrations;
    while (query.next())
        registrations << registrationOf(query);
    return registrations;
}

// Overwrites the personal columns in place instead of deleting the row, because the ledger and
// invoices still refer to the document. The sex becomes the word for N, not an empty text, so that
// the record keeps one of the three accepted words.
bool MemberRepository::erasePersonalData(const QString& cpfcnpj, const QString& closedHash)
{
    QSqlQuery query = m_store.run(
        QStringLiteral("UPDATE members SET password_hash = ?, nome = '', sexo = ?, email = '', nascimento = '',"
                       " cep = '', uf = '', cidade = '', ibge = '', bairro = '', pais = '', ddd = '', fone = '',"
                       " numero = '', photo = NULL WHERE cpfcnpj = ?"),
        {closedHash, MemberRecordCheck::sexWord(QStringLiteral("N")), cpfcnpj});
    // Without a member nothing else is touched: login failures counted for a stranger's document
    // stay.
    if (query.numRowsAffected() == 0)
        return false;
    // A table name cannot be bound to a placeholder, so it is put into the text from this fixed
    // list; the document is still bound.
    for (const char* table :
         {"member_registrations", "login_failures", "login_locks", "password_resets", "contact_failures"})
        m_store.run(QStringLiteral("DELETE FROM %1 WHERE cpfcnpj = ?").arg(QLatin1String(table)), {cpfcnpj});
    return true;
}

MemberRepository::Removal MemberRepository::remove(const QString& cpfcnpj)
{
    if (!exists(cpfcnpj))
        return Removal::NoMember;
    // Both checks come before the first delete, so a refused removal has changed nothing. One row
    // is enough to refuse, hence the LIMIT 1.
    for (const char* table : {"ledger_entries", "invoices"}) {
        if (m_store
                .run(QStringLiteral("SELECT 1 FROM %1 WHERE cpfcnpj = ? LIMIT 1").arg(QLatin1String(table)), {cpfcnpj})
                .next())
            return Removal::HasLedger;
    }
    // The members row goes last, after the rows that carry its document. A new table with rows per
    // member needs a place in this list, and perhaps in the one of erasePersonalData().
    for (const char* table : {"member_registrations", "member_campaigns", "login_failures", "login_locks",
                              "password_resets", "contact_failures", "access_counts", "members"})
        m_store.run(QStringLiteral("DELETE FROM %1 WHERE cpfcnpj = ?").arg(QLatin1String(table)), {cpfcnpj});
    return Removal::Removed;
}
