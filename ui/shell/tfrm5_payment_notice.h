#pragma once

#include "ui/shell/dimmed_page.h"

class QLabel;
class QPushButton;

// The monthly-fee payment notice `LayAtencao` of Tfrm5: the member's address `lbEmail`, the
// button `btOk` "Copiar" and, in the page's top-right corner, the close button `SpeedButton2`.
class PaymentNotice : public DimmedPage
{
    Q_OBJECT
public:
    PaymentNotice();

    QLabel* lbEmail;
    QPushButton* btOk;
    QPushButton* SpeedButton2;
};
