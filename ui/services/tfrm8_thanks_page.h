#pragma once

#include <QWidget>

class ClickFilter;
class QLabel;

// The thank-you page `LayNotaRecebida`: "X" (`Label21`), "Nota recebida !" and "Obrigado !".
class InvoiceThanksPage : public QWidget
{
    Q_OBJECT
public:
    InvoiceThanksPage();

    QLabel* Label21;
    ClickFilter* cliqueLabel21;
};
