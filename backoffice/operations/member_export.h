#pragma once

#include "backoffice/access_repository.h"
#include "backoffice/invoice_repository.h"
#include "backoffice/ledger_repository.h"
#include "backoffice/member_repository.h"
#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

#include <QJsonObject>
#include <QList>

#include <optional>

class Store;

// Everything the store keeps about one member, for the member's right of access: the record
// (never its password hash), the campaign code, the registration through the program, the
// whole ledger, the credited invoices and the access counts.
struct MemberData
{
    MemberRecord member; // passwordHash always empty
    bool loginClosed = false;
    QString campaignCode;
    std::optional<MemberRegistration> registration;
    QList<LedgerEntry> ledger;
    QList<InvoiceRecord> invoices;
    QList<AccessDay> accessDays;
    QList<AccessCount> accessCounts;

    // Keys in English, amounts in reais as decimal texts, days as yyyy-MM-dd, times in UTC.
    QJsonObject toJson() const;
};

struct MemberExportResult : OperationResult
{
    MemberData data;
};

// Gathers a member's data ("member export"), and audits who looked at it.
class MemberExport
{
public:
    MemberExport(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    MemberExportResult run(const QString& cpfcnpj);

private:
    Store& m_store;
    Actor m_actor;
};
