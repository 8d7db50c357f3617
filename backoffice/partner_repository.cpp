#include "partner_repository.h"

#include "store.h"

namespace {

// The order matters: fromRow() reads by position, 0 for cpfcnpj up to 7 for uf. A column added or
// moved here must be moved there too.
const QString kColumns = QStringLiteral("cpfcnpj, nome, percentual, valormax, logradouro, bairro, localidade, uf");

PartnerRecord fromRow(const QSqlQuery& query)
{
    PartnerRecord p;
    p.cpfcnpj = query.value(0).toString();
    p.nome = query.value(1).toString();
    p.percentual = query.value(2).toLongLong();
    p.valorMax = query.value(3).toLongLong();
    p.logradouro = query.value(4).toString();
    p.bairro = query.value(5).toString();
    p.localidade = query.value(6).toString();
    p.uf = query.value(7).toString();
    return p;
}

} // namespace

bool PartnerRepository::exists(const QString& cpfcnpj)
{
    return m_store.run(QStringLiteral("SELECT 1 FROM partners WHERE cpfcnpj = ?"), {cpfcnpj}).next();
}

void PartnerRepository::add(const PartnerRecord& p)
{
    // Inserts without looking for an existing row; the caller asks exists() first, with the same
    // padded document.
    m_store.run(QStringLiteral("INSERT INTO partners (cpfcnpj, nome, percentual, valormax, logradouro, bairro,"
                               " localidade, uf) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.cpfcnpj, p.nome, p.percentual, p.valorMax, p.logradouro, p.bairro, p.localidade, p.uf});
}

bool PartnerRepository::setTerms(const QString& cpfcnpj, qint64 percentual, qint64 valorMax)
{
    return m_store
               .run(QStringLiteral("UPDATE partners SET percentual = ?, valormax = ? WHERE cpfcnpj = ?"),
                    {percentual, valorMax, cpfcnpj})
               .numRowsAffected()
        > 0;
}

std::optional<PartnerRecord> PartnerRepository::find(const QString& cpfcnpj)
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT %1 FROM partners WHERE cpfcnpj = ?").arg(kColumns), {cpfcnpj});
    if (!query.next())
        return std::nullopt;
    return fromRow(query);
}

QList<PartnerRecord> PartnerRepository::all()
{
    // The document breaks ties between partners of the same name, which keeps the order the same
    // from one call to the next.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT %1 FROM partners ORDER BY nome, cpfcnpj").arg(kColumns));
    QList<PartnerRecord> partners;
    while (query.next())
        partners << fromRow(query);
    return partners;
}
