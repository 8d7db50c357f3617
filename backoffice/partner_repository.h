#pragma once

#include <QList>
#include <QString>

#include <optional>

class Store;

// One partner business; amounts in ten-thousandths (see DecimalText).
struct PartnerRecord
{
    QString cpfcnpj; // 14-digit padded document
    QString nome;
    qint64 percentual = 0;
    qint64 valorMax = 0;
    QString logradouro;
    QString bairro;
    QString localidade;
    QString uf;
};

// The partners table. Every method throws StoreError when the store fails.
class PartnerRepository
{
public:
    explicit PartnerRepository(Store& store) : m_store(store) {}

    bool exists(const QString& cpfcnpj);
    std::optional<PartnerRecord> find(const QString& cpfcnpj);
    void add(const PartnerRecord& partner);
    // Sets the discount and the maximum; false when there is no such partner.
    bool setTerms(const QString& cpfcnpj, qint64 percentual, qint64 valorMax);
    // Every partner, by name.
    QList<PartnerRecord> all();

private:
    Store& m_store;
};
