/*
 * Filters what a web page may do: navigations pass through the rule, while requests for files,
 * permissions and protocol handlers are turned down. A refused link or a new-window request can
 * still leave for the outside handler, provided the member acted shortly before. memberActed
 * starts that time span and openOutsideIfMember uses it up, so the view must report input as it
 * happens.
 */
#include "guarded_page.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace {

// How long after the member's click or key press a navigation counts as the member's, as
// browsers count a user activation.
constexpr qint64 memberActionMs = 5000;

} // namespace

GuardedPage::GuardedPage(QWebEngineProfile* profile) : QWebEnginePage(profile)
{
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    connect(this, &QWebEnginePage::newWindowRequested, this, &GuardedPage::newWindow);
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &GuardedPage::permissionAsked);
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
}

void GuardedPage::setRule(std::function<bool(const QUrl&)> allowed, std::function<void(const QUrl&)> openOutside)
{
    m_allowed = std::move(allowed);
    m_openOutside = std::move(openOutside);
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    // Without a rule every navigation is accepted. The frame flag is ignored, so embedded frames
    // obey the same rule as the main one.
    if (!m_allowed || m_allowed(url))
        return true;
    constexpr qsizetype remembered = 8;
    // Keeps the last 8 refusals for refused(): a ninth pushes out the oldest. Repeated addresses
    // take a place each.
    if (m_refused.size() == remembered)
        m_refused.removeFirst();
    m_refused << url;
    // Redirects, form posts and script navigations are refused without being opened outside.
    if (type == NavigationTypeLinkClicked)
        openOutsideIfMember(url);
    return false;
}

QStringList GuardedPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
    // An empty list means that no file was chosen.
    return {};
}

// The rule is not asked here, so even an address it allows opens outside rather than in this page.
void GuardedPage::newWindow(QWebEngineNewWindowRequest& request)
{
    // Not opened in any page of ours: the request goes unanswered, and the page gets no window.
    if (request.isUserInitiated())
        openOutsideIfMember(request.requestedUrl());
}

void GuardedPage::permissionAsked(const QUrl& origin, Feature feature)
{
    setFeaturePermission(origin, feature, PermissionDeniedByUser);
}

void GuardedPage::openOutsideIfMember(const QUrl& url)
{
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    // The timer is invalid until the first input and after each use. An input 4999 ms old still
    // counts, one 5000 ms old does not.
    if (m_openOutside && web && m_memberActed.isValid() && m_memberActed.elapsed() < memberActionMs) {
        // Spent before the handler runs, so nothing the handler sets off can use the same input
        // again.
        m_memberActed.invalidate(); // one click, one page
        m_openOutside(url);
    }
}
