/*
 * Serves both kinds of statement along one path: prepare() parses the line, and the step it
 * returns checks the lock, then the contact, and builds the kind's own lines.
 */
#include "statement_handler.h"

#include "contact_proof_limit.h"
#include "ledger_refusals.h"
#include "ledger_statement.h"
#include "member_repository.h"
#include "single_data_line.h"
#include "exchange/statement_request_line.h"
#include "exchange/transaction_codes.h"

QString StatementHandler::code() const
{
    return m_kind == Kind::Statement ? TransactionCode::Statement : TransactionCode::Uses;
}

// A malformed line throws here, before there is a step. The step captures copies, so it depends on
// neither the request nor this handler.
ApplyStep StatementHandler::prepare(const Request& request, Store&, qint64 nowSeconds) const
{
    const StatementRequestLine data = readSingleDataLine<StatementRequestLine>(request);
    const Kind kind = m_kind;
    return [data, kind, nowSeconds](Store& s) {
        ContactProofLimit limit(s);
        // Checked before the lookup, so a locked document is refused even with the right contact
        // data.
        if (limit.hold(data.document, nowSeconds))
            return Answer::refusal(AnswerStatus::ContactLocked, data.document, ContactProofLimit::LockedMessage);
        const std::optional<MemberRecord> member = MemberRepository(s).find(data.document);
        if (!member || !data.sameContact(member->email, member->ddd, member->fone)) {
            // Unknown documents are counted too, so they reach the lock just as wrong contact data
            // does.
            limit.recordFailure(data.document, nowSeconds);
            return Answer::refusal(LedgerRefusal::ContactStatus, data.document, LedgerRefusal::ContactMessage);
        }
        return Answer::accepted(data.document,
                                kind == Kind::Statement
                                    ? LedgerStatement::full(s, data.document, data.firstDay, data.lastDay)
                                    : LedgerStatement::uses(s, data.document, data.firstDay, data.lastDay));
    };
}
