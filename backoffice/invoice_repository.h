#pragma once

#include <QDate>
#include <QString>

class Store;

// One credited invoice. Emitter, series and number identify it, whoever submitted it.
struct InvoiceRecord
{
    QString emitter; // the emitter's 14-digit CNPJ
    QString series;
    QString number;
    QString cpfcnpj;   // the member credited
    QString emittedAt; // yyyyMMddHHmmss
    qint64 discountCents = 0;
    qint64 valueCents = 0;
    qint64 creditCents = 0;
    QDate receivedDay;
};

// The invoices table. Every method throws StoreError when the store fails; adding an invoice
// that exists already fails on the table's key, so that two submissions racing on two
// connections cannot both be credited.
class InvoiceRepository
{
public:
    explicit InvoiceRepository(Store& store) : m_store(store) {}

    bool exists(const QString& emitter, const QString& series, const QString& number);
    void add(const InvoiceRecord& invoice);
    // The discounts of the member's invoices received on the days from `first` to `last`.
    qint64 discountsBetween(const QString& cpfcnpj, const QDate& first, const QDate& last);

private:
    Store& m_store;
};
