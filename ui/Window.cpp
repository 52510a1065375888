/*
 * Implements the base of the framework's windows: a tree of non-owning pointers with geometry,
 * style, text, scrolling, focus, painting and messages. Most calls hop to the UI thread through
 * CallOnUi, change a member, tell the backend through Changed and mark the window for repainting
 * with Invalidate. Messages go from Send through Dispatch and WindowProc to an On... hook, then to
 * DefWindowProc if the hook declines; input enters by DeliverInput, which lets parents look first.
 * A window takes part between Create and Destroy, and m_created guards the paths outside that
 * span. Focus and the update lock are shared by all windows.
 */
#include "ui/Window.h"

#include <algorithm>
#include <cassert>

#include "ui/Backend.h"
#include "ui/DeviceContext.h"
#include "ui/Styles.h"
#include "ui/UiThread.h"
#include "ui/detail/Queues.h"

namespace quilmora::ui {

namespace {

// Neither pointer owns its window. Destroy clears both when they name the dying window, so they do
// not dangle.
Window* g_focus = nullptr;
Window* g_locked = nullptr;

}  // namespace

Window::Window() = default;

// The derived part is already gone here, so virtual calls no longer reach its overrides. An
// earlier explicit Destroy makes this one a no-op.
Window::~Window() {
    Destroy();
}

bool Window::Create(Window* parent, int id, const Rect& rect, std::uint32_t style,
                    std::uint32_t exStyle, std::string_view text) {
    assert(IsUiThread());
    if (m_created) {
        return false;
    }
    m_id = id;
    m_rect = rect;
    m_style = style;
    m_exStyle = exStyle;
    m_text = std::string(text);
    m_scroll = {};
    m_scrollBarVisible = false;
    // Set before attaching and before OnCreate, because SetTimer, SetFocus, Invalidate and
    // Dispatch all do nothing useful on a window that is not created.
    m_created = true;
    if (parent != nullptr) {
        // The font is taken over once; a later SetFont on the parent does not reach its children.
        m_font = parent->GetFont();
        parent->AttachChild(this);
    }
    // OnCreate runs before the backend hears of this window, so children created inside it are
    // announced to the backend before their parent.
    OnCreate();
    if (HasBackend()) {
        GetBackend().WindowCreated(*this);
    }
    Invalidate();
    return true;
}

void Window::Destroy() {
    if (!m_created) {
        return;
    }
    assert(IsUiThread());
    // Works on a copy because each child's Destroy removes it from m_children through DetachChild,
    // which would upset a loop over the original.
    std::vector<Window*> children = m_children;
    for (Window* child : children) {
        child->Destroy();
    }
    if (HasBackend()) {
        // The backend is told after the children are gone but while this window still has its
        // parent and its peer.
        GetBackend().WindowDestroyed(*this);
    }
    detail::ForgetWindow(this);
    // The focus is dropped without a KillFocus message, and no other window receives it.
    if (g_focus == this) {
        g_focus = nullptr;
    }
    if (g_locked == this) {
        g_locked = nullptr;
    }
    if (m_parent != nullptr) {
        m_parent->DetachChild(this);
    }
    // With the flag down, the same object can be passed through Create again.
    m_created = false;
    m_dirty = false;
    m_peer.reset();
}

Window* Window::GetTopLevel() {
    Window* w = this;
    while (w->m_parent != nullptr) {
        w = w->m_parent;
    }
    return w;
}

// Searches direct children only; when ids repeat, the child attached first wins.
Window* Window::GetDlgItem(int id) const {
    for (Window* child : m_children) {
        if (child->m_id == id) {
            return child;
        }
    }
    return nullptr;
}

void Window::AttachChild(Window* child) {
    child->m_parent = this;
    m_children.push_back(child);
}

void Window::DetachChild(Window* child) {
    std::erase(m_children, child);
    child->m_parent = nullptr;
}

// Returns the thickness of the non-client area on each side, stored in the four fields of a Rect,
// not a position. Without a backend there are no metrics and all four are zero.
Rect Window::FrameInsets() const {
    Rect f;
    if (!HasBackend()) {
        return f;
    }
    Backend& b = GetBackend();
    if (m_parent == nullptr) {
        // NoBorder suppresses the frame even with Caption set, but the caption height below is
        // still added.
        const bool framed = (m_style & Style::NoBorder) == 0 &&
                            (m_style & (Style::Caption | Style::ModalFrame | Style::Border)) != 0;
        if (framed) {
            f.left = f.right = b.SystemMetric(Metric::DialogFrameWidth);
            f.top = f.bottom = b.SystemMetric(Metric::DialogFrameHeight);
        }
        if ((m_style & Style::Caption) != 0) {
            f.top +=
                b.SystemMetric((m_exStyle & ExStyle::ToolWindow) != 0 ? Metric::SmallCaptionHeight
                                                                      : Metric::CaptionHeight);
        }
        if (m_hasMenuBar) {
            f.top += b.SystemMetric(Metric::MenuHeight);
        }
    } else {
        // Edges add up and apply to all four sides. With a border metric of 1, Border, ClientEdge
        // and Sunken together give 1 + 2 + 1 = 4; Sunken and StaticEdge together count once.
        int edge = 0;
        if ((m_style & Style::Border) != 0) {
            edge += b.SystemMetric(Metric::BorderWidth);
        }
        if ((m_exStyle & ExStyle::ClientEdge) != 0) {
            edge += 2;
        }
        if ((m_exStyle & ExStyle::StaticEdge) != 0 || (m_style & Style::Sunken) != 0) {
            edge += 1;
        }
        f.left = f.top = f.right = f.bottom = edge;
    }
    if (m_scrollBarVisible) {
        f.right += b.SystemMetric(Metric::ScrollBarWidth);
    }
    return f;
}

Rect Window::GetWindowRect() const {
    return CallOnUi([&] {
        if (m_parent == nullptr) {
            return m_rect;
        }
        // A child's m_rect is relative to its parent's client area, so the parent's screen origin
        // and insets are added, recursively up to the top level. A child at (10, 5) in a parent at
        // (100, 50) with insets of 3 left and 22 top lands at (113, 77).
        const Rect pr = m_parent->GetWindowRect();
        const Rect pf = m_parent->FrameInsets();
        return m_rect.Offset(pr.left + pf.left, pr.top + pf.top);
    });
}

Rect Window::GetClientRect() const {
    return CallOnUi([&] {
        const Rect f = FrameInsets();
        // Clamped at zero, since a window smaller than its frame would otherwise get a negative
        // client size.
        return Rect{0, 0, std::max(0, m_rect.Width() - f.left - f.right),
                    std::max(0, m_rect.Height() - f.top - f.bottom)};
    });
}

void Window::MoveWindow(int x, int y, int width, int height, bool repaint) {
    MoveWindow(Rect{x, y, x + width, y + height}, repaint);
}

// The rectangle is stored as given: screen coordinates for a top-level window, the parent's client
// coordinates for a child. The minimum size is not applied and no Resize message is sent.
void Window::MoveWindow(const Rect& rect, bool repaint) {
    CallOnUi([&] {
        m_rect = rect;
        Changed(Change::Geometry);
        if (repaint) {
            Invalidate();
        }
    });
}

Point Window::ClientToScreen(Point p) const {
    const Rect w = GetWindowRect();
    const Rect f = FrameInsets();
    return {p.x + w.left + f.left, p.y + w.top + f.top};
}

Point Window::ScreenToClient(Point p) const {
    const Rect w = GetWindowRect();
    const Rect f = FrameInsets();
    return {p.x - w.left - f.left, p.y - w.top - f.top};
}

void Window::ShowWindow(bool show) {
    CallOnUi([&] {
        const bool was = (m_style & Style::Visible) != 0;
        if (was == show) {
            return;
        }
        m_style = show ? (m_style | Style::Visible) : (m_style & ~Style::Visible);
        Changed(Change::Visibility);
        if (show) {
            Invalidate();
        }
    });
}

bool Window::IsWindowVisible() const {
    return CallOnUi([&] {
        // The Visible bit of a child says nothing about its parents, so one hidden ancestor makes
        // the window invisible.
        for (const Window* w = this; w != nullptr; w = w->m_parent) {
            if ((w->m_style & Style::Visible) == 0) {
                return false;
            }
        }
        return true;
    });
}

void Window::SetWindowText(std::string_view utf8) {
    CallOnUi([&] {
        SetTextQuiet(std::string(utf8));
        TextChanged();
    });
}

// Leaves out the TextChanged call that SetWindowText makes, for callers that must not set off that
// hook.
void Window::SetTextQuiet(std::string text) {
    m_text = std::move(text);
    Changed(Change::Text);
    Invalidate();
}

std::string Window::GetWindowText() const {
    return CallOnUi([&] { return m_text; });
}

void Window::SetFont(const Font& font, bool redraw) {
    CallOnUi([&] {
        m_font = font;
        Changed(Change::Font);
        if (redraw) {
            Invalidate();
        }
    });
}

bool Window::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    return CallOnUi([&] {
        // Bits are removed first and added second, so a bit named in both ends up set. If nothing
        // changes, neither the backend nor painting is bothered.
        const std::uint32_t next = (m_style & ~remove) | add;
        if (next == m_style) {
            return false;
        }
        m_style = next;
        Changed(Change::Style);
        Invalidate();
        return true;
    });
}

