/*
 * Runs the user interface without a display, on a virtual clock, and records what would have been
 * shown. Once installed as the backend, it serves queued work, deferred tasks and timers; Advance,
 * Settle and WaitAndServe jump the clock to the next timer instead of sleeping. Painting, popups,
 * message boxes, shell calls and save dialogs end up in records, and their answers come from
 * preset values or responders. The input helpers at the end build messages and hand them to
 * windows directly.
 */
#include "ui/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ui/Encoding.h"
#include "ui/Loop.h"
#include "ui/Menu.h"
#include "ui/Services.h"
#include "ui/UiThread.h"
#include "ui/headless/RecordingDC.h"

namespace quilmora::ui::headless {

// Joins the pieces in drawing order, with no separator between columns.
std::string DrawnRow::Text() const {
    std::string all;
    for (const DrawnText& t : texts) {
        all += t.utf8;
    }
    return all;
}

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    // Keeps the global backend pointer from outliving this object.
    Uninstall();
}

void HeadlessBackend::Install() {
    SetBackend(this);
}

void HeadlessBackend::Uninstall() {
    // Another backend installed in the meantime is left in place.
    if (HasBackend() && &GetBackend() == this) {
        SetBackend(nullptr);
    }
}

std::uint64_t HeadlessBackend::Now() const {
    return m_now.load();
}

bool HeadlessBackend::RunDeferred() {
    if (m_deferred.empty()) {
        return false;
    }
    std::vector<std::function<void()>> batch;
    // Swapping first lets a task defer another while the batch is being walked; the new one lands
    // in m_deferred and waits for the next call.
    batch.swap(m_deferred);
    for (auto& task : batch) {
        task();
    }
    return true;
}

void HeadlessBackend::Defer(std::function<void()> task) {
    m_deferred.push_back(std::move(task));
}

bool HeadlessBackend::RunPending() {
    bool any = false;
    for (;;) {
        bool ran = loop::RunPendingOnce();
        // RunDeferred stands on the left of the "or" so that it runs even when the loop already
        // had work. Timers are not fired here.
        ran = RunDeferred() || ran;
        if (!ran) {
            return any;
        }
        any = true;
    }
}

bool HeadlessBackend::WaitForWake(std::uint64_t timeoutMs) {
    std::unique_lock lock(m_wakeMutex);
    // Comparing against this count filters out spurious wake-ups, and HasQueuedWork covers work
    // queued before the wait began. The timeout is real time; the virtual clock does not move.
    const std::uint64_t seen = m_wakeCount;
    return m_wakeCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return m_wakeCount != seen || loop::HasQueuedWork(); });
}

void HeadlessBackend::Wake() {
    {
        // The count changes under the mutex, so a waiter cannot miss it between testing the
        // condition and going to sleep.
        std::lock_guard lock(m_wakeMutex);
        ++m_wakeCount;
    }
    m_wakeCv.notify_all();
}

void HeadlessBackend::Advance(std::uint64_t ms) {
    const std::uint64_t target = Now() + ms;
    RunPending();
    for (;;) {
        // Asked again after each firing, so timers set by a handler also run if they fall within
        // the span. From 100, Advance(50) with timers due at 120 and 170 fires the first at 120,
        // leaves the second waiting and ends at 150.
        const auto next = loop::NextTimerDue();
        if (!next || *next > target) {
            break;
        }
        // The maximum keeps an overdue timer from turning the clock back.
        m_now.store(std::max(Now(), *next));
        loop::FireNextDueTimer(Now());
        RunPending();
    }
    m_now.store(std::max(Now(), target));
    RunPending();
}

// Runs until no work, timer or live worker is left and returns true, or returns false once a limit
// is hit. The limits are what end it when a timer keeps repeating.
bool HeadlessBackend::Settle(int maxTimerFirings, std::uint64_t maxVirtualMs) {
    const std::uint64_t start = Now();
    int firings = 0;
    for (;;) {
        if (RunPending()) {
            continue;
        }
        if (loop::FireNextDueTimer(Now())) {
            // The timer that exceeds the limit has already run when this returns false.
            if (++firings > maxTimerFirings) {
                return false;
            }
            continue;
        }
        if (LiveWorkers() > 0) {
            // A worker may still send: wait (really) for its next wake-up.
            WaitForWake(20);
            continue;
        }
        const auto next = loop::NextTimerDue();
        if (!next) {
            return true;
        }
        // Nothing is due at this point, so the next timer lies after the start and the subtraction
        // cannot wrap. With a start of 1000 and a limit of 500, a timer at 1400 is still served,
        // one at 1600 is not.
        if (firings >= maxTimerFirings || *next - start > maxVirtualMs) {
            return false;
        }
        m_now.store(std::max(Now(), *next));
    }
}

