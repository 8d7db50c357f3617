#pragma once

#include <QElapsedTimer>
#include <QWebEnginePage>

#include <functional>

class QWebEngineNewWindowRequest;

// A page that keeps to its navigation rule: it goes only where the rule allows, sends a refused
// link of the member's to the system browser, opens no window, offers no file to the page and
// denies every permission (camera, microphone, location, notifications, screen, files).
class GuardedPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedPage(QWebEngineProfile* profile);

    void setRule(std::function<bool(const QUrl&)> allowed, std::function<void(const QUrl&)> openOutside);
    // The member pressed a button or key in the view: what the page does next is the member's.
    void memberActed() { m_memberActed.start(); }
    // Whether `url` is where a navigation was refused; its load then ends without a page, and
    // the page shown stays.
    bool refused(const QUrl& url) const { return m_refused.contains(url); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    void newWindow(QWebEngineNewWindowRequest& request);
    void permissionAsked(const QUrl& origin, Feature feature);
    // Opens a web address outside when the member asked for it just now.
    void openOutsideIfMember(const QUrl& url);

    std::function<bool(const QUrl&)> m_allowed;
    std::function<void(const QUrl&)> m_openOutside;
    QElapsedTimer m_memberActed;
    QList<QUrl> m_refused; // the latest few
};
