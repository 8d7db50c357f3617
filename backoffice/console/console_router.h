#pragma once

#include "console_reply.h"
#include "console_request.h"

#include "backoffice/staff_accounts.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Store;
class StaffSessions;

// Finds the page of a request and lets it run only when every check passes, in this order:
// the Origin (when sent) is the console's; the session of the cookie is alive and its account
// active (else a GET goes to /entrar, a POST is refused); the account's role reaches the
// route's; a POST carries the session's form token. A refusal is 403 and runs no page.
class ConsoleRouter
{
public:
    using Handler = std::function<ConsoleReply(const ConsoleRequest&, const QStringList& captures)>;

    ConsoleRouter(Store& store, StaffSessions& sessions, const QString& origin)
        : m_store(store), m_sessions(sessions), m_origin(origin)
    {
    }

    // A page for signed-in staff of at least `role`; `pattern` is the whole path, its groups
    // become the captures.
    void add(bool post, const QString& pattern, StaffRole role, Handler handler);
    // A page for anyone (sign-in, the stylesheet).
    void addOpen(bool post, const QString& pattern, Handler handler);

    ConsoleReply handle(ConsoleRequest& request);

    static ConsoleReply refusal(int status, const QString& message, const std::optional<StaffSession>& session);

private:
    struct Route
    {
        bool post;
        QRegularExpression path;
        std::optional<StaffRole> role;
        Handler handler;
    };

    Store& m_store;
    StaffSessions& m_sessions;
    QString m_origin;
    std::vector<Route> m_routes;
};