bool Window::ModifyStyleEx(std::uint32_t remove, std::uint32_t add) {
    return CallOnUi([&] {
        const std::uint32_t next = (m_exStyle & ~remove) | add;
        if (next == m_exStyle) {
            return false;
        }
        m_exStyle = next;
        Changed(Change::Style);
        Invalidate();
        return true;
    });
}

void Window::SetScrollInfo(const ScrollInfo& info, bool redraw) {
    CallOnUi([&] {
        ScrollInfo s = info;
        // The range is inclusive: 0 to 99 spans 100 positions. An inverted range spans none, which
        // forces page to 0, pos to min and hides the bar.
        const int span = s.max >= s.min ? s.max - s.min + 1 : 0;
        s.page = std::clamp(s.page, 0, span);
        // The last position still shows a full page: max 99 with page 20 gives 80, so pos 95
        // becomes 80. Page 0 counts as 1 here, and the outer max keeps the clamp's bounds in
        // order.
        const int highest = std::max(s.min, s.max - std::max(s.page, 1) + 1);
        s.pos = std::clamp(s.pos, s.min, highest);
        s.trackPos = s.pos;
        m_scroll = s;
        // The bar shows while there is something to scroll.
        m_scrollBarVisible = span > s.page && s.max > s.min;
        Changed(Change::ScrollBar);
        if (redraw) {
            Invalidate(false);
        }
    });
}

