#pragma once

#include "ui/services/web_view.h"

#include <QObject>

// The web view module's root object, found by the program through its interface.
class EngineWebViewFactory : public QObject, public WebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZumletWebViewFactory_iid)
    Q_INTERFACES(WebViewFactory)
public:
    WebView* create(QWidget* parent) override;
};
