#pragma once

#include "backoffice/ledger_repository.h"
#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

#include <optional>

class Store;

// An entry as typed: the kind's name ("credit", "bonus", "use"), the amount in reais ("12.50"),
// the day as yyyyMMdd (empty: today), the description (none: the kind's word).
struct LedgerEntryInput
{
    QString kind;
    QString amount;
    QString day;
    std::optional<QString> description;
};

struct LedgerEntryResult : OperationResult
{
    LedgerEntry entry; // as recorded
};

// Records a credit, bonus or use in a member's ledger ("ledger add").
class LedgerEntryAddition
{
public:
    LedgerEntryAddition(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // The first problem of the input, none when none.
    static OperationProblem problem(const LedgerEntryInput& input);

    LedgerEntryResult run(const QString& cpfcnpj, const LedgerEntryInput& input);

private:
    Store& m_store;
    Actor m_actor;
};