ScrollInfo Window::GetScrollInfo() const {
    return CallOnUi([&] { return m_scroll; });
}

void Window::ShowScrollBar(bool show) {
    CallOnUi([&] {
        // Holds until the next SetScrollInfo, which works out the visibility again from the range
        // and page.
        m_scrollBarVisible = show;
        Changed(Change::ScrollBar);
    });
}

bool Window::IsScrollBarVisible() const {
    return CallOnUi([&] { return m_scrollBarVisible; });
}

void Window::SetScrollTrackPos(int pos) {
    CallOnUi([&] { m_scroll.trackPos = pos; });
}

bool Window::SetTimer(int id, unsigned ms) {
    if (!m_created) {
        return false;
    }
    detail::SetTimer(this, id, ms);
    return true;
}

bool Window::KillTimer(int id) {
    return detail::KillTimer(this, id);
}

Window* Window::SetFocus() {
    return CallOnUi([&]() -> Window* {
        Window* old = g_focus;
        if (old == this || !m_created) {
            return old;
        }
        // Moved before any message goes out, so a KillFocus handler that calls GetFocus already
        // sees the new window.
        g_focus = this;
        if (old != nullptr) {
            Message kill = Message::Of(MsgId::KillFocus);
            old->Send(kill);
        }
        Message set = Message::Of(MsgId::SetFocus);
        Send(set);
        return old;
    });
}

