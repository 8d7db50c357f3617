#pragma once

#include <QWidget>

class ClickFilter;
class QFrame;
class QLabel;
class QWebEngineView;

// What the live broadcast window shows: the web view `WebBrowser1` and, laid over it and hidden
// at start, the error layer `LayErro` with its close "X" (`Label21`).
class LiveBroadcastPage : public QWidget
{
    Q_OBJECT
public:
    explicit LiveBroadcastPage(QWidget* parent);

    QWebEngineView* WebBrowser1;
    QFrame* LayErro;
    QLabel* Label21;
    ClickFilter* cliqueLabel21;
};
