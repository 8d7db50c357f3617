/*
 * Makes the screens on demand: each accessor hands its own pointer to `made`, which builds the
 * screen once and then returns the same object.
 */
#include "screens.h"

#include "ui/enrolment/tfrm2.h"
#include "ui/enrolment/tfrm7.h"
#include "ui/services/tfrm_update.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm4.h"
#include "ui/services/live_broadcast_opener.h"
#include "ui/services/tfrm6.h"
#include "ui/services/tfrm8.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

Screens::Screens(const ScreenContext& context, TfrmMsg& frmMsg) : m_context(context), m_frmMsg(frmMsg) {}

// Defined here because unique_ptr needs the complete screen classes to delete them, and the header
// only declares them.
Screens::~Screens() = default;

template<typename Screen>
Screen& Screens::made(std::unique_ptr<Screen>& screen)
{
    // The pointer is set only after the constructor returns, so a constructor that reached its own
    // accessor would start a second one.
    if (!screen)
        screen = std::make_unique<Screen>(m_context);
    return *screen;
}

void Screens::makeAll()
{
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