Window* Window::GetFocus() {
    return CallOnUi([]() -> Window* { return g_focus; });
}

void Window::Invalidate(bool) {
    CallOnUi([&] {
        if (!m_created) {
            return;
        }
        // Marks even a hidden, frozen or locked window; CanPaint is asked only when painting is
        // due, so the request is kept until then.
        m_dirty = true;
        detail::MarkDirty(this);
        for (Window* child : m_children) {
            child->Invalidate();
        }
    });
}

void Window::UpdateWindow() {
    CallOnUi([&] {
        // A window that cannot paint now stays dirty, since only PaintWith and Destroy clear the
        // flag. The parent paints before its children, so they come out on top.
        if (m_dirty && CanPaint() && HasBackend()) {
            GetBackend().PaintWindow(*this);
        }
        for (Window* child : m_children) {
            child->UpdateWindow();
        }
    });
}

void Window::RedrawWindow(unsigned flags) {
    CallOnUi([&] {
        if ((flags & Redraw::Invalidate) != 0) {
            Invalidate((flags & Redraw::Erase) != 0);
        }
        if ((flags & Redraw::UpdateNow) != 0) {
            UpdateWindow();
        }
    });
}

void Window::SetRedraw(bool allow) {
    CallOnUi([&] {
        const bool wasFrozen = m_redrawFrozen;
        m_redrawFrozen = !allow;
        // Freezing is a flag, not a count: one SetRedraw(true) ends any number of SetRedraw(false)
        // calls, and only that change asks for a repaint.
        if (wasFrozen && allow) {
            Invalidate();
        }
    });
}

bool Window::LockWindowUpdate() {
    return CallOnUi([&] {
        // One window at a time can hold the lock. Its holder may lock again, but nothing is
        // counted, so a single unlock releases it.
        if (g_locked != nullptr && g_locked != this) {
            return false;
        }
        g_locked = this;
        return true;
    });
}

void Window::UnlockWindowUpdate() {
    CallOnUi([] {
        Window* was = g_locked;
        g_locked = nullptr;
        if (was != nullptr) {
            was->Invalidate();
        }
    });
}

Window* Window::LockedWindow() {
    return CallOnUi([]() -> Window* { return g_locked; });
}

bool Window::CanPaint() const {
    if (!m_created) {
        return false;
    }
    // Hidden, frozen or locked state in any ancestor stops the whole branch below it from
    // painting.
    for (const Window* w = this; w != nullptr; w = w->m_parent) {
        if ((w->m_style & Style::Visible) == 0 || w->m_redrawFrozen || w == g_locked) {
            return false;
        }
    }
    return true;
}

void Window::PaintWith(DeviceContext& dc) {
    assert(IsUiThread());
    // Cleared before the handler runs, so an Invalidate made during painting marks the window
    // again instead of being lost.
    m_dirty = false;
    Message paint = Message::Of(MsgId::Paint);
    paint.dc = &dc;
    Dispatch(paint);
}

std::intptr_t Window::Send(Message& message) {
    return CallOnUi([&] { return Dispatch(message); });
}

std::intptr_t Window::Send(Message&& message) {
    // The handler works on this local copy, so its changes to the message do not reach the caller.
    Message m = message;
    return Send(m);
}

// Queues the message and returns at once; unlike Send, it gives no result and does not wait for
// the handler.
void Window::Post(const Message& message) {
    detail::QueuePost(this, message);
}

std::intptr_t Window::Dispatch(Message& message) {
    if (!m_created || message.id == MsgId::Null) {
        return 0;
    }
    message.target = this;
    return WindowProc(message);
}

// Offers input to the control and then its parents up to the nearest dialog before dispatching it.
// The message is one copy passed by reference, so a PreTranslateMessage can alter what later
// windows see. The result is false when one of them consumed it or when its id has become Null.
bool Window::DeliverInput(Message message) {
    assert(IsUiThread());
    if (!m_created) {
        return false;
    }
    message.target = this;
    for (Window* w = this; w != nullptr; w = w->m_parent) {
        if (w->PreTranslateMessage(message)) {
            return false;
        }
        if (w->Kind() == ControlKind::Dialog) {
            break;  // the walk ends at the dialog that holds the control
        }
    }
    Dispatch(message);
    return message.id != MsgId::Null;
}