// Takes one step per call. True means something was served, waited for or made due; false means
// nothing is left that could happen.
bool HeadlessBackend::WaitAndServe() {
    if (RunPending()) {
        return true;
    }
    if (loop::FireNextDueTimer(Now())) {
        return true;
    }
    if (LiveWorkers() > 0) {
        WaitForWake(20);
        return true;
    }
    const auto next = loop::NextTimerDue();
    if (next) {
        // Only moves the clock; the timer itself fires on the next call.
        m_now.store(std::max(Now(), *next));
        return true;
    }
    return false;
}

void HeadlessBackend::Sleep(unsigned ms) {
    // Passes virtual time without waiting and without firing the timers that become due.
    m_now.fetch_add(ms);
}

// Windows.

void HeadlessBackend::WindowCreated(Window&) {}

void HeadlessBackend::WindowChanged(Window&, unsigned) {}

void HeadlessBackend::WindowDestroyed(Window& window) {
    // The records are keyed by address, so a later window at the same address must not inherit
    // them.
    m_rows.erase(&window);
    m_paints.erase(&window);
    m_icons.erase(&window);
    std::erase_if(m_dialogs, [&](Dialog* d) { return d == &window; });
}

void HeadlessBackend::PaintWindow(Window& window) {
    std::vector<DrawnRow>* rows = nullptr;
    if (window.Kind() == ControlKind::ListBox) {
        // Rows are kept for list boxes; for other windows the recording context gets a null
        // pointer. Rows and icons describe the latest paint, while the paint count adds up.
        rows = &m_rows[&window];
        rows->clear();
    }
    m_icons.erase(&window);
    RecordingDC dc(*this, window, rows);
    window.PaintWith(dc);
    ++m_paints[&window];
}

std::vector<DrawnRow> HeadlessBackend::Rows(const ListBox& list) const {
    auto it = m_rows.find(&list);
    return it != m_rows.end() ? it->second : std::vector<DrawnRow>{};
}

int HeadlessBackend::PaintCount(const Window& window) const {
    auto it = m_paints.find(&window);
    return it != m_paints.end() ? it->second : 0;
}

std::vector<HeadlessBackend::DrawnIcon> HeadlessBackend::IconsDrawn(const Window& window) const {
    auto it = m_icons.find(&window);
    return it != m_icons.end() ? it->second : std::vector<DrawnIcon>{};
}

std::unique_ptr<BrowserEngine> HeadlessBackend::CreateBrowserEngine(BrowserControl& control) {
    auto engine = std::make_unique<HeadlessBrowser>(*this, control);
    // The caller owns the engine; the map keeps a plain pointer for BrowserOf.
    m_browsers[&control] = engine.get();
    return engine;
}

HeadlessBrowser* HeadlessBackend::BrowserOf(const BrowserControl& control) const {
    auto it = m_browsers.find(&control);
    return it != m_browsers.end() ? it->second : nullptr;
}

// Modal runs.

void HeadlessBackend::RunModal(Dialog& dialog) {
    m_dialogs.push_back(&dialog);
    // The first dialog is driven by m_mainLoop if one is set. Dialogs opened while that loop runs,
    // or with no loop set, are answered by the responder, or with IDCANCEL when there is none.
    const bool top = !m_mainLoopRunning && m_dialogs.size() == 1 && m_mainLoop;
    if (top) {
        m_mainLoopRunning = true;
        RunPending();
        m_mainLoop(dialog);
        m_mainLoopRunning = false;
    } else {
        RunPending();
        // The work just served may already have ended the dialog, which then needs no answer.
        if (!dialog.IsEnded()) {
            if (m_responder) {
                m_responder(dialog);
            } else {
                dialog.SendCommand(IDCANCEL);
            }
        }
        // The responder may merely have queued the work that ends the dialog, so the loop is
        // served until it takes effect.
        ServeUntil([&] { return dialog.IsEnded(); });
    }
    if (!dialog.IsEnded()) {
        // A dialog that nothing ended is cancelled, so the modal run does not return with it still
        // open.
        dialog.EndDialog(IDCANCEL);
    }
    std::erase(m_dialogs, &dialog);
}

