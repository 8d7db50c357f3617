#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class InvoiceQrPage;
class InvoiceThanksPage;
class InvoiceTypedPage;
struct ResultadoTroca;

// Screen class of the invoice submission: the QR page `LayInformaNota`, the typed page
// `LayDigitarNota` and the thank-you page `LayNotaRecebida`; the typed invoice goes out with
// EnviaNota.
class Tfrm8 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm8(const ScreenContext& context);
    ~Tfrm8() override;

    // What the partner list does when the member picks a partner in its invoice mode: the
    // partner goes into AmigoParceiro and onto the typed page, the QR page's data is emptied
    // and the QR page is shown.
    void ParceiroEscolhido(const QString& cpfCnpj, const QString& nome);

    InvoiceQrPage& LayInformaNota() { return *m_layInformaNota; }
    InvoiceTypedPage& LayDigitarNota() { return *m_layDigitarNota; }
    InvoiceThanksPage& LayNotaRecebida() { return *m_layNotaRecebida; }

private:
    void RectDigitarClick();
    void LimpaCamposNota();
    void Rectangle11Click();
    void EnviaNotaTerminou(const ResultadoTroca& result);
    void btEnviarNotaClick();
    void ImageQRCodeClick();
    void cnpjEmitTyping();
    void serieEmitTyping();
    void notaEmitTyping();
    void cnpjEmitExit();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void Label21Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ScreenContext m_context;
    std::unique_ptr<InvoiceQrPage> m_layInformaNota;
    std::unique_ptr<InvoiceTypedPage> m_layDigitarNota;
    std::unique_ptr<InvoiceThanksPage> m_layNotaRecebida;
};
