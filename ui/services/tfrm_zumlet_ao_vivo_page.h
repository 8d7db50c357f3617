#pragma once

#include <QWidget>

class ClickFilter;
class QFrame;
class QLabel;
class WebView;
class WebViewFactory;

// What the live broadcast window shows: the web view `WebBrowser1` (made by `webViews`) and, laid
// over it and hidden at start, the error layer `LayErro` with its close "X" (`Label21`).
class LiveBroadcastPage : public QWidget
{
    Q_OBJECT
public:
    LiveBroadcastPage(WebViewFactory& webViews, QWidget* parent);

    WebView* WebBrowser1;
    QFrame* LayErro;
    QLabel* Label21;
    ClickFilter* cliqueLabel21;
};
