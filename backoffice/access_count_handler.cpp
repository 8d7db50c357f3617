/*
 * Reads the data line up front and leaves the store work to the returned step. That step checks
 * the member's standing, then looks for a recent count from another machine, and records the
 * access when neither check refuses.
 */
#include "access_count_handler.h"

#include "access_repository.h"
#include "ledger_refusals.h"
#include "member_standing.h"
#include "single_data_line.h"
#include "exchange/access_count_line.h"

ApplyStep AccessCountHandler::prepare(const Request& request, Store&, qint64 nowSeconds) const
{
    const AccessCountLine data = readSingleDataLine<AccessCountLine>(request);
    return [data, nowSeconds](Store& s) {
        const std::optional<QString> status = MemberStanding(s).lockedStatus(data.document);
        // A document without a status gets the same refusal as one in bad standing.
        if (!status || *status != MemberStanding::GoodStanding)
            return Answer::refusal(LedgerRefusal::StandingStatus, data.document, LedgerRefusal::StandingMessage);
        AccessRepository accesses(s);
        // With the clock at 1000 the bound is 700: another machine's count at 701 refuses, one at
        // 700 does not.
        if (accesses.countedElsewhereSince(data.document, data.machine, nowSeconds - WindowSeconds))
            return Answer::refusal(LedgerRefusal::ElsewhereStatus, data.document, LedgerRefusal::ElsewhereMessage);
        accesses.record({data.document, data.machine, nowSeconds});
        return Answer::accepted(data.document);
    };
}
