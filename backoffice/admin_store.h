#pragma once

#include "store.h"

#include <memory>

// Opens the store named by a --database value for an admin command; prints the reason and
// returns nullptr when it cannot.
std::unique_ptr<Store> openAdminStore(const QString& databaseUrl);