// Menus.

void HeadlessBackend::MenuBarChanged(Dialog&) {
    ++m_menuBarDraws;
}

int HeadlessBackend::TrackPopupMenu(const Menu& popup, Point screenPoint, bool, Window*) {
    PopupRecord record;
    record.point = screenPoint;
    for (int i = 0; i < popup.GetItemCount(); ++i) {
        const MenuItem* item = popup.ItemAt(i);
        record.items.push_back(BytesToUtf8(item->text, item->codePage));
    }
    // Without a responder the result is 0. The item texts are taken beforehand, so the record
    // shows the menu as it was opened.
    record.chosen = m_popupResponder ? m_popupResponder(popup) : 0;
    // Read out before the record is moved into the list.
    const int chosen = record.chosen;
    m_popups.push_back(std::move(record));
    return chosen;
}

// Metrics.

int HeadlessBackend::FontHeightForPoints(int pointSize) {
    if (pointSize <= 0) {
        return 13;
    }
    // Converts points to pixels at 96 per inch, rounding up: 8 points give 839 / 72 = 11, 9 points
    // exactly 12.
    return (pointSize * 96 + 71) / 72;
}

BaseUnits HeadlessBackend::DialogBaseUnits(std::string_view, int pointSize) {
    // The typeface is ignored. For 8 points the height is 11, so the units are 6 wide (0.55 * 11 =
    // 6.05) and 13 high.
    const int h = FontHeightForPoints(pointSize);
    return BaseUnits{static_cast<int>(std::lround(0.55 * h)), h + 2};
}

int HeadlessBackend::SystemMetric(Metric metric) {
    // Fixed values make layouts come out the same on every machine; the work area height alone
    // comes from a member.
    switch (metric) {
        case Metric::DialogFrameWidth:
        case Metric::DialogFrameHeight:
            return 3;
        case Metric::CaptionHeight:
            return 19;
        case Metric::SmallCaptionHeight:
            return 15;
        case Metric::MenuHeight:
            return 19;
        case Metric::IconWidth:
        case Metric::IconHeight:
            return 32;
        case Metric::BorderWidth:
        case Metric::BorderHeight:
            return 1;
        case Metric::ScreenWidth:
            return 1024;
        case Metric::ScreenHeight:
            return 768;
        case Metric::ScrollBarWidth:
            return 17;
        case Metric::WorkAreaHeight:
            return m_workAreaHeight;
    }
    return 0;
}

Color HeadlessBackend::SystemColor(SysColor which) {
    switch (which) {
        case SysColor::Highlight:
            return Rgb(0, 120, 215);
        case SysColor::HighlightText:
            return Rgb(255, 255, 255);
        case SysColor::Window:
            return Rgb(255, 255, 255);
        case SysColor::WindowText:
            return Rgb(0, 0, 0);
        case SysColor::ButtonFace:
            return Rgb(240, 240, 240);
    }
    return Rgb(0, 0, 0);
}

// Services.

bool HeadlessBackend::ActivateLayout(std::uint32_t layout) {
    // A layout outside m_layouts is refused and the active one stays.
    if (std::find(m_layouts.begin(), m_layouts.end(), layout) == m_layouts.end()) {
        return false;
    }
    m_activeLayout = layout;
    return true;
}

int HeadlessBackend::ShowMessageBox(Window*, const std::string& text, const std::string& caption,
                                    unsigned flags) {
    // The low four bits of the flags select the button set; YesNo is answered with IDYES, other
    // sets with IDOK.
    const unsigned buttons = flags & 0xF;
    const int answer = buttons == MessageBoxFlags::YesNo ? IDYES : IDOK;
    // Recorded before the loop runs, so work served inside it already finds this box in the list,
    // and boxes it opens come after.
    m_messageBoxes.push_back(MessageBoxRecord{text, caption, flags, answer});
    RunPending();  // a message box is a loop of its own
    return answer;
}

