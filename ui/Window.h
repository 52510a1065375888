// The framework's window: a control id, a place in the tree, a screen rectangle, text, font,
// styles, a vertical scroll-bar state, timers and messages.
//
// Messages reach a window through WindowProc, its message map: commands, notifications,
// timers, close, system commands and paint go to one virtual handler each; a handler that
// returns false leaves the message to DefWindowProc, the window's native behaviour, which a
// derived class overrides and reaches by calling the base. Input messages (keys, mouse,
// layout requests, paste) first pass PreTranslateMessage of the target and then of its
// ancestors, which may change the message or turn it into MsgId::Null.
//
// Every window belongs to the user-interface thread. The operations a worker uses (Send,
// ShowWindow, GetClientRect, the scroll bar, Invalidate, UpdateWindow and those of the
// list box and progress bar) may be called from any thread: they run on the UI thread
// and return when they ran. SetTimer and KillTimer are safe from any thread as well.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Message.h"

namespace quilmora::ui {

class DeviceContext;

enum class ControlKind { Window, Dialog, Browser, Static, Edit, ListBox, ProgressBar, Button };

struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int trackPos = 0;  // the thumb's position while it is dragged
    friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

namespace Redraw {
constexpr unsigned Invalidate = 1u << 0;
constexpr unsigned Erase = 1u << 1;
constexpr unsigned UpdateNow = 1u << 2;
constexpr unsigned AllChildren = 1u << 3;
}  // namespace Redraw

// What changed, so the backend can show it again.
namespace Change {
constexpr unsigned Geometry = 1u << 0;
constexpr unsigned Visibility = 1u << 1;
constexpr unsigned Text = 1u << 2;
constexpr unsigned Font = 1u << 3;
constexpr unsigned Style = 1u << 4;
constexpr unsigned ScrollBar = 1u << 5;
constexpr unsigned Content = 1u << 6;  // rows, selection, range, position, picture
constexpr unsigned Menu = 1u << 7;
constexpr unsigned Icon = 1u << 8;
}  // namespace Change

// Backend data kept with a window (a toolkit widget, for example).
class WindowPeer {
  public:
    virtual ~WindowPeer() = default;
};

class Window {
  public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window: a child of `parent` at `rect` in the parent's client coordinates,
    // or a top-level window at `rect` in screen coordinates when `parent` is null.
    bool Create(Window* parent, int id, const Rect& rect, std::uint32_t style,
                std::uint32_t exStyle = 0, std::string_view text = {});
    void Destroy();
    bool IsCreated() const { return m_created; }
    virtual ControlKind Kind() const { return ControlKind::Window; }

    int GetDlgCtrlID() const { return m_id; }
    Window* GetParent() const { return m_parent; }
    Window* GetTopLevel();
    Window* GetDlgItem(int id) const;  // a direct child
    const std::vector<Window*>& Children() const { return m_children; }

    // Geometry. The window rectangle is in screen coordinates; the client rectangle starts
    // at 0, 0 and leaves out the frame (border, caption, menu bar).
    Rect GetWindowRect() const;
    Rect GetClientRect() const;
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const Rect& rect, bool repaint = true);
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // Frame widths left, top, right, bottom around the client area.
    Rect FrameInsets() const;
    // The smallest window size a person may resize a ThickFrame window to (none: 0 x 0).
    void SetMinimumSize(Size size);
    Size GetMinimumSize() const { return m_minimumSize; }

    void ShowWindow(bool show);
    bool IsWindowVisible() const;  // this window and all its ancestors are visible

    void SetWindowText(std::string_view utf8);
    std::string GetWindowText() const;

    void SetFont(const Font& font, bool redraw = true);
    const Font& GetFont() const { return m_font; }

    std::uint32_t GetStyle() const { return m_style; }
    std::uint32_t GetExStyle() const { return m_exStyle; }
    bool ModifyStyle(std::uint32_t remove, std::uint32_t add);
    bool ModifyStyleEx(std::uint32_t remove, std::uint32_t add);

    // The vertical scroll bar. Setting it shows the bar, also on a window without the
    // VScroll style; the position is kept within min .. max - page + 1.
    void SetScrollInfo(const ScrollInfo& info, bool redraw = true);
    ScrollInfo GetScrollInfo() const;
    void ShowScrollBar(bool show);
    bool IsScrollBarVisible() const;
    // The thumb is being dragged to `pos` (input side: the backend sets it before it sends
    // the SB_THUMBTRACK request).
    void SetScrollTrackPos(int pos);

