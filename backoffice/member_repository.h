#pragma once

#include "exchange/member_fields.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Store;

// One member as the back office keeps it; `cpfcnpj` is the 14-digit padded document.
struct MemberRecord : MemberFields
{
    QString cpfcnpj;
    int tipo = 1; // 1 person (CPF), 2 company (CNPJ)
    QString passwordHash;
    QString ident;
    QString status = QStringLiteral("0");
    bool hasPhoto = false;
};

// A registration made through the program ("member list").
struct MemberRegistration
{
    QString cpfcnpj;
    QString nome;
    QString email;
    QString machine;
    qint64 registeredAt = 0; // seconds since the epoch
};

// The members table. Every method throws StoreError when the store fails.
class MemberRepository
{
public:
    explicit MemberRepository(Store& store) : m_store(store) {}

    std::optional<MemberRecord> find(const QString& cpfcnpj);
    bool exists(const QString& cpfcnpj);
    bool identTaken(const QString& ident);
    void add(const MemberRecord& member);
    // Replaces the member's data; the document, kind, password, member number, status and
    // photo stay. False when there is no such member.
    bool update(const MemberRecord& member);
    bool setPasswordHash(const QString& cpfcnpj, const QString& passwordHash);
    // The campaign code chosen at registration; empty when none was.
    QString campaignCode(const QString& cpfcnpj);
    void setCampaignCode(const QString& cpfcnpj, const QString& code);
    // The member number after the highest one given so far ("1" for the first member).
    QString nextIdent();
    // False when there is no such member.
    bool setPhoto(const QString& cpfcnpj, const QByteArray& png);
    // The member's photo; empty when there is none.
    QByteArray photo(const QString& cpfcnpj);
    // The photo's size in bytes, 0 without one; nullopt when there is no such member.
    std::optional<qint64> photoSize(const QString& cpfcnpj);
    // False when there is no such member.
    bool clearPhoto(const QString& cpfcnpj);
    // The member's registration through the program; nullopt when it was added otherwise.
    std::optional<MemberRegistration> registration(const QString& cpfcnpj);
    // The registrations made at or after `since`, oldest first.
    QList<MemberRegistration> registrationsSince(qint64 since);
    // Clears the member's personal data (name, sex, e-mail, birth date, address, phone, photo),
    // replaces the password hash by `closedHash` and forgets the rows kept about its logins,
    // registration and contact; the document, member number, status, ledger, invoices and
    // access counts stay. False when there is no such member.
    bool erasePersonalData(const QString& cpfcnpj, const QString& closedHash);
    enum class Removal { Removed, NoMember, HasLedger };
    // Removes the member and the rows kept only for it, unless it has ledger entries or
    // credited invoices. Run it in a transaction.
    Removal remove(const QString& cpfcnpj);

private:
    Store& m_store;
};
