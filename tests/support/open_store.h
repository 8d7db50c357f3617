#pragma once

#include "backoffice/store.h"

#include <memory>

// A store connection from a --database text (for tests that link the back office's code);
// nullptr, with the reason logged, when it cannot be opened.
inline std::unique_ptr<Store> OpenStore(const QString& text)
{
    StoreUrl url;
    QString error;
    if (!StoreUrl::parse(text, &url, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    std::unique_ptr<Store> store = Store::open(url, &error);
    if (!store)
        qWarning("%s", qPrintable(error));
    return store;
}
