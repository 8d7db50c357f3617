#pragma once

#include <QWidget>

class QLabel;

// The message page `LayMsg` of TfrmMsg, covering the page area: the close label `lbBack` ("X")
// in the top-right corner, the title `lbTitulo` and below it the text `lbText`.
class MessagePage : public QWidget
{
    Q_OBJECT
public:
    MessagePage();

    QLabel* lbBack;
    QLabel* lbTitulo;
    QLabel* lbText;
};
