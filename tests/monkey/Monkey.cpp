/*
 * Runs a full program on a headless backend and feeds it a random sequence of events until the
 * event budget is spent or a check fails. Run starts one program after another; in each, the
 * backend's main loop calls Drive, which takes an event from Next, carries it out with Apply and
 * passes the result to Check. Every random choice, including the answers to modal dialogs and
 * popup menus, is drawn from one generator, so adding, removing or reordering a draw changes all
 * later events of a seed. The first failure is kept with its replay command and stops the
 * sequence.
 */
#include "tests/monkey/Monkey.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>

#include "app/TarnelApp.h"
#include "app/TarnelDlg.h"
#include "controls/TabList.h"
#include "core/Globals.h"
#include "tests/monkey/MonkeyChecks.h"
#include "tests/monkey/MonkeyEvents.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/Resources.h"
#include "ui/Clipboard.h"
#include "ui/Resources.h"
#include "ui/Services.h"
#include "ui/UiThread.h"
#include "ui/headless/HeadlessBackend.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. That call sits in its
// own nested #if because a preprocessor without it could not parse the expression.
#define QUILMORA_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILMORA_MONKEY_ASAN 1
#endif
#endif
#ifdef QUILMORA_MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace quilmora::monkey {

using app::CTarnelApp;
using app::CTarnelDlg;
using controls::CTabList;
using core::g_bWorkerBusy;
using core::ID_EXIT;
using core::ID_LEFT_ALIGNED_LIST;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;

namespace {

namespace ui = quilmora::ui;
using ui::headless::HeadlessBackend;

// The event running now, written before each event so that a crash or a sanitizer report
// still names it (the handlers may only write a ready buffer).
char g_crashLine[2048] = "monkey: no event yet\n";

// Calls only write and strlen, with no allocation and no stream, because it runs inside signal
// handlers and the sanitizer's death callback. Descriptor 2 is stderr.
void WriteCrashLine() {
    const ssize_t ignored = ::write(2, g_crashLine, strlen(g_crashLine));
    (void)ignored;
}

// After writing the line it puts the default action back and raises the same signal again, so the
// process still dies with that signal. Without the reset the raise would lead back into this
// handler.
extern "C" void OnFatalSignal(int sig) {
    WriteCrashLine();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The handlers are process-wide and stay installed after Run returns.
void InstallCrashReport() {
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        std::signal(sig, OnFatalSignal);
    }
#ifdef QUILMORA_MONKEY_ASAN
    // A sanitizer can end the process after its report without raising one of the signals above,
    // so the crash line needs this second way out.
    __sanitizer_set_death_callback(WriteCrashLine);
#endif
}

// Every command of the menu bar, greyed or not, and the four that do nothing; Exit (131)
// is one of the ways a program ends.
constexpr int kCommands[] = {134, 174, 137, 138,   139, 140, 142, 143, 144,   175, 32773,
                             146, 145, 141, 147,   148, 172, 149, 150, 59397, 152, 164,
                             156, 157, 132, 32771, 159, 153, 154, 155, 1012,  0,   999};
// Commands that start the worker (in some state), for closing with a search running.
constexpr int kStarting[] = {146, 145, 141, 147, 148, 172, 149, 150, 59397, 164, 134, 174, 32773};
// Used for key events to the main dialog and for the moves made inside the table picker.
constexpr int kNamedKeys[] = {ui::Key::Up,    ui::Key::Down,  ui::Key::PageUp, ui::Key::PageDown,
                              ui::Key::Home,  ui::Key::End,   ui::Key::Left,   ui::Key::Right,
                              ui::Key::Enter, ui::Key::Escape};
// Windows language identifiers of US English, Russian and Hebrew; RunProgram draws one as the
// system language of each program run.
constexpr uint16_t kSystemLanguages[] = {1033, 1049, 1037};
constexpr uint32_t kLayouts[] = {ui::kLayoutHebrew, ui::kLayoutRussian, ui::kLayoutUs};

// Uniform includes both bounds, hence N - 1: an array of three gives the indexes 0 to 2. One pick
// costs one draw.
template <class T, size_t N>
T PickFrom(Rng& rng, const T (&items)[N]) {
    return items[static_cast<size_t>(Uniform(rng, 0, static_cast<int>(N) - 1))];
}

// Mixes valid and invalid scroll positions. Of eight draws, on average one is negative, one lies
// near the end, one is an extreme integer and five fall in 0 to count.
int Position(Rng& rng, int count) {
    switch (Uniform(rng, 0, 7)) {
        case 0:
            return -Uniform(rng, 1, 10);
        case 1:
            // With 100 entries this gives 98 to 110, on both sides of the last valid index 99.
            return count + Uniform(rng, -2, 10);
        case 2:
            return Chance(rng, 0.5) ? INT32_MAX : INT32_MIN;
        default:
            // The upper bound is count itself, one past the last entry. An empty list gives 0.
            return Uniform(rng, 0, std::max(0, count));
    }
}

// One object stands for one seeded sequence. The generator, the event index, the result and the
// recent events live on across program runs, while the backend pointer, the check model and the
// page counter start afresh in RunProgram. The folder is held by reference and must outlive the
// object.
class Monkey {
  public:
    Monkey(const MonkeyFolder& folder, const MonkeyOptions& options)
        : m_folder(folder), m_options(options), m_rng(options.seed) {}