    // Timer `id` fires every `ms` milliseconds until killed; setting it again restarts it.
    bool SetTimer(int id, unsigned ms);
    bool KillTimer(int id);

    // Keyboard focus: the old owner gets KillFocus, the new one SetFocus (edits and list
    // boxes tell their parent). Returns the previous focus window.
    Window* SetFocus();
    static Window* GetFocus();
    bool HasFocus() const { return GetFocus() == this; }

    void Invalidate(bool erase = true);
    void UpdateWindow();
    void RedrawWindow(unsigned flags = Redraw::Invalidate | Redraw::Erase | Redraw::UpdateNow);
    bool NeedsPaint() const { return m_dirty; }
    // Freezes (false) or unfreezes (true) drawing of this window and its children; an
    // unfrozen window is drawn again.
    void SetRedraw(bool allow);
    // The window-update lock: at most one window at a time; a locked window and its
    // children are not drawn until the lock is released, then they are drawn again.
    bool LockWindowUpdate();
    static void UnlockWindowUpdate();
    static Window* LockedWindow();
    // Visible, and neither it nor an ancestor is frozen or locked.
    bool CanPaint() const;
    // Paints the window now (a Paint message with `dc`), if it can; clears its dirty mark.
    void PaintWith(DeviceContext& dc);

    // Runs the message on the UI thread and returns its result.
    std::intptr_t Send(Message& message);
    std::intptr_t Send(Message&& message);
    // Queues the message; the loop delivers it (input kinds through pre-translation).
    void Post(const Message& message);
    void PostCommand(int commandId) { Post(Message::Command(commandId)); }

    // Pre-translation: return true when the message is fully handled and must not be
    // dispatched. The base returns false.
    virtual bool PreTranslateMessage(Message& message);
    // The message map; the base dispatches to the handlers below, then DefWindowProc.
    virtual std::intptr_t WindowProc(Message& message);
    // Native behaviour of the window kind.
    virtual std::intptr_t DefWindowProc(Message& message);

    // Handlers of the message map; true means handled (DefWindowProc is then not called).
    virtual bool OnCommand(int commandId);
    virtual bool OnNotify(int controlId, Notify code);
    virtual bool OnTimer(int timerId);
    virtual bool OnClose();
    virtual bool OnSysCommand(std::uint32_t command);
    virtual bool OnPaint(DeviceContext& dc);
    // A person resized the window's frame to `size` (no smaller than the minimum size); the
    // default moves the window's bottom-right edges there.
    virtual bool OnResize(Size size);

    WindowPeer* Peer() const { return m_peer.get(); }
    void SetPeer(std::unique_ptr<WindowPeer> peer) { m_peer = std::move(peer); }

    // Delivers an input message as a person's: the pre-translation chain from this window
    // up to its top-level window, then (unless handled) dispatch. Returns true when the
    // message was dispatched.
    bool DeliverInput(Message message);

  protected:
    // Sends a notification to the parent (Notify message with this control's id).
    void NotifyParent(Notify code);
    // Tells the backend that something visible changed.
    void Changed(unsigned what);
    // Called at the end of Create, before the backend is told of the window.
    virtual void OnCreate() {}
    // Called after SetWindowText changed the text (an edit tells its parent).
    virtual void TextChanged() {}
    // Sets the text without TextChanged.
    void SetTextQuiet(std::string text);

  private:
    friend class Dialog;
    void AttachChild(Window* child);
    void DetachChild(Window* child);
    std::intptr_t Dispatch(Message& message);

    bool m_created = false;
    int m_id = 0;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;
    Rect m_rect;  // in the parent's client coordinates, or the screen for a top-level window
    std::uint32_t m_style = 0;
    std::uint32_t m_exStyle = 0;
    std::string m_text;
    Font m_font;
    ScrollInfo m_scroll;
    Size m_minimumSize;
    bool m_scrollBarVisible = false;
    bool m_dirty = false;
    bool m_redrawFrozen = false;
    bool m_hasMenuBar = false;
    std::unique_ptr<WindowPeer> m_peer;

  protected:
    void SetHasMenuBar(bool has) { m_hasMenuBar = has; }
    bool HasMenuBar() const { return m_hasMenuBar; }
};

// Delivers an input message to the window with the keyboard focus (the layout switch, keys
// typed); returns false when no window has the focus.
bool DeliverToFocus(Message message);

}  // namespace quilmora::ui
