/*
 * Reports a bad URL and a failed opening in the same way, so callers need to test only the
 * returned pointer.
 */
#include "admin_store.h"

#include "command_options.h"

std::unique_ptr<Store> openAdminStore(const QString& databaseUrl)
{
    StoreUrl url;
    QString error;
    if (!StoreUrl::parse(databaseUrl, &url, &error)) {
        CommandOptions::error(error);
        return nullptr;
    }
    std::unique_ptr<Store> store = Store::open(url, &error);
    if (!store)
        CommandOptions::error(error);
    return store;
}
