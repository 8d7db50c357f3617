#pragma once

#include "ui/shell/titled_page.h"

class ClickFilter;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The QR page `LayInformaNota`: "Ler QRCode" and "Digitar", the invoice's data as read, the
// discount to complete, "Enviar" (`btEnviarNota`).
class InvoiceQrPage : public TitledPage
{
    Q_OBJECT
public:
    InvoiceQrPage();

    QLabel* ImageQRCode;
    QLabel* lbLerQRCode;
    ClickFilter* cliqueImageQRCode;
    ClickFilter* cliqueLbLerQRCode;
    QPushButton* RectDigitar;
    QLabel* lbCnpjEmit;
    QLabel* lbSerie;
    QLabel* lbNota;
    QLabel* lbValorPago;
    QLabel* lbDtEmissao;
    QLineEdit* edtDesc;
    QPushButton* btEnviarNota;
};
