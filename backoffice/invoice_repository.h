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

    // Series and number as the numbers they are: "001" and "1" are one series. Digits without
    // their leading zeros; a stored text of another kind ("+01", "1.0") as the number it reads
    // as when it is a whole one, otherwise as it stands.
    static QString numeric(const QString& text);

    // Whether an invoice with these digits of series and number (compared as numbers) was stored.
    bool exists(const QString& emitter, const QString& series, const QString& number);
    void add(const InvoiceRecord& invoice);
    // The member's invoices received on the days from `first` to `last`, oldest first.
    QList<InvoiceRecord> receivedBetween(const QString& cpfcnpj, const QDate& first, const QDate& last);
    // How many invoices the member submitted on `day`.
    int countReceivedOn(const QString& cpfcnpj, const QDate& day);
    // The stored invoices that compare equal to another one, grouped, by emitter.
    QList<QList<InvoiceRecord>> duplicates();
    // The discounts of the member's invoices received on the days from `first` to `last`.
    qint64 discountsBetween(const QString& cpfcnpj, const QDate& first, const QDate& last);

private:
    Store& m_store;
};
