#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/spool_layout.h"
#include "console_request.h"

#include <QString>

class Store;

// What the pages work on: the store, and the FTP account's root where texts are published
// (none: the text pages say so and publish nothing).
struct ConsoleSite
{
    Store& store;
    QString root;

    SpoolLayout layout() const { return SpoolLayout(root); }
    // The staff member who makes a request's change, for the audit trail.
    static Actor actor(const ConsoleRequest& request) { return Actor::staff(request.session->login); }
};
