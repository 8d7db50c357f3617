#pragma once

#include "rejected_folder.h"
#include "spool_layout.h"

class Store;

// Removes what nobody will come for: answers and photos the client did not fetch within a
// minute (they carry member data, and the program stops polling after some seconds), uploads
// abandoned under their temporary name, temporary answer files, wrong-password and
// password-setting records older than a day and ended locks, wrong contact pairs older than an
// hour, and, after a week, set-aside requests and the record of answered request names. Folds
// access counts older than their window into per-day counts, kept for 90 days. Sets aside (and
// logs) whatever else has lain in the inbox for an hour.
class Housekeeping
{
public:
    static constexpr qint64 UncollectedSeconds = 60;
    static constexpr qint64 StaleSeconds = 10 * 60;
    static constexpr qint64 JunkSeconds = 60 * 60;
    static constexpr qint64 FailureSeconds = 24 * 3600;
    static constexpr qint64 KeepSeconds = 7 * 24 * 3600;
    static constexpr int AccessDaysKept = 90;

    explicit Housekeeping(const SpoolLayout& layout);

    // Throws nothing; a store failure only leaves the records for the next run.
    void run(Store& store, qint64 nowSeconds) const;

private:
    void setAsideJunk(qint64 before) const;

    SpoolLayout m_layout;
    RejectedFolder m_rejected;
};
