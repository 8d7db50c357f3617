#pragma once

#include "spool_layout.h"

class Store;

// Removes what nobody will come for: answers and photos the client did not fetch, uploads
// abandoned under their temporary name, temporary answer files, and, after a week, set-aside
// requests and the record of answered request names.
class Housekeeping {
public:
    static constexpr qint64 StaleSeconds = 10 * 60;
    static constexpr qint64 KeepSeconds = 7 * 24 * 3600;

    explicit Housekeeping(const SpoolLayout& layout) : m_layout(layout) {}

    // Throws nothing; a store failure only leaves the journal for the next run.
    void run(Store& store, qint64 nowSeconds) const;

private:
    SpoolLayout m_layout;
};
