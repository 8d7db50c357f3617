/*
 * Creates an EngineWebView for callers that know only the WebView interface.
 */
#include "engine_web_view_factory.h"

#include "ui/web_view/engine_web_view.h"

WebView* EngineWebViewFactory::create(QWidget* parent)
{
    return new EngineWebView(parent);
}
