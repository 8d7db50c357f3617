/*
 * Hands the router to each page in turn so that it adds its own routes.
 */
#include "console_pages.h"

#include "activity_page.h"
#include "audit_page.h"
#include "member_data_page.h"
#include "member_page.h"
#include "members_page.h"
#include "partners_page.h"
#include "sign_in_page.h"
#include "staff_page.h"
#include "texts_page.h"

void ConsolePages::addTo(ConsoleRouter& router)
{
    // The router runs the first route that fits path and method, so this order decides between
    // overlapping patterns.
    SignInPage::addTo(router, m_site.store, m_sessions, m_listen);
    MembersPage::addTo(router, m_site);
    MemberPage::addTo(router, m_site);
    MemberDataPage::addTo(router, m_site);
    PartnersPage::addTo(router, m_site);
    TextsPage::addTo(router, m_site);
    ActivityPage::addTo(router, m_site);
    AuditPage::addTo(router, m_site);
    StaffPage::addTo(router, m_site);
}