bool HeadlessBackend::Shell(std::string_view verb, std::string_view file,
                            std::string_view parameters, std::string_view directory) {
    // Nothing is started; the caller gets the preset m_shellAccepts.
    m_shell.push_back(ShellRecord{std::string(verb), std::string(file), std::string(parameters),
                                  std::string(directory)});
    return m_shellAccepts;
}

std::string HeadlessBackend::SaveFileDialog(Window*, const std::string& title,
                                            const std::string& suggestedName) {
    m_saveDialogs.push_back(SaveDialogRecord{title, suggestedName, m_saveAnswer});
    RunPending();  // a file chooser is a loop of its own
    return m_saveAnswer;
}

// Input.

bool HeadlessBackend::Key(Window& target, int key) {
    return target.DeliverInput(Message::KeyDown(key));
}

bool HeadlessBackend::Char(Window& target, char32_t character) {
    Message m = Message::Of(MsgId::Char);
    m.key = static_cast<int>(character);
    return target.DeliverInput(m);
}

bool HeadlessBackend::Wheel(Window& target, int delta) {
    return target.DeliverInput(Message::Wheel(delta));
}

bool HeadlessBackend::Scroll(Window& target, int code, int pos) {
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        // Set before the message goes out, so a handler that asks for the track position gets the
        // new one.
        target.SetScrollTrackPos(pos);
    }
    // A scroll-bar request is sent to the window, as the bar does.
    target.Send(Message::VScroll(code, pos));
    return true;
}

bool HeadlessBackend::LeftClick(Window& target, Point client) {
    const bool down = target.DeliverInput(Message::Mouse(MsgId::LButtonDown, client));
    target.DeliverInput(Message::Mouse(MsgId::LButtonUp, client));
    // The result is that of the button press; the release is delivered regardless.
    return down;
}

bool HeadlessBackend::ClickRow(ListBox& list, int row) {
    // The row counts from the first visible one: with top index 5, row 2 is item 7. An empty
    // rectangle means there is nothing to click.
    const Rect r = list.GetItemRect(list.GetTopIndex() + row);
    if (r.IsEmpty()) {
        return false;
    }
    return LeftClick(list, Point{r.left + 1, r.top + 1});
}

void HeadlessBackend::ResizeFrame(Window& window, Size size) {
    Message m = Message::Of(MsgId::Resize);
    // The resize message carries the new width and height in its point field.
    m.point = {size.width, size.height};
    window.Send(m);
}

bool HeadlessBackend::DoubleClickRow(ListBox& list, int row) {
    const Rect r = list.GetItemRect(list.GetTopIndex() + row);
    if (r.IsEmpty()) {
        return false;
    }
    const Point p{r.left + 1, r.top + 1};
    // Delivers press, release, double click and release in that order; the result is that of the
    // first press.
    const bool first = LeftClick(list, p);
    list.DeliverInput(Message::Mouse(MsgId::LButtonDblClk, p));
    list.DeliverInput(Message::Mouse(MsgId::LButtonUp, p));
    return first;
}

bool HeadlessBackend::RightClick(Window& target, Point client) {
    const bool down = target.DeliverInput(Message::Mouse(MsgId::RButtonDown, client));
    const bool up = target.DeliverInput(Message::Mouse(MsgId::RButtonUp, client));
    return down || up;
}

void HeadlessBackend::Type(Edit& edit, std::string_view utf8) {
    // Replaces the whole text in one call instead of sending a Char message for each character.
    edit.ReplaceAll(utf8);
}

void HeadlessBackend::Focus(Window& target) {
    target.SetFocus();
}

bool HeadlessBackend::SwitchLayout(std::uint32_t layout) {
    // The focused window gets the request first. If the delivery returns false the layout is
    // switched here; otherwise the result tells whether the handling left the requested layout
    // active.
    if (!DeliverToFocus(Message::Layout(MsgId::InputLangChangeRequest, layout))) {
        return ActivateLayout(layout);
    }
    return m_activeLayout == layout;
}

bool HeadlessBackend::ClickLink(BrowserControl& browser, std::string_view href) {
    HeadlessBrowser* engine = BrowserOf(browser);
    // A control without an engine from this backend gives false.
    return engine != nullptr && engine->FollowLink(href);
}

void HeadlessBackend::CloseBox(Window& window) {
    window.Send(Message::SysCommandMsg(SysCmd::Close));
}

}  // namespace quilmora::ui::headless
