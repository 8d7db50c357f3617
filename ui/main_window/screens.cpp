/*
 * Creates the screens on demand and routes their signals. An accessor passes its own pointer to
 * made, which builds the screen if needed, stores it and calls the liga overload for its type. The
 * connected lambdas call the accessors when a signal arrives, not while connecting, so Tfrm2 and
 * Tfrm7 can refer to each other without creating each other in a loop.
 */
#include "screens.h"

#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/main_window/tfrm1.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm4.h"
#include "ui/services/live_broadcast_opener.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm8.h"
#include "ui/services/tfrm_update.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

// Creates no screen yet. The context is kept by reference, so it must outlive this object.
Screens::Screens(const ScreenContext& context, TfrmMsg& frmMsg, Tfrm1& janela)
    : m_context(context), m_frmMsg(frmMsg), m_janela(janela)
{
}

Screens::~Screens() = default;

template<typename Screen>
Screen& Screens::made(std::unique_ptr<Screen>& screen)
{
    if (!screen) {
        // Stored before liga runs, so an accessor called from then on finds this screen instead of
        // making a second one.
        screen = std::make_unique<Screen>(m_context);
        // Overload resolution prefers the plain liga for Tfrm2, Tfrm4 and Tfrm7; other types fall
        // to the empty template.
        liga(*screen);
    }
    return *screen;
}

void Screens::liga(Tfrm2& frm2)
{
    // The screen is also the context object, so the connection ends with it.
    QObject::connect(&frm2, &Tfrm2::telefoneInformado, &frm2, [this] { frm7().MostraConfirmaTelefone(); });
    QObject::connect(&frm2, &Tfrm2::cadastroConcluido, &m_janela, &Tfrm1::CadastroConcluido);
}

void Screens::liga(Tfrm4& frm4)
{
    QObject::connect(&frm4, &Tfrm4::senhaPedida, &frm4, [this] { frm3().MostraCadSenha(); });
    QObject::connect(&frm4, &Tfrm4::carteirinhaPedida, &frm4, [this] { frm3().RecCarteirinhaClick(); });
    QObject::connect(&frm4, &Tfrm4::parceiroEscolhido, &frm4, [this](const QString& cpfCnpj, const QString& parceiro) {
        frm8().ParceiroEscolhido(cpfCnpj, parceiro);
    });
    QObject::connect(&frm4, &Tfrm4::textoPedido, &frm4,
                     [this](const QString& arquivo, const QString& titulo) { frm7().MostraTexto(arquivo, titulo); });
    QObject::connect(&frm4, &Tfrm4::perfilAlterado, &m_janela, &Tfrm1::PerfilAlterado);
    QObject::connect(&frm4, &Tfrm4::contatoEnviado, &m_janela, &Tfrm1::ContatoEnviado);
}

void Screens::liga(Tfrm7& frm7)
{
    QObject::connect(&frm7, &Tfrm7::codigoConfirmado, &frm7, [this] { frm2().MostraSenha(); });
    QObject::connect(&frm7, &Tfrm7::confirmacaoCancelada, &frm7, [this] { frm2().LimpaTelefone(); });
}

void Screens::makeAll()
{
    // Called for their effect, not their result. frmUpdate and aoVivo are not in this list and
    // wait for their first use.
    frm2();
    frm3();
    frm4();
    frm5();
    frm6();
    frm7();
    frm8();
}

Tfrm2& Screens::frm2()
{
    return made(m_frm2);
}
Tfrm3& Screens::frm3()
{
    return made(m_frm3);
}
Tfrm4& Screens::frm4()
{
    return made(m_frm4);
}
Tfrm5& Screens::frm5()
{
    return made(m_frm5);
}
Tfrm6& Screens::frm6()
{
    return made(m_frm6);
}
Tfrm7& Screens::frm7()
{
    return made(m_frm7);
}
TfrmUpdate& Screens::frmUpdate()
{
    return made(m_frmUpdate);
}
Tfrm8& Screens::frm8()
{
    return made(m_frm8);
}
LiveBroadcastOpener& Screens::aoVivo()
{
    return made(m_aoVivo);
}
