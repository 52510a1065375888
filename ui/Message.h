// Messages of the dialog framework: one small struct, a kind, and the fields each kind uses.
// All ids and codes are the framework's own values.
#pragma once

#include <cstdint>

#include "ui/Geometry.h"

namespace quilmora::ui {

class DeviceContext;
class Window;

enum class MsgId : std::uint16_t {
    Null,                    // a message turned into nothing
    KeyDown,                 // key
    Char,                    // key: a character (Unicode code point) typed
    MouseWheel,              // wheelDelta (120 a notch, negative towards the user), point
    LButtonDown,             // point (client coordinates)
    LButtonUp,               // point
    LButtonDblClk,           // point: the second press of a double click, in place of a down
    RButtonDown,             // point
    RButtonUp,               // point
    VScroll,                 // scrollCode, scrollPos
    Timer,                   // timerId
    Command,                 // commandId (menu item, button, accelerator)
    Notify,                  // controlId, notifyCode, from a control to its parent
    InputLangChangeRequest,  // layout: the person asked for this keyboard layout
    InputLangChange,         // layout: the keyboard layout is now this one
    Paste,
    Copy,
    Close,
    Paint,       // dc
    SysCommand,  // sysCommand
    Resize,      // point: the window size (x width, y height) a person dragged the frame to
    SetFocus,    // the window got the keyboard focus
    KillFocus,   // the window lost the keyboard focus
};

// Key codes of KeyDown. Printable keys use their upper-case ASCII letter or digit.
namespace Key {
constexpr int None = 0;
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Up = 0x101;
constexpr int Down = 0x102;
constexpr int Left = 0x103;
constexpr int Right = 0x104;
constexpr int PageUp = 0x105;
constexpr int PageDown = 0x106;
constexpr int Home = 0x107;
constexpr int End = 0x108;
constexpr int Insert = 0x109;
constexpr int Delete = 0x10A;
constexpr int F1 = 0x111;  // F1 .. F12 follow in order
// The mouse's back and forward buttons, which reach a dialog's shortcuts like keys.
constexpr int BrowserBack = 0x120;
constexpr int BrowserForward = 0x121;
}  // namespace Key

// Modifier keys held with a shortcut.
namespace Modifier {
constexpr unsigned None = 0;
constexpr unsigned Ctrl = 1u << 0;
constexpr unsigned Alt = 1u << 1;
constexpr unsigned Shift = 1u << 2;
}  // namespace Modifier

// Codes of a vertical-scroll request.
enum ScrollCode : int {
    SB_LINEUP = 1,
    SB_LINEDOWN,
    SB_PAGEUP,
    SB_PAGEDOWN,
    SB_THUMBPOSITION,
    SB_THUMBTRACK,
    SB_TOP,
    SB_BOTTOM,
    SB_ENDSCROLL,
};

// Notification codes from a control to its parent.
enum class Notify : std::uint16_t {
    None,
    SelChange,  // list box: the person moved the selection (never raised by SetCurSel)
    DblClick,   // list box
    Change,     // edit: its text changed (after the change is shown)
    Update,     // edit: its text changed (before it is shown)
    SetFocus,   // edit or list box got the focus
    KillFocus,  // edit or list box lost the focus
    Clicked,    // button (also reaches the parent as a Command)
};

// System commands: our own values; the program's own items (such as 16) stay below 0x100.
namespace SysCmd {
constexpr std::uint32_t Close = 0x1000;
constexpr std::uint32_t Minimize = 0x1010;
constexpr std::uint32_t Restore = 0x1020;
constexpr std::uint32_t Move = 0x1030;
}  // namespace SysCmd

// Command ids of the standard dialog buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct Message {
    MsgId id = MsgId::Null;
    Window* target = nullptr;  // set by the framework when the message is delivered
    int key = 0;
    int wheelDelta = 0;
    Point point;
    int scrollCode = 0;
    int scrollPos = 0;
    int timerId = 0;
    int commandId = 0;
    int controlId = 0;
    Notify notifyCode = Notify::None;
    std::uint32_t layout = 0;
    std::uint32_t sysCommand = 0;
    DeviceContext* dc = nullptr;
    std::intptr_t result = 0;

    static Message Of(MsgId kind) {
        Message m;
        m.id = kind;
        return m;
    }
    static Message KeyDown(int k) {
        Message m = Of(MsgId::KeyDown);
        m.key = k;
        return m;
    }
    static Message Wheel(int delta) {
        Message m = Of(MsgId::MouseWheel);
        m.wheelDelta = delta;
        return m;
    }
    static Message VScroll(int code, int pos = 0) {
        Message m = Of(MsgId::VScroll);
        m.scrollCode = code;
        m.scrollPos = pos;
        return m;
    }
    static Message Command(int cmd) {
        Message m = Of(MsgId::Command);
        m.commandId = cmd;
        return m;
    }
    static Message TimerMsg(int timer) {
        Message m = Of(MsgId::Timer);
        m.timerId = timer;
        return m;
    }
    static Message Mouse(MsgId kind, Point p) {
        Message m = Of(kind);
        m.point = p;
        return m;
    }
    static Message Layout(MsgId kind, std::uint32_t hkl) {
        Message m = Of(kind);
        m.layout = hkl;
        return m;
    }
    static Message NotifyMsg(int control, Notify code) {
        Message m = Of(MsgId::Notify);
        m.controlId = control;
        m.notifyCode = code;
        return m;
    }
    static Message SysCommandMsg(std::uint32_t command) {
        Message m = Of(MsgId::SysCommand);
        m.sysCommand = command;
        return m;
    }
};

// Input messages pass the pre-translation chain before they are dispatched.
bool IsInputMessage(MsgId id);

}  // namespace quilmora::ui
