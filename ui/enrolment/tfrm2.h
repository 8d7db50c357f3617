#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class ContactPage;
class PasswordPage;
class PersonalDataPage;
class QWidget;
struct ResultadoTroca;

// Screen class of the registration: personal data (`LayCad1`), contact and address
// (`LayCad2`) and the password (`LayCad3`). Everything typed goes into the session's member
// record; "Enviar" creates the member in the back office.
class Tfrm2 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm2(const ScreenContext& context);
    ~Tfrm2() override;

    // "Ainda não sou amigo": the first page over the whole page area.
    void MostraCadastro();
    // After the code was confirmed: the password page.
    void MostraSenha();
    // "Voltar" of the confirmation page: the phone must be typed again.
    void LimpaTelefone();

    PersonalDataPage& LayCad1() { return *m_layCad1; }
    ContactPage& LayCad2() { return *m_layCad2; }
    PasswordPage& LayCad3() { return *m_layCad3; }

signals:
    // The contact page is complete and the confirmation code was drawn: it must be confirmed.
    void telefoneInformado();
    // The back office created the member; the registration pages are gone.
    void cadastroConcluido();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void conecta();

    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtCpfCnpjKeyDown();
    void edtCpfCnpjExit();
    void edtNomeTyping();
    void cbSexoChange();
    void btContinuarClick();
    void btBackClick();

    void edtPaisEnter();
    void edtPaisExit();
    void edtFoneTyping();
    void edtFoneKeyDown();
    void edtEmailTyping();
    void edtEmailKeyDown();
    void edtCEPTyping();
    void edtCEPKeyDown();
    void edtCEPExit();
    void edtNumeroTyping();
    void btContinuar2Click();
    void SpeedButton1Click();

    void edtSenhaTyping();
    void edtSenhaKeyDown();
    void edtSenha2KeyDown();
    void Image16Click();
    void btenviarClick();
    void GravaAmigoTerminou(const ResultadoTroca& result);
    void SpeedButton2Click();

    void regraE5();
    bool cpfEscolhido() const;

    ScreenContext m_context;
    std::unique_ptr<PersonalDataPage> m_layCad1;
    std::unique_ptr<ContactPage> m_layCad2;
    std::unique_ptr<PasswordPage> m_layCad3;
};
