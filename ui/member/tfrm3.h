#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class CardPage;
class CardTemplate;
class NewPasswordPage;
class RecoveryPage;
class QWidget;

// Screen class of the member card page `LayCarteirinha` with its card template
// `RecCarteirinha`, the password recovery page `LayRecuperarSenha` and the new password page
// `LayCadSenha`.
struct ResultadoTroca;

class Tfrm3 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm3(const ScreenContext& context);
    ~Tfrm3() override;

    // Fills the card from the member record, renders it upright and shows the card page.
    void RecCarteirinhaClick();
    // Opened from the login page's "Esqueceu a senha ?".
    void MostraRecuperarSenha();
    // Opened from the profile's "Trocar senha": clears the message and shows the page.
    void MostraCadSenha();
    // The result step of a recovery: the refusal's text ("Tente mais tarde..." for a failure
    // without one), or the mail with the new password that the back office took.
    void RecuperacaoTerminou(const ResultadoTroca& troca, const QString& senha);

    CardPage& LayCarteirinha() const { return *m_layCarteirinha; }
    CardTemplate& RecCarteirinha() const { return *m_recCarteirinha; }
    RecoveryPage& LayRecuperarSenha() const { return *m_layRecuperarSenha; }
    NewPasswordPage& LayCadSenha() const { return *m_layCadSenha; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void conecta();
    void btRecuperarSenhaClick();
    void EnviaNovaSenha(const QString& senha);
    void btenviarClick();
    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtEmailTyping();
    void edtFoneTyping();
    void edtFoneExit();
    void edtSenhaTyping();
    void edtSenha2KeyDown();
    void Image16Click();

    ScreenContext m_context;
    std::unique_ptr<CardPage> m_layCarteirinha;
    std::unique_ptr<CardTemplate> m_recCarteirinha;
    std::unique_ptr<RecoveryPage> m_layRecuperarSenha;
    std::unique_ptr<NewPasswordPage> m_layCadSenha;
};
