#include "console_pages.h"

#include "sign_in_page.h"

void ConsolePages::addTo(ConsoleRouter& router)
{
    SignInPage::addTo(router, m_store, m_sessions, m_listen);
}
