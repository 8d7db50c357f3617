#pragma once

#include "ui/shell/screen_context.h"

#include <memory>

class Tfrm1;
class Tfrm2;
class Tfrm3;
class Tfrm4;
class Tfrm5;
class Tfrm6;
class Tfrm7;
class Tfrm8;
class LiveBroadcastOpener;
class TfrmMsg;
class TfrmUpdate;

// Every screen class of the main window, in one place. Each is made on its first use, so that
// the login page paints with only what it shows, and kept until the main window goes. A screen
// knows no other screen: it reports what happened by its signals, which are connected here,
// once, when it is made, to what the other screens (made then on their first use) and the main
// window do next. So the order in which they are made does not matter.
class Screens : public ShellScreens
{
public:
    // `frmMsg` is made at program start, before the main window; the others are made here.
    // `janela`, the main window, owns the registry and takes the outcomes that concern it.
    Screens(const ScreenContext& context, TfrmMsg& frmMsg, Tfrm1& janela);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // Makes every screen class that was not made yet (for a walk over every page).
    void makeAll();

    TfrmMsg& frmMsg() override { return m_frmMsg; }
    Tfrm2& frm2();
    Tfrm3& frm3();
    Tfrm4& frm4();
    Tfrm5& frm5() override;
    Tfrm6& frm6();
    Tfrm7& frm7();
    // Made only when a newer program version is found.
    TfrmUpdate& frmUpdate();
    Tfrm8& frm8();
    LiveBroadcastOpener& aoVivo();

private:
    template<typename Screen>
    Screen& made(std::unique_ptr<Screen>& screen);
    // Connects a screen's signals; a screen without outcomes has nothing to connect.
    void liga(Tfrm2& frm2);
    void liga(Tfrm4& frm4);
    void liga(Tfrm7& frm7);
    template<typename Screen>
    void liga(Screen&)
    {
    }

    const ScreenContext& m_context;
    TfrmMsg& m_frmMsg;
    Tfrm1& m_janela;
    std::unique_ptr<Tfrm2> m_frm2;
    std::unique_ptr<Tfrm3> m_frm3;
    std::unique_ptr<Tfrm4> m_frm4;
    std::unique_ptr<Tfrm5> m_frm5;
    std::unique_ptr<Tfrm6> m_frm6;
    std::unique_ptr<Tfrm7> m_frm7;
    std::unique_ptr<TfrmUpdate> m_frmUpdate;
    std::unique_ptr<Tfrm8> m_frm8;
    std::unique_ptr<LiveBroadcastOpener> m_aoVivo;
};