// True means that a focused window existed, even if the input was then consumed on the way.
bool DeliverToFocus(Message message) {
    Window* focus = Window::GetFocus();
    if (focus == nullptr) {
        return false;
    }
    focus->DeliverInput(message);
    return true;
}

bool Window::PreTranslateMessage(Message&) {
    return false;
}

// A hook that returns true ends the handling; false lets the message go on to DefWindowProc.
std::intptr_t Window::WindowProc(Message& message) {
    switch (message.id) {
        case MsgId::Command:
            if (OnCommand(message.commandId)) {
                return 0;
            }
            break;
        case MsgId::Notify:
            if (OnNotify(message.controlId, message.notifyCode)) {
                return 0;
            }
            break;
        case MsgId::Timer:
            if (OnTimer(message.timerId)) {
                return 0;
            }
            break;
        case MsgId::Close:
            if (OnClose()) {
                return 0;
            }
            break;
        case MsgId::SysCommand:
            if (OnSysCommand(message.sysCommand)) {
                return 0;
            }
            break;
        case MsgId::Paint:
            if (message.dc != nullptr && OnPaint(*message.dc)) {
                return 0;
            }
            break;
        case MsgId::Resize:
            // Each side is raised to the minimum separately: a request for 250 x 400 with a
            // minimum of 300 x 200 becomes 300 x 400.
            if (OnResize(Size{std::max(message.point.x, m_minimumSize.width),
                              std::max(message.point.y, m_minimumSize.height)})) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProc(message);
}

std::intptr_t Window::DefWindowProc(Message& message) {
    switch (message.id) {
        case MsgId::InputLangChangeRequest:
            // Accepting the request switches the layout and tells the window.
            if (HasBackend() && GetBackend().ActivateLayout(message.layout)) {
                Send(Message::Layout(MsgId::InputLangChange, message.layout));
            }
            return 1;
        case MsgId::SysCommand:
            // The low four bits are masked off before comparing, so codes that differ only there
            // act alike. Closing is sent as a message so that OnClose still gets its say.
            if ((message.sysCommand & ~0xFu) == SysCmd::Close) {
                Send(Message::Of(MsgId::Close));
            } else if ((message.sysCommand & ~0xFu) == SysCmd::Minimize) {
                ModifyStyle(0, Style::Minimized);
            } else if ((message.sysCommand & ~0xFu) == SysCmd::Restore) {
                ModifyStyle(Style::Minimized, 0);
            }
            return 0;
        case MsgId::SetFocus:
        case MsgId::KillFocus:
            Invalidate();
            return 0;
        default:
            return 0;
    }
}

bool Window::OnCommand(int) {
    return false;
}
bool Window::OnNotify(int, Notify) {
    return false;
}
bool Window::OnTimer(int) {
    return false;
}
bool Window::OnClose() {
    return false;
}
bool Window::OnSysCommand(std::uint32_t) {
    return false;
}
bool Window::OnPaint(DeviceContext&) {
    return false;
}
bool Window::OnResize(Size size) {
    const Rect r = GetWindowRect();
    MoveWindow(Rect{r.left, r.top, r.left + size.width, r.top + size.height}, true);
    return true;
}

void Window::SetMinimumSize(Size size) {
    // Does not resize the window; the limit takes effect when the next Resize message is handled.
    m_minimumSize = size;
    Changed(Change::Geometry);
}

void Window::NotifyParent(Notify code) {
    if (m_parent == nullptr) {
        return;
    }
    m_parent->Send(Message::NotifyMsg(m_id, code));
}

void Window::Changed(unsigned what) {
    // Before Create and after Destroy, changes stay in the object's members and the backend is not
    // told.
    if (m_created && HasBackend()) {
        GetBackend().WindowChanged(*this, what);
    }
}

}  // namespace quilmora::ui
