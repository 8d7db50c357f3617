/*
 * Owns the ConsoleSite that page handlers keep by reference, so this object must outlive the
 * router's use of its routes, as must the sessions and listen settings.
 */
#pragma once

#include "console_site.h"

class ConsoleRouter;
class StaffSessions;
struct ConsoleListen;

// Every page of the console, registered with the router.
class ConsolePages
{
public:
    ConsolePages(Store& store, StaffSessions& sessions, const ConsoleListen& listen, const QString& root)
        : m_site{store, root}, m_sessions(sessions), m_listen(listen)
    {
    }

    void addTo(ConsoleRouter& router);

private:
    ConsoleSite m_site;
    StaffSessions& m_sessions;
    const ConsoleListen& m_listen;
};
