#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class QLabel;
class QPlainTextEdit;
class ConfirmationPage;
class QWidget;
class TextPage;
struct MailResult;

// Screen class of the registration's code confirmation `LayConfirmaTelefone` and of the general
// text page `LayTexto`, which other screens fill and show.
class Tfrm7 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm7(const ScreenContext& context);
    ~Tfrm7() override;

    // Empties `mTexto`, loads the local text file `arquivo` into it when the file exists, sets
    // the title and shows the page below the main menu's bar. A file that exists but cannot be
    // read gives Mensagem("Ops !", the error) and the page is not shown.
    void MostraTexto(const QString& arquivo, const QString& titulo);

    // Shows the confirmation page over the whole page area and mails the code.
    void MostraConfirmaTelefone();
    // Empties the boxes and mails the confirmation code to the member (again).
    void lbReenviarSMSClick();

    QWidget* LayTexto() const;
    ConfirmationPage* LayConfirmaTelefone() const;
    QPlainTextEdit* mTexto() const;
    QLabel* lbTextoTitulo() const;

signals:
    // The member typed the code that was mailed.
    void codigoConfirmado();
    // "Voltar": the phone is to be typed again.
    void confirmacaoCancelada();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpeedButton4Click();
    void edtNum1Typing();
    void edtNum2Typing();
    void edtNum3Typing();
    void edtNum4Typing();
    void vaiParaCaixa(int indice);
    void regraValidar();
    void btValidarClick();
    void SpeedButton1Click();
    void EnviaEmailTerminou(const MailResult& result);

    ScreenContext m_context;
    std::unique_ptr<TextPage> m_layTexto;
    std::unique_ptr<ConfirmationPage> m_layConfirmaTelefone;
};