    // One pass of the loop is one program run and may use up many events: about 5 in 1000 events
    // end the program, so a run lasts some 200 events on average. With a budget of 0 no program
    // starts.
    MonkeyResult Run() {
        InstallCrashReport();
        while (m_result.ok && m_index < m_options.events) {
            RunProgram();
        }
        m_result.events = m_index;
        return m_result;
    }

  private:
    void RunProgram();
    void Drive(CTarnelDlg& dlg);
    Event Next(CTarnelDlg& dlg);
    void Apply(const Event& e, CTarnelDlg& dlg);
    void Check(const Event& e, const std::string& what, CTarnelDlg& dlg);
    void CheckPage(const std::string& what, CTarnelDlg& dlg);
    void RespondToModal(ui::Dialog& dialog);
    void Fail(const std::string& event, const std::string& what);
    ui::Window& TargetOf(Target t, CTarnelDlg& dlg);
    Target RandomTarget();

    const MonkeyFolder& m_folder;
    const MonkeyOptions m_options;
    Rng m_rng;
    MonkeyResult m_result;
    std::uint64_t m_index = 0;    // events given so far
    std::uint64_t m_current = 0;  // the event being given
    HeadlessBackend* m_backend = nullptr;
    // Exceptions the checks must tolerate for now, such as a skipped query. Events set them here,
    // and CheckSettled reads and updates them.
    CheckModel m_model;
    // Result of the latest Settle. After an event that did not settle it is out of date, so Check
    // reads it only for settled ones.
    bool m_settled = true;
    // Makes unsettled events come in bursts: after one of them the chance of another is 40
    // percent, otherwise 4 percent.
    bool m_lastUnsettled = false;
    // The browser's set count when CheckPage last scanned a page. The -1 makes the first page
    // differ from it, even at a count of 0.
    int m_pageSets = -1;
    std::string m_note;  // what the modal responder did during the event
    std::deque<std::string> m_recent;
};

// The order of the locals matters: the app is destroyed first, then the backend, and the globals
// guard last. The callbacks capture this object and use m_backend, so the pointer is set before
// anything can call them.
void Monkey::RunProgram() {
    const quilmora::test::GlobalsGuard globals;
    quilmora::test::ClearResources();
    // Exceptions earned in the last program must not loosen the checks of this one, and its page
    // count says nothing about the new browser.
    m_model = {};
    m_pageSets = -1;

    HeadlessBackend backend;
    m_backend = &backend;
    backend.SetModulePath(m_folder.dir + "Dravon");
    backend.SetSystemLangId(PickFrom(m_rng, kSystemLanguages));
    backend.Install();
    // The cast to a reference throws std::bad_cast if the main loop is ever run for another kind
    // of dialog.
    backend.SetMainLoop([this](ui::Dialog& dialog) { Drive(dynamic_cast<CTarnelDlg&>(dialog)); });
    backend.SetModalResponder([this](ui::Dialog& dialog) { RespondToModal(dialog); });
    // Chooses the first item half of the time and otherwise answers 0. An empty popup gives 0
    // without using a draw.
    backend.SetPopupResponder([this](const ui::Menu& popup) {
        const ui::MenuItem* first = popup.ItemAt(0);
        return first != nullptr && Chance(m_rng, 0.5) ? first->id : 0;
    });
    ++m_result.programs;
    CTarnelApp app;
    // The events of this program are given inside this call, through the main loop callback set
    // above.
    app.InitInstance();
    // A failure found while driving is kept, so the exit code is reported only when nothing failed
    // before.
    if (app.ExitCode() != 0 && m_result.ok) {
        Fail("start", "start-up failed with exit code " + std::to_string(app.ExitCode()));
    }
    backend.Uninstall();
    // The backend is a local of this function, so the pointer would dangle after the return.
    m_backend = nullptr;
}

// Gives events until the program ends, a check fails or the budget is spent. The state right after
// start-up is settled and checked first, before any event. The index goes up after Apply, while
// m_current keeps the number of the event at hand for Fail.
void Monkey::Drive(CTarnelDlg& dlg) {
    m_settled = m_backend->Settle();
    m_current = m_index;
    Check(Event{}, "start of program run " + std::to_string(m_result.programs), dlg);
    while (m_result.ok && m_index < m_options.events) {
        m_note.clear();
        const Event e = Next(dlg);
        const std::string what = e.Describe();
        // Must be filled before Apply, since a crash there leaves no chance to format text. Events
        // count from 0, so a crash in event 41 needs a replay of 42 events.
        std::snprintf(g_crashLine, sizeof g_crashLine,
                      "monkey: crashed in event %llu: %s\nreplay: QUILMORA_MONKEY_DB=%s "
                      "QUILMORA_MONKEY_SEED=%llu QUILMORA_MONKEY_EVENTS=%llu "
                      "tests/quilmora_monkey_tests --gtest_filter=MonkeyReplay.Run\n",
                      static_cast<unsigned long long>(m_index), what.c_str(),
                      m_options.dbName.c_str(), static_cast<unsigned long long>(m_options.seed),
                      static_cast<unsigned long long>(m_index + 1));
        if (m_options.trace) {
            std::cerr << "#" << m_index << " " << what << std::endl;
        }
        // Added before the event runs, so the failing event is the last in the report. The window
        // keeps 12 descriptions and can reach back into the previous program run.
        m_recent.push_back(what);
        if (m_recent.size() > 12) {
            m_recent.pop_front();
        }
        m_current = m_index;
        // A thumb move that meets a running search can leave the list without its query, and
        // CheckSettled then has to accept an empty list. The worker is looked at before Apply,
        // because settling there would let it finish and hide the overlap.
        const bool thumb = e.kind == EventKind::Drag ||
                           (e.kind == EventKind::Scroll &&
                            (e.a == ui::SB_THUMBTRACK || e.a == ui::SB_THUMBPOSITION));
        if (thumb && (g_bWorkerBusy.load() || ui::LiveWorkers() > 0)) {
            m_model.querySkippedByThumb = true;
        }
        Apply(e, dlg);
        ++m_index;
        // An ended dialog is not checked any more. Ending is right only for an event meant to end
        // the program; after any other it is a failure.
        if (dlg.IsEnded()) {
            if (!e.EndsProgram()) {
                Fail(what, "the program ended");
            }
            return;
        }
        Check(e, what, dlg);
        if (m_options.trace) {
            const ui::ScrollInfo si = dlg.List().GetScrollInfo();
            const ui::headless::HeadlessBrowser* browser = m_backend->BrowserOf(dlg.Browser());
            std::cerr << "    -> count " << dlg.List().EntryCount() << " top " << si.pos << " page "
                      << si.page << " sel " << dlg.List().GetCurSel() << " status "
                      << dlg.StatusText() << " pages "
                      << (browser != nullptr ? browser->BodySetCount() : -1) << " painted "
                      << m_backend->Rows(dlg.List()).size() << m_note << std::endl;
        }
    }
    // Reached when the budget is spent or a check failed with the dialog still open. It is closed
    // and settled here so that InitInstance gets back a finished dialog.
    if (!dlg.IsEnded()) {
        m_backend->CloseBox(dlg);
        m_backend->Settle();
    }
}

ui::Window& Monkey::TargetOf(Target t, CTarnelDlg& dlg) {
    switch (t) {
        case Target::Search:
            return dlg.SearchBox();
        case Target::Browser:
            return dlg.Browser();
        case Target::List:
            break;
    }
    return dlg.List();
}

// Of ten draws, 0 to 5 pick the list, 6 to 8 the search box and 9 the browser.
Target Monkey::RandomTarget() {
    const int r = Uniform(m_rng, 0, 9);
    return r < 6 ? Target::List : r < 9 ? Target::Search : Target::Browser;
}

// One draw from 0 to 999 picks the kind, so the width of each range is its weight: 210 to 399
// makes 19 percent of the events keys. Later draws depend on the rows, entries and links present,
// so a seed replays only while the program itself behaves the same way.
Event Monkey::Next(CTarnelDlg& dlg) {
    Event e;
    // GetCount is the number of rows on screen, EntryCount the size of the whole result. Clicks
    // need the first, scroll positions the second.
    const int rows = dlg.List().GetCount();
    const int count = static_cast<int>(dlg.List().EntryCount());
    const int r = Uniform(m_rng, 0, 999);
    if (r < 200) {
        e.kind = EventKind::Command;
        e.a = PickFrom(m_rng, kCommands);
    } else if (r < 210) {
        e.kind = EventKind::SysCommand;
        constexpr uint32_t kSys[] = {
            16, ui::SysCmd::Minimize, ui::SysCmd::Restore, ui::SysCmd::Move, 17, 0};
        e.a = static_cast<int>(PickFrom(m_rng, kSys));
    } else if (r < 400) {
        e.kind = EventKind::Key;
        e.target = RandomTarget();
        // About 80 percent are named keys, 16 percent codes from 0 to 0x120 and 4 percent any
        // integer.
        e.a = Chance(m_rng, 0.8)   ? PickFrom(m_rng, kNamedKeys)
              : Chance(m_rng, 0.8) ? Uniform(m_rng, 0, 0x120)
                                   : Uniform(m_rng, INT32_MIN, INT32_MAX);
    } else if (r < 420) {
        e.kind = EventKind::Char;
        e.target = Chance(m_rng, 0.8) ? Target::Search : RandomTarget();
        // Hebrew letters take 40 percent, Russian letters 30 percent and ASCII, control characters
        // included, 30 percent.
        e.a = Chance(m_rng, 0.4)   ? Uniform(m_rng, 0x05D0, 0x05EA)
              : Chance(m_rng, 0.5) ? Uniform(m_rng, 0x0410, 0x044F)
                                   : Uniform(m_rng, 0, 0x7F);
    } else if (r < 480) {
        e.kind = EventKind::Wheel;
        e.target = RandomTarget();
        // 120 is one notch of a Windows mouse wheel, so 1 and -1 are small parts of a notch.
        // INT32_MIN has no positive counterpart, which tests code that negates the delta.
        constexpr int kDeltas[] = {120, -120, 360, -360, 1, -1, 0, 240, -2000, INT32_MIN};
        e.a = Chance(m_rng, 0.8) ? PickFrom(m_rng, kDeltas) : Uniform(m_rng, -5000, 5000);
    } else if (r < 560) {
        e.kind = EventKind::Scroll;
        e.a = Chance(m_rng, 0.9) ? Uniform(m_rng, ui::SB_LINEUP, ui::SB_ENDSCROLL)
                                 : Uniform(m_rng, -2, 20);
        e.b = Position(m_rng, count);
    } else if (r < 590) {
        e.kind = EventKind::Drag;
        for (int i = Uniform(m_rng, 1, 8); i > 0; --i) {
            e.steps.push_back(Position(m_rng, count));
        }
        const int end = Uniform(m_rng, 0, 9);
        // Half of the drags end with a thumb position and four in ten with an end-scroll. The
        // remaining tenth has 0, for which Apply sends no closing message.
        e.a = end < 5 ? ui::SB_THUMBPOSITION : end < 9 ? ui::SB_ENDSCROLL : 0;
        // Most releases happen where the thumb was last tracked, the others at an unrelated
        // position. There is at least one step, so back() is valid.
        e.b = e.a == ui::SB_THUMBPOSITION && Chance(m_rng, 0.7) ? e.steps.back()
                                                                : Position(m_rng, count);
    } else if (r < 660) {
        // An empty list has no row to click, so it gets a click at a coordinate instead. With 10
        // rows that y is 180 to 2000 in four of five cases, otherwise -50 to -1, above the list.
        if (rows > 0 && Chance(m_rng, 0.8)) {
            e.kind = EventKind::Click;
            e.a = Uniform(m_rng, 0, rows - 1);
        } else {
            e.kind = EventKind::ClickAt;
            e.a = Chance(m_rng, 0.8) ? Uniform(m_rng, rows * 18, 2000) : Uniform(m_rng, -50, -1);
        }
    } else if (r < 665) {
        e.kind = EventKind::RightClick;
        e.target = Chance(m_rng, 0.7) ? Target::Browser : RandomTarget();
    } else if (r < 755) {
        e.kind = EventKind::Type;
        e.text = RandomText(m_rng, m_folder.hebrewWords, m_folder.russianWords);
    } else if (r < 785) {
        e.kind = EventKind::Focus;
        e.target = RandomTarget();
    } else if (r < 825) {
        e.kind = EventKind::Layout;
        e.a = static_cast<int>(PickFrom(m_rng, kLayouts));
    } else if (r < 895) {
        e.kind = EventKind::Link;
        const ui::headless::HeadlessBrowser* browser = m_backend->BrowserOf(dlg.Browser());
        // Links are read from the page now in the browser, so these events follow the program's
        // own navigation. A page without links falls back to a made-up one.
        const std::vector<std::string> links =
            browser != nullptr ? PageLinks(browser->BodyHtml()) : std::vector<std::string>{};
        if (links.empty()) {
            e.text = RandomLink(m_rng, m_folder.dir);
        } else {
            e.text =
                links[static_cast<size_t>(Uniform(m_rng, 0, static_cast<int>(links.size()) - 1))];
            if (e.text.starts_with("#reloadtab_")) {
                constexpr int kScrolls[] = {0, 1, 37, -1, 100000, INT32_MAX};
                // Such a link gets a scroll position after a colon: a draw of 37 appends ":37".
                // Half come from 0 to 400, half from the table with its negative and huge values.
                e.text += ":" + std::to_string(Chance(m_rng, 0.5) ? Uniform(m_rng, 0, 400)
                                                                  : PickFrom(m_rng, kScrolls));
            }
        }
    } else if (r < 925) {
        e.kind = EventKind::Link;
        e.text = RandomLink(m_rng, m_folder.dir);
    } else if (r < 955) {
        e.kind = EventKind::Time;
        constexpr int kTimes[] = {0, 1, 5, 49, 50, 99, 100, 101, 1000};
        e.a = Chance(m_rng, 0.7) ? PickFrom(m_rng, kTimes) : Uniform(m_rng, 0, 5000);
    } else if (r < 960) {
        e.kind = EventKind::Clipboard;
        e.text = RandomText(m_rng, m_folder.hebrewWords, m_folder.russianWords);
    } else if (r < 995) {
        e.kind = EventKind::Command;
        // Gives these commands a further share on top of their place in kCommands. As command
        // events, 1001, 1002 and 1003 come only from this table.
        constexpr int kOptions[] = {32773, 134, 174, 1001, 142, 143,  144,
                                    175,   137, 140, 152,  172, 1002, 1003};
        e.a = PickFrom(m_rng, kOptions);
    } else {
        // Two in five of these are CloseBusy, two Close and one Exit. The early return skips the
        // settle draw, and clearing m_lastUnsettled keeps a burst from running on into the next
        // program.
        const int how = Uniform(m_rng, 0, 4);
        e.kind = how < 2 ? EventKind::CloseBusy : how < 4 ? EventKind::Close : EventKind::Exit;
        e.a = PickFrom(m_rng, kStarting);
        e.b = Uniform(m_rng, 0, 1);  // CloseBusy: 0 the close box, 1 Exit
        m_lastUnsettled = false;
        return e;
    }
    // Now and then a burst of events meets a running search.
    e.settle = !Chance(m_rng, m_lastUnsettled ? 0.4 : 0.04);
    m_lastUnsettled = !e.settle;
    // Noted before the command runs, while InputMode still has the value it will meet. CheckMenus
    // then accepts the caption of 172 under the mark of 146.
    if (e.kind == EventKind::Command && e.a == 172 && InputMode.load() != INPUT_RUSSIAN) {
        m_model.russianInfinitiveInHebrew = true;
    }
    return e;
}

// Carries out one event and then settles, unless the event belongs to a burst. A drag also settles
// between its steps, and a failure there returns at once.
void Monkey::Apply(const Event& e, CTarnelDlg& dlg) {
    HeadlessBackend& b = *m_backend;
    switch (e.kind) {
        case EventKind::Command:
            // The toggle starts a new period for the alignment mark, so the exception granted by
            // an earlier picker ends here.
            if (e.a == ID_LEFT_ALIGNED_LIST) {
                m_model.pickerClosedSinceAlignToggle = false;
            }
            dlg.SendCommand(e.a);
            break;
        case EventKind::SysCommand: {
            ui::Message message = ui::Message::Of(ui::MsgId::SysCommand);
            message.sysCommand = static_cast<uint32_t>(e.a);
            dlg.Send(message);
            break;
        }
        case EventKind::Key:
            b.Key(TargetOf(e.target, dlg), e.a);
            break;
        case EventKind::Char:
            b.Char(TargetOf(e.target, dlg), static_cast<char32_t>(e.a));
            break;
        case EventKind::Wheel:
            b.Wheel(TargetOf(e.target, dlg), e.a);
            break;
        case EventKind::Scroll:
            b.Scroll(dlg.List(), e.a, e.b);
            break;
        case EventKind::Drag:
            for (const int pos : e.steps) {
                b.Scroll(dlg.List(), ui::SB_THUMBTRACK, pos);
                if (e.settle) {
                    m_settled = b.Settle();
                    // Only the list is checked between steps; CheckSettled waits until the whole
                    // event is done.
                    if (std::string bad = CheckList(dlg); !bad.empty()) {
                        Fail(e.Describe(), "during the drag: " + bad);
                        return;
                    }
                }
            }
            if (e.a != 0) {
                b.Scroll(dlg.List(), e.a, e.b);
            }
            break;
        case EventKind::Click:
            b.ClickRow(dlg.List(), e.a);
            break;
        case EventKind::ClickAt:
            b.LeftClick(dlg.List(), ui::Point{5, e.a});
            break;
        case EventKind::RightClick:
            b.RightClick(TargetOf(e.target, dlg), ui::Point{10, 10});
            break;
        case EventKind::Type:
            b.Type(dlg.SearchBox(), e.text);
            break;
        case EventKind::Focus:
            b.Focus(TargetOf(e.target, dlg));
            break;
        case EventKind::Layout:
            b.SwitchLayout(static_cast<uint32_t>(e.a));
            break;
        case EventKind::Link:
            b.ClickLink(dlg.Browser(), e.text);
            break;
        case EventKind::Time:
            b.Advance(static_cast<uint64_t>(e.a));
            break;
        case EventKind::Clipboard: {
            ui::ClipboardContent content;
            content.unicodeText = e.text;
            ui::Clipboard::SetContent(content);
            break;
        }
        case EventKind::Close:
            b.CloseBox(dlg);
            break;
        // Nothing settles between the two calls, so the closing meets the search that the first
        // command may have started.
        case EventKind::CloseBusy:
            dlg.SendCommand(e.a);
            if (e.b == 0) {
                b.CloseBox(dlg);
            } else {
                dlg.SendCommand(ID_EXIT);
            }
            break;
        case EventKind::Exit:
            dlg.SendCommand(ID_EXIT);
            break;
    }
    // Events that end the program settle even inside a burst, so that a worker still running can
    // finish before Drive returns.
    if (e.settle || e.EndsProgram()) {
        m_settled = b.Settle();
    }
}

// Scans a page once: an unchanged set count means its HTML was already looked at. Check calls this
// for unsettled events as well.
void Monkey::CheckPage(const std::string& what, CTarnelDlg& dlg) {
    const ui::headless::HeadlessBrowser* browser = m_backend->BrowserOf(dlg.Browser());
    if (browser == nullptr || browser->BodySetCount() == m_pageSets) {
        return;
    }
    m_pageSets = browser->BodySetCount();
    if (const std::string token = FindRawToken(browser->BodyHtml()); !token.empty()) {
        Fail(what, "the page shows a raw template token: " + token);
    }
}

// Apply may already have failed during a drag, hence the first test. The page and the largest
// entry count are looked at after every event, the full state only after a settled one.
void Monkey::Check(const Event& e, const std::string& what, CTarnelDlg& dlg) {
    if (!m_result.ok) {
        return;
    }
    m_result.maxEntryCount = std::max(m_result.maxEntryCount, dlg.List().EntryCount());
    CheckPage(what, dlg);
    if (!e.settle) {
        // The next event may find the worker running and be dropped.
        m_model.layoutMayDisagree = true;
        return;
    }
    // CheckPage may just have recorded a failure.
    if (!m_result.ok) {
        return;
    }
    if (!m_settled) {
        Fail(what, "the program never settles (a timer keeps firing)");
        return;
    }
    if (std::string bad = CheckSettled(dlg, *m_backend, m_model); !bad.empty()) {
        Fail(what, bad);
    }
}

// Runs in the middle of an event, whenever the program opens a modal dialog. What it does goes
// into m_note, since the event's own description cannot show it. Dialogs other than the table
// picker are confirmed with Ok.
void Monkey::RespondToModal(ui::Dialog& dialog) {
    auto* picker = dynamic_cast<CTabList*>(&dialog);
    if (picker == nullptr) {
        m_note += " [dialog closed with Ok]";
        dialog.SendCommand(ui::IDOK);
        return;
    }
    // A few moves in the picker's own list first.
    for (int i = Uniform(m_rng, 0, 4); i > 0; --i) {
        const int key = PickFrom(m_rng, kNamedKeys);
        m_note += " [picker key " + std::to_string(key) + "]";
        m_backend->Key(picker->m_list, key);
        m_backend->RunPending();
    }
    m_model.pickerClosedSinceAlignToggle = true;
    const int rows = picker->m_list.GetCount();
    switch (Uniform(m_rng, 0, 3)) {
        case 0:
            m_note += " [picker ok]";
            dialog.SendCommand(ui::IDOK);
            break;
        case 1: {
            // With 10 rows this draws -2 to 12, so Ok also meets no selection and rows that do not
            // exist.
            const int row = Uniform(m_rng, -2, rows + 2);
            m_note += " [picker ok " + std::to_string(row) + " of " + std::to_string(rows) + "]";
            picker->m_list.SetCurSel(row);
            dialog.SendCommand(ui::IDOK);
            break;
        }
        case 2:
            m_note += " [picker cancel]";
            dialog.SendCommand(ui::IDCANCEL);
            break;
        default:
            m_note += " [picker close box]";
            m_backend->CloseBox(dialog);
            break;
    }
}

// Only the first failure is recorded, as later ones may just follow from it. The replay budget is
// the event number plus one, since numbering starts at 0: event 41 needs 42 events.
void Monkey::Fail(const std::string& event, const std::string& what) {
    if (!m_result.ok) {
        return;
    }
    m_result.ok = false;
    std::string text = "seed " + std::to_string(m_options.seed) + ", event " +
                       std::to_string(m_current) + " (program run " +
                       std::to_string(m_result.programs) + "): " + event + m_note + "\n  " + what +
                       "\n  last events:";
    for (const std::string& recent : m_recent) {
        text += "\n    " + recent;
    }
    text += "\n  replay: QUILMORA_MONKEY_DB=" + m_options.dbName +
            " QUILMORA_MONKEY_SEED=" + std::to_string(m_options.seed) +
            " QUILMORA_MONKEY_EVENTS=" + std::to_string(m_current + 1) +
            " tests/quilmora_monkey_tests --gtest_filter=MonkeyReplay.Run";
    m_result.failure = text;
}

}  // namespace

// Each call builds a new Monkey, so two calls with the same options start from the same generator
// state.
MonkeyResult RunMonkey(const MonkeyFolder& folder, const MonkeyOptions& options) {
    Monkey monkey(folder, options);
    return monkey.Run();
}

}  // namespace quilmora::monkey
