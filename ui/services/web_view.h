#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>

class QWidget;

// A web view made by the web view module (WebViewModule), which the program loads only when a
// screen needs one: the web engine is large and most sessions never open a web page.
class WebView
{
public:
    virtual ~WebView() = default;

    // The view's widget, a child of the parent it was made for and freed with it.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;
    // Runs `script` in the current page; `result`, when not empty, gets its value later (an
    // invalid value when the page goes first).
    virtual void runScript(const QString& script, std::function<void(const QVariant&)> result) = 0;
    // `handler(ok)` after each load of the view, navigations inside the page included.
    virtual void setLoadFinished(std::function<void(bool ok)> handler) = 0;
    // A certificate that fails the system's checks is accepted only when it is one of these
    // (none at start).
    virtual void setAcceptedCertificates(const QList<QSslCertificate>& certificates) = 0;
    // Every navigation of the page and its frames goes only where `allowed` says (anywhere at
    // start); a refused link that the member followed, and a new window the member opened, go to
    // `openOutside` instead (http and https addresses only). The view never makes a new window,
    // never reads or writes local files for the page, and denies every permission it asks for.
    virtual void setNavigationRule(std::function<bool(const QUrl&)> allowed,
                                   std::function<void(const QUrl&)> openOutside) = 0;
};

// The module's root object makes the views.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;

    // A new view, a child of `parent`, with a browsing profile of its own that keeps nothing
    // on disk and has no HTTP cache.
    virtual WebView* create(QWidget* parent) = 0;
};

#define ZumletWebViewFactory_iid "br.org.zumlet.ZumletTV.WebViewFactory/1"
Q_DECLARE_INTERFACE(WebViewFactory, ZumletWebViewFactory_iid)
