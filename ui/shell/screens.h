#pragma once

#include <memory>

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
struct ScreenContext;

// Every screen class of the main window, in one place. Each is made on its first use (or by
// makeAll when the main window is first shown) and kept until the main window goes. Screens
// reach one another through here when they act, never while they are being made, so the order
// in which they are made does not matter.
class Screens
{
public:
    // `frmMsg` is made at program start, before the main window; the others are made here.
    Screens(const ScreenContext& context, TfrmMsg& frmMsg);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // Makes every screen class that was not made yet.
    void makeAll();

    TfrmMsg& frmMsg() { return m_frmMsg; }
    Tfrm2& frm2();
    Tfrm3& frm3();
    Tfrm4& frm4();
    Tfrm5& frm5();
    Tfrm6& frm6();
    Tfrm7& frm7();
    // Made only when a newer program version is found.
    TfrmUpdate& frmUpdate();
    Tfrm8& frm8();
    LiveBroadcastOpener& aoVivo();

private:
    template<typename Screen>
    Screen& made(std::unique_ptr<Screen>& screen);

    const ScreenContext& m_context;
    TfrmMsg& m_frmMsg;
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
