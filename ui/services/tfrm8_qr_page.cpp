/*
 * Builds the QR page of the invoice submission from top to bottom: a strip with the QR picture,
 * its caption and the "Digitar" button, a box for the invoice's data, a box for the discount and
 * the send button. The boxes and rows come from the InvoiceRows helpers, which add them in the
 * order of the calls. The page only creates widgets; Tfrm8 connects them and empties the data
 * labels.
 */
#include "tfrm8_qr_page.h"

#include "ui/services/tfrm8_rows.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace InvoiceRows;

InvoiceQrPage::InvoiceQrPage()
    : TitledPage({QStringLiteral("LayInformaNota"), QStringLiteral("ToolBarInformaNota"),
                  QStringLiteral("SpeedButton2"), QStringLiteral("lbTituloInformaNota")},
                 QStringLiteral("Informar Nota"))
{
    resize(322, 557);
    auto* faixa = new QHBoxLayout;
    ImageQRCode = new QLabel(this);
    ImageQRCode->setObjectName(QStringLiteral("ImageQRCode"));
    ImageQRCode->setPixmap(Style::picture(QStringLiteral(":/zumlet/menu/nota.svg"), QSize(32, 32), Style::navy()));
    ImageQRCode->setToolTip(QStringLiteral("Ler QRCode"));
    lbLerQRCode = Controls::label(QStringLiteral("Ler QRCode"), Style::Role::Text, fonteLinha, this);
    lbLerQRCode->setObjectName(QStringLiteral("lbLerQRCode"));
    // Picture and caption get a filter each, so that a click on either can be handled alike.
    cliqueImageQRCode = new ClickFilter(ImageQRCode);
    cliqueLbLerQRCode = new ClickFilter(lbLerQRCode);
    RectDigitar = Controls::button(QStringLiteral("RectDigitar"), QStringLiteral("Digitar"), Style::Role::Compact,
                                   fonteLinha, this);
    RectDigitar->setFixedSize(100, 34);
    faixa->addWidget(ImageQRCode);
    faixa->addWidget(lbLerQRCode, 1);
    faixa->addWidget(RectDigitar);

    body()->setContentsMargins(12, 12, 12, 12);
    body()->setSpacing(12);
    body()->addLayout(faixa);
    // caixa adds the box to the body itself and returns the grid inside it, so the order of these
    // calls is the order on the page.
    QGridLayout* dados = caixa(QStringLiteral("RectDadosNota"), QStringLiteral("Dados da Nota"), this, body());
    // Created with the page as parent; linha moves each label into the box when it adds it to the
    // grid.
    lbCnpjEmit = valor(QStringLiteral("lbCnpjEmit"), this);
    lbSerie = valor(QStringLiteral("lbSerie"), this);
    lbNota = valor(QStringLiteral("lbNota"), this);
    lbValorPago = valor(QStringLiteral("lbValorPago"), this);
    lbDtEmissao = valor(QStringLiteral("lbDtEmissao"), this);
    // linha appends at rowCount(), which is 1 for an empty grid, so these five rows are numbered 1
    // to 5.
    linha(dados, QStringLiteral("CNPJ Emitente"), lbCnpjEmit);
    linha(dados, QStringLiteral("Série"), lbSerie);
    linha(dados, QStringLiteral("Nota"), lbNota);
    linha(dados, QStringLiteral("Valor Pago"), lbValorPago);
    linha(dados, QStringLiteral("Data"), lbDtEmissao);
    QGridLayout* completar = caixa(QStringLiteral("RectCompletar"), QStringLiteral("Completar"), this, body());
    QFrame* box = nullptr;
    // Returns the entry and hands back its frame in box. The frame goes into the row, and linha
    // finds the entry inside it to give it the accessible name "Valor Desconto".
    edtDesc = entrada(QStringLiteral("edtDesc"), QStringLiteral("0,00"), true, this, &box);
    linha(completar, QStringLiteral("Valor Desconto"), box);
    btEnviarNota = enviar(QStringLiteral("btEnviarNota"), this);
    body()->addWidget(btEnviarNota);
    body()->addStretch(1);
}
