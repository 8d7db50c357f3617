#pragma once

class Store;

// The tables of the back office, created when missing. The same schema serves SQLite and
// PostgreSQL: times are whole seconds or milliseconds since the epoch (BIGINT), amounts are
// ten-thousandths (BIGINT), and only the binary column type differs.
namespace Schema {

void create(Store& store); // throws StoreError

} // namespace Schema
