#pragma once

#include <QString>

class ConsoleRouter;
class StaffSessions;
class Store;
struct ConsoleListen;

// Every page of the console, registered with the router.
class ConsolePages
{
public:
    ConsolePages(Store& store, StaffSessions& sessions, const ConsoleListen& listen, const QString& root)
        : m_store(store), m_sessions(sessions), m_listen(listen), m_root(root)
    {
    }

    void addTo(ConsoleRouter& router);

private:
    Store& m_store;
    StaffSessions& m_sessions;
    const ConsoleListen& m_listen;
    QString m_root;
};
