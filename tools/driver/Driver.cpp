/*
 * Runs a script of text commands against the program's main dialog on a headless UI and answers in
 * JSON. Run installs the backend and reads lines; the start command enters the application, whose
 * main loop calls back into RunMainLoop, and that nested loop reads on from the same stream while
 * the window lives. Execute sorts out start, exit and dumps after the end, and Command looks the
 * others up in kCommands, runs the handler, settles and answers. Modal dialogs are answered by
 * RespondToModal, the picker from a plan set beforehand.
 */
#include "tools/driver/Driver.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/TarnelApp.h"
#include "app/TarnelDlg.h"
#include "controls/TabList.h"
#include "core/Globals.h"
#include "query/QueryCache.h"
#include "query/QueryCommands.h"
#include "resources/KeyboardLayout.h"
#include "text/CodePage.h"
#include "tools/driver/Json.h"
#include "ui/Clipboard.h"
#include "ui/Encoding.h"
#include "ui/Static.h"
#include "ui/Styles.h"

namespace quilmora::driver {

using app::CHebrewKeyboard;
using app::CTarnelApp;
using app::CTarnelDlg;
using controls::CMyEdit;
using controls::CTabList;
using core::g_bLeftAlignedList;
using core::g_bTablePickerOpen;
using core::g_bWorkerBusy;
using core::g_programDir;
using core::IDC_KEY_BACK;
using core::IDC_KEY_FIRST;
using core::IDC_KEY_SPACE;
using core::InputMode;
using core::kItemTableSize;
using core::QueryState;
using list::CODListBox;
using query::CaptionCodePage;
using query::QueryCacheFolderIn;
using query::QueryCacheHome;

namespace {

// Runs of whitespace count as one separator and there is no quoting. Handlers whose argument is
// free text therefore go back to the whole line instead of joining these words.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The text after the first `n` words of the line (one separating space removed).
std::string RestAfterWords(const std::string& line, size_t n) {
    // Only one space is dropped after the counted words, so further spaces belong to the text: for
    // "type  ab" and n = 1, the word ends at index 4 and the result is " ab". A line that ends
    // with the counted words gives an empty string.
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string::npos) {
            return {};
        }
        pos = line.find(' ', pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    return line.substr(pos + 1);
}

// The whole text must be a decimal number. "12x", "+5", an empty string and a value too large for
// long long all give nullopt, while "-120" is accepted.
std::optional<long long> ParseInt(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Names from the table are tried first, then a decimal key code, then a single capital letter, so
// "Up", "80" and "P" are all accepted and the last two mean the same key. Lowercase letters are
// refused.
std::optional<int> KeyCode(const std::string& name) {
    static const std::pair<const char*, int> kKeys[] = {
        {"Up", ui::Key::Up},         {"Down", ui::Key::Down},     {"Left", ui::Key::Left},
        {"Right", ui::Key::Right},   {"PageUp", ui::Key::PageUp}, {"PageDown", ui::Key::PageDown},
        {"Home", ui::Key::Home},     {"End", ui::Key::End},       {"Enter", ui::Key::Enter},
        {"Escape", ui::Key::Escape},
    };
    for (const auto& [keyName, code] : kKeys) {
        if (name == keyName) {
            return code;
        }
    }
    if (auto code = ParseInt(name)) {
        return static_cast<int>(*code);
    }
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return name[0];
    }
    return std::nullopt;
}

// "Alt+Left", "Ctrl+P": the modifiers before the key's name.
unsigned TakeModifiers(std::string& name) {
    static const std::pair<const char*, unsigned> kModifiers[] = {{"Ctrl+", ui::Modifier::Ctrl},
                                                                  {"Alt+", ui::Modifier::Alt},
                                                                  {"Shift+", ui::Modifier::Shift}};
    unsigned modifiers = ui::Modifier::None;
    // Each pass strips the prefixes it finds, and the loop ends after a pass that finds none, so
    // the order in the script doesn't matter. "Shift+Ctrl+P" loses Shift in the first pass and
    // Ctrl in the second, leaving "P" in name.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : kModifiers) {
            const std::string_view p(prefix);
            // The name must be longer than the prefix, so stripping never leaves it empty: a bare
            // "Ctrl+" stays as it is and KeyCode then refuses it.
            if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
                modifiers |= bit;
                name.erase(0, p.size());
                found = true;
            }
        }
    }
    return modifiers;
}

// The script uses the codes without their SB_ prefix, in capitals. An unknown name gives nullopt,
// which DoScroll reports as a malformed command.
std::optional<int> ScrollCode(const std::string& name) {
    static const std::pair<const char*, int> kCodes[] = {
        {"LINEUP", ui::SB_LINEUP},
        {"LINEDOWN", ui::SB_LINEDOWN},
        {"PAGEUP", ui::SB_PAGEUP},
        {"PAGEDOWN", ui::SB_PAGEDOWN},
        {"THUMBPOSITION", ui::SB_THUMBPOSITION},
        {"THUMBTRACK", ui::SB_THUMBTRACK},
        {"TOP", ui::SB_TOP},
        {"BOTTOM", ui::SB_BOTTOM},
        {"ENDSCROLL", ui::SB_ENDSCROLL},
    };
    for (const auto& [codeName, code] : kCodes) {
        if (name == codeName) {
            return code;
        }
    }
    return std::nullopt;
}

std::string ColorText(ui::Color c) {
    // Room for "#", six hex digits and the terminating NUL.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string Hex32(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", value);
    return buf;
}

// Writes the four edges in the order left, top, right, bottom, not a position with a width and
// height.
void WriteRect(JsonWriter& w, const ui::Rect& r) {
    w.BeginArray().Int(r.left).Int(r.top).Int(r.right).Int(r.bottom).EndArray();
}

void WriteFont(JsonWriter& w, const ui::Font& font) {
    w.BeginObject()
        .Field("face", font.face)
        .Field("charset", font.charset)
        .Field("height", font.height)
        .EndObject();
}

// Captions are ASCII or bytes of the interface language's caption code page.
std::string CaptionUtf8(const std::string& bytes, uint32_t uiLanguage) {
    return text::ToUtf8(bytes, CaptionCodePage(uiLanguage));
}

const char* MarkName(const ui::MenuItem& item) {
    // Separators and items that open a submenu report no mark, whatever their mark field holds.
    if (item.separator || item.submenu) {
        return "none";
    }
    switch (item.mark) {
        case ui::MenuMark::Check:
            return "check";
        case ui::MenuMark::Radio:
            return "radio";
        default:
            return "none";
    }
}

// Writes the menu depth first into the array the caller has opened, so a submenu's items follow
// their parent in the same flat list. The nesting shows only in path: "2/0" is the first item of
// the submenu under the third top-level item.
void WriteMenu(JsonWriter& w, const ui::Menu& menu, const std::string& prefix) {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const ui::MenuItem* item = menu.ItemAt(i);
        const std::string path =
            prefix.empty() ? std::to_string(i) : prefix + "/" + std::to_string(i);
        // A separator is written with id 0 and empty text but keeps its place, so the indexes in
        // path match the positions in the menu.
        w.BeginObject()
            .Field("id", item->separator ? 0 : item->id)
            .Field("path", path)
            .Field("text",
                   item->separator ? std::string() : ui::BytesToUtf8(item->text, item->codePage))
            .Field("checked", item->checked)
            .Field("enabled", item->enabled)
            .Field("mark", MarkName(*item))
            .EndObject();
        if (item->submenu) {
            WriteMenu(w, *item->submenu, path);
        }
    }
}

}  // namespace

// The streams are not copied, so both must outlive the driver.
Driver::Driver(std::string programDir, std::istream& in, std::ostream& out)
    : m_programDir(std::move(programDir)), m_in(in), m_out(out) {
    // Trailing slashes are dropped so that paths can be built by adding "/" and a name: "/opt/x//"
    // becomes "/opt/x". A lone "/" is kept, because an empty directory would mean something else.
    while (m_programDir.size() > 1 && m_programDir.back() == '/') {
        m_programDir.pop_back();
    }
}

// The backend has to be installed, with its callbacks set, before start creates the application
// and its windows. The result is the program's exit code, or 0 if it never got one.
int Driver::Run() {
    m_backend.SetModulePath(m_programDir + "/Dravon");
    m_backend.Install();
    m_backend.SetMainLoop([this](ui::Dialog& dialog) { RunMainLoop(dialog); });
    m_backend.SetModalResponder([this](ui::Dialog& dialog) { RespondToModal(dialog); });
    m_backend.SetPopupResponder([](const ui::Menu&) { return 0; });
    std::string line;
    // Serves the lines before start and those left after the program has ended. In between,
    // Execute is still inside the start command and RunMainLoop does the reading.
    while (!m_stop && NextLine(line)) {
        Execute(line);
    }
    m_backend.Uninstall();
    return m_exitCode.value_or(0);
}

// Skips blank lines and those starting with "#", which get no answer. A returned line has at least
// one character that is not a blank, and Execute relies on this when it strips the indentation.
bool Driver::NextLine(std::string& line) {
    while (std::getline(m_in, line)) {
        // getline removes only the line feed, so a script with CRLF line ends would otherwise
        // leave a carriage return in free text such as that of type.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        return true;
    }
    return false;
}

void Driver::Answer(const std::string& json) {
    m_out << json << '\n';
    // Flushed after each answer, since whoever drives this through a pipe may wait for the answer
    // before sending the next command.
    m_out.flush();
}

void Driver::Fail(const std::string& error) {
    JsonWriter w;
    w.BeginObject().Field("ok", false).Field("error", error).EndObject();
    Answer(w.Text());
}

// The settle that a leading "& " turns off. Commands that must settle in any case call the backend
// directly instead.
void Driver::Settle() {
    if (m_settleAfter) {
        m_backend.Settle();
    }
}

bool Driver::Execute(const std::string& rawLine) {
    std::string line = rawLine.substr(rawLine.find_first_not_of(" \t"));
    // Set afresh for each line, so "& " affects only the command it stands before.
    m_settleAfter = true;
    if (line.rfind("& ", 0) == 0) {
        m_settleAfter = false;
        line = line.substr(2);
    }
    const std::vector<std::string> words = SplitWords(line);
    // Reached by a line that holds nothing after "& ".
    if (words.empty()) {
        Fail("empty command");
        return true;
    }
    if (words[0] == "start") {
        if (m_started) {
            Fail("already started");
        } else {
            // Doesn't return until the program has ended: the commands that follow in the script
            // are executed inside this call, by RunMainLoop.
            Start();
        }
        return true;
    }
    if (words[0] == "exit") {
        JsonWriter w;
        w.BeginObject().Field("ok", true).EndObject();
        Answer(w.Text());
        // std::_Exit runs no destructors and flushes no buffers, so both the answer and the C
        // streams have to be flushed first. Only the low byte of the exit code is passed on, so -1
        // ends as 255.
        m_out.flush();
        std::fflush(nullptr);
        // Ends at once, whatever still runs.
        std::_Exit(m_exitCode.value_or(0) & 0xFF);
    }
    // What the program logged and cached stays readable after it ended.
    const bool afterEnd = m_started && !m_inMainLoop && words.size() == 2 && words[0] == "dump" &&
                          (words[1] == "log" || words[1] == "cache");
    // Reached when the window ended through something other than close, since close sets m_stop
    // and no further line is read. These two dumps are the ones that can do without m_dlg.
    if (afterEnd) {
        Dump(words[1]);
        return true;
    }
    // From here on the handlers use m_dlg without checking it. It is null as well when the dialog
    // in the main loop is not a CTarnelDlg.
    if (!m_inMainLoop || m_dlg == nullptr) {
        Fail(m_started ? "the program has ended" : "not started");
        return true;
    }
    if (!Command(words, line)) {
        Fail("unknown or malformed command: " + words[0]);
    }
    return true;
}

// Runs the application from start-up to its end inside one command. m_started is never cleared, so
// a driver can start the program once.
void Driver::Start() {
    m_started = true;
    CTarnelApp app;
    app.InitInstance();
    m_exitCode = app.ExitCode();
    // RunMainLoop sets this flag and leaves it set, so here it tells whether the window ever ran.
    // If it did, start has already been answered there, and a second answer would put the script
    // out of step.
    if (!m_inMainLoop) {
        // Start-up ended the program before its window ran.
        JsonWriter w;
        w.BeginObject().Field("ok", true).Field("exit", *m_exitCode).EndObject();
        Answer(w.Text());
    }
    m_inMainLoop = false;
    // The dialog's run is over, so the pointer is dropped and later commands are told that the
    // program has ended.
    m_dlg = nullptr;
    if (m_stop) {
        return;
    }
}

void Driver::RunMainLoop(ui::Dialog& dialog) {
    m_dlg = dynamic_cast<CTarnelDlg*>(&dialog);
    m_inMainLoop = true;
    // Start-up work is finished before start is answered, so the first command meets a window at
    // rest.
    m_backend.Settle();
    {
        JsonWriter w;
        w.BeginObject().Field("ok", true).EndObject();
        Answer(w.Text());
    }
    std::string line;
    // Ends when close sets m_stop, when a command makes the dialog end itself, or when the input
    // runs out. Only the last leaves the window open, and the block below deals with it.
    while (!m_stop && !dialog.IsEnded() && NextLine(line)) {
        Execute(line);
    }
    if (!dialog.IsEnded()) {
        // The script ended with the window open: close it as a person would.
        m_backend.CloseBox(dialog);
        m_backend.Settle();
        m_exitCode = 0;
    }
}

// Called by the backend while a command is still being handled, so the script can't be asked what
// to do. A dialog other than the picker is accepted with OK.
void Driver::RespondToModal(ui::Dialog& dialog) {
    auto* picker = dynamic_cast<CTabList*>(&dialog);
    if (picker == nullptr) {
        dialog.SendCommand(ui::IDOK);
        return;
    }
    // The rows are copied before the picker is closed, because the picker dump comes in a later
    // command, when its list is gone.
    PickerSeen seen;
    for (int i = 0; i < picker->m_list.GetCount(); ++i) {
        seen.rows.push_back(text::ToUtf8(picker->m_list.GetText(i), text::kHebrewCodePage));
    }
    seen.selected = picker->m_list.GetCurSel();
    m_lastPicker = std::move(seen);
    // The plan serves one picker. It is reset before it is carried out, so a picker opened as a
    // result gets the default plan and not this one again.
    const PickerPlan plan = m_pickerPlan;
    m_pickerPlan = PickerPlan{};
    switch (plan.how) {
        case PickerPlan::Close::OkWithRow:
            // The row has to be selected before OK is sent, so that the picker finds it as the
            // current choice.
            picker->m_list.SetCurSel(plan.row);
            dialog.SendCommand(ui::IDOK);
            break;
        case PickerPlan::Close::Ok:
            dialog.SendCommand(ui::IDOK);
            break;
        case PickerPlan::Close::DoubleClick:
            // Scrolled so that the row is shown, then double-clicked as a person does.
            picker->m_list.SetTopIndex(plan.row);
            // DoubleClickRow gets the row counted from the top of the visible part. The top index
            // is read back because the list may not scroll as far as asked: for row 9 with the top
            // at 6, the click goes to visible row 3.
            m_backend.DoubleClickRow(picker->m_list, plan.row - picker->m_list.GetTopIndex());
            break;
        case PickerPlan::Close::Cancel:
            dialog.SendCommand(ui::IDCANCEL);
            break;
        case PickerPlan::Close::CloseBox:
            m_backend.CloseBox(dialog);
            break;
    }
}

// Turns a script's name for a window into the window itself. It needs m_dlg, which Execute has
// checked, and nullptr makes the handler report an error.
ui::Window* Driver::Target(const std::string& name) {
    if (name == "list") {
        return &m_dlg->List();
    }
    if (name == "search") {
        return &m_dlg->SearchBox();
    }
    if (name == "browser") {
        return &m_dlg->Browser();
    }
    return nullptr;  // "picker": the picker is never open between two commands
}

// What a command handler reports. The settle that follows and the answer are made from it
// in one place, Driver::Command.
struct Driver::Outcome {
    // Ok is the default, so a handler that returns {} reports success.
    enum class Kind {
        Ok,         // settled as the command's entry says, then answered {"ok":true,...}
        Malformed,  // answered as an unknown or malformed command
        Failed,     // answered with `error`, nothing settled
        Answered,   // the handler answered itself
    } kind = Kind::Ok;
    std::string error;
    std::optional<bool> cancelled;  // the link command's extra field
    std::optional<int> exit;        // the close command's extra field

    static Outcome Of(Kind kind, std::string error = {}) {
        Outcome outcome;
        outcome.kind = kind;
        outcome.error = std::move(error);
        return outcome;
    }
    static Outcome Malformed() { return Of(Kind::Malformed); }
    static Outcome Failed(std::string error) { return Of(Kind::Failed, std::move(error)); }
};

// One command of the script: its first word, how many words the line may have (the verb
// included), whether it settles afterwards and what it does.
struct Driver::CommandSpec {
    enum class Settles {
        No,       // answers at once (the plan of the next picker, the clipboard, dumps)
        IfAsked,  // unless the line starts with "& "
        Always,   // settle, time and close: settling is what they are for
    };
    const char* verb;
    size_t minWords;
    size_t maxWords;
    Settles settles;
    // Handlers share one signature so that they fit in the table. words is for plain arguments,
    // line for free text whose spacing counts.
    Outcome (Driver::*handler)(const std::vector<std::string>& words, const std::string& line);
};

namespace {
// The largest size_t, so the upper limit never refuses a line.
constexpr size_t kAnyWords = SIZE_MAX;
using Spec = Driver::CommandSpec;
}  // namespace

// The word limits are also what protects the handlers, which read words[1] and words[2] without
// checking: key may use words[2] because its minimum is 3. A new entry needs a minimum that covers
// each word its handler reads. type and clipboard allow 1, which stands for empty text.
const Driver::CommandSpec Driver::kCommands[] = {
    {"settle", 1, 1, Spec::Settles::Always, &Driver::DoNothing},
    {"time", 2, 2, Spec::Settles::Always, &Driver::DoTime},
    {"command", 2, 2, Spec::Settles::IfAsked, &Driver::DoCommand},
    {"menu", 2, 2, Spec::Settles::IfAsked, &Driver::DoMenu},
    {"syscommand", 2, 2, Spec::Settles::IfAsked, &Driver::DoSysCommand},
    {"key", 3, 3, Spec::Settles::IfAsked, &Driver::DoKey},
    {"wheel", 3, 3, Spec::Settles::IfAsked, &Driver::DoWheel},
    {"scroll", 3, 4, Spec::Settles::IfAsked, &Driver::DoScroll},
    {"click", 3, 3, Spec::Settles::IfAsked, &Driver::DoClick},
    {"type", 1, kAnyWords, Spec::Settles::IfAsked, &Driver::DoType},
    {"focus", 2, 2, Spec::Settles::IfAsked, &Driver::DoFocus},
    {"layout", 2, 2, Spec::Settles::IfAsked, &Driver::DoLayout},
    {"link", 2, kAnyWords, Spec::Settles::IfAsked, &Driver::DoLink},
    {"picker", 2, 3, Spec::Settles::No, &Driver::DoPicker},
    {"clipboard", 1, kAnyWords, Spec::Settles::No, &Driver::DoClipboard},
    {"shell", 2, 2, Spec::Settles::No, &Driver::DoShell},
    {"resize", 3, 3, Spec::Settles::IfAsked, &Driver::DoResize},
    {"close", 1, 1, Spec::Settles::Always, &Driver::DoClose},
    {"dump", 2, 2, Spec::Settles::No, &Driver::DoDump},
    {"mouse", 2, 2, Spec::Settles::IfAsked, &Driver::DoMouse},
    {"keyboard", 2, 2, Spec::Settles::IfAsked, &Driver::DoKeyboard},
    {"savefile", 2, kAnyWords, Spec::Settles::No, &Driver::DoSaveFile},
};

// Returns false for an unknown or malformed command and leaves that answer to Execute; in the
// other cases exactly one answer has been written by the time it returns true.
bool Driver::Command(const std::vector<std::string>& words, const std::string& line) {
    for (const CommandSpec& spec : kCommands) {
        if (words[0] != spec.verb) {
            continue;
        }
        if (words.size() < spec.minWords || words.size() > spec.maxWords) {
            return false;
        }
        // The handler acts first, then the program settles, and only then is the answer written,
        // so a script that waits for the answer sees the finished effect. A failed command skips
        // the settling.
        const Outcome outcome = (this->*spec.handler)(words, line);
        switch (outcome.kind) {
            case Outcome::Kind::Malformed:
                return false;
            case Outcome::Kind::Failed:
                Fail(outcome.error);
                return true;
            case Outcome::Kind::Answered:
                return true;
            case Outcome::Kind::Ok:
                break;
        }
        if (spec.settles == CommandSpec::Settles::Always) {
            m_backend.Settle();
        } else if (spec.settles == CommandSpec::Settles::IfAsked) {
            Settle();
        }
        JsonWriter w;
        w.BeginObject().Field("ok", true);
        if (outcome.cancelled) {
            w.Field("cancelled", *outcome.cancelled);
        }
        if (outcome.exit) {
            w.Field("exit", *outcome.exit);
        }
        w.EndObject();
        Answer(w.Text());
        return true;
    }
    return false;
}

// The work of settle is done by its table entry: Settles::Always makes Command settle after this
// returns.
Driver::Outcome Driver::DoNothing(const std::vector<std::string>&, const std::string&) {
    return {};
}

Driver::Outcome Driver::DoTime(const std::vector<std::string>& words, const std::string&) {
    const auto ms = ParseInt(words[1]);
    // A negative time is refused before the cast, which would turn -1 into the largest uint64_t.
    if (!ms || *ms < 0) {
        return Outcome::Malformed();
    }
    m_backend.Advance(static_cast<uint64_t>(*ms));
    return {};
}

// Sends the id straight to the dialog without looking at the menu, so it also reaches commands
// that have no menu item or whose item is greyed.
Driver::Outcome Driver::DoCommand(const std::vector<std::string>& words, const std::string&) {
    const auto id = ParseInt(words[1]);
    if (!id) {
        return Outcome::Malformed();
    }
    m_dlg->SendCommand(static_cast<int>(*id));
    return {};
}

// Follows what a person could choose: an item that is missing or greyed is reported as a failure.
// Otherwise the id takes the same way as in DoCommand.
Driver::Outcome Driver::DoMenu(const std::vector<std::string>& words, const std::string& line) {
    const auto id = ParseInt(words[1]);
    if (!id) {
        return Outcome::Malformed();
    }
    const ui::Menu* menu = m_dlg->GetMenu();
    const ui::MenuItem* item = menu ? menu->FindById(static_cast<int>(*id)) : nullptr;
    if (item == nullptr) {
        return Outcome::Failed("no such menu item");
    }
    if (!item->enabled) {
        return Outcome::Failed("greyed");
    }
    return DoCommand(words, line);
}

Driver::Outcome Driver::DoSysCommand(const std::vector<std::string>& words, const std::string&) {
    // The id must be written in decimal, since ParseInt stops at the "x" of a hex number and
    // refuses it: 0xF060 is given as 61536.
    const auto id = ParseInt(words[1]);
    if (!id) {
        return Outcome::Malformed();
    }
    ui::Message message = ui::Message::Of(ui::MsgId::SysCommand);
    message.sysCommand = static_cast<uint32_t>(*id);
    m_dlg->Send(message);
    return {};
}

Driver::Outcome Driver::DoKey(const std::vector<std::string>& words, const std::string&) {
    ui::Window* target = Target(words[1]);
    if (target == nullptr) {
        return Outcome::Failed("no such target: " + words[1]);
    }
    std::string name = words[2];
    const unsigned modifiers = TakeModifiers(name);
    const auto code = KeyCode(name);
    if (!code) {
        return Outcome::Malformed();
    }
    // With a modifier the dialog's shortcuts come first, as the window's own key handling
    // has them before the focused control.
    if (modifiers != ui::Modifier::None && m_dlg->RunShortcut(modifiers, *code)) {
        return {};
    }
    // Without a modifier the key goes directly to the target. A combination that RunShortcut
    // doesn't take arrives here as its bare key code.
    m_backend.Key(*target, *code);
    return {};
}

Driver::Outcome Driver::DoMouse(const std::vector<std::string>& words, const std::string&) {
    const int key = words[1] == "back"      ? ui::Key::BrowserBack
                    : words[1] == "forward" ? ui::Key::BrowserForward
                                            : 0;
    if (key == 0) {
        return Outcome::Malformed();
    }
    // The result is ignored, so the command is answered with ok even when no shortcut is bound to
    // the button.
    m_dlg->RunShortcut(ui::Modifier::None, key);
    return {};
}

Driver::Outcome Driver::DoKeyboard(const std::vector<std::string>& words, const std::string&) {
    CHebrewKeyboard* keyboard = m_dlg->Keyboard();
    // The keyboard window may not exist yet or may exist hidden; its keys can be pressed in
    // neither case.
    if (keyboard == nullptr || !keyboard->IsWindowVisible()) {
        return Outcome::Failed("the Hebrew keyboard is not open");
    }
    int id = words[1] == "space" ? IDC_KEY_SPACE : words[1] == "back" ? IDC_KEY_BACK : 0;
    if (id == 0) {
        size_t pos = 0;
        const char32_t letter = text::NextUtf8(words[1], pos);
        const auto keys = quilmora::resources::HebrewKeyboardKeys();
        // pos equals the word's length only if the word was a single character. With two Hebrew
        // letters it is 2 of 4 bytes, the loop doesn't run and the key is reported as missing.
        for (size_t i = 0; i < keys.size() && pos == words[1].size(); ++i) {
            if (keys[i].code == letter) {
                // A key's control id is its index in HebrewKeyboardKeys() added to IDC_KEY_FIRST,
                // so the ids in the dialog must keep the order of that table.
                id = IDC_KEY_FIRST + static_cast<int>(i);
            }
        }
    }
    ui::Window* key = id != 0 ? keyboard->GetDlgItem(id) : nullptr;
    if (key == nullptr) {
        return Outcome::Failed("no such key: " + words[1]);
    }
    // A click on the key: the button tells its dialog.
    keyboard->SendCommand(id);
    return {};
}

Driver::Outcome Driver::DoSaveFile(const std::vector<std::string>& words, const std::string& line) {
    // Only the lone word cancel means a cancelled dialog, passed on as an empty answer. "savefile
    // cancel x" names the file "cancel x".
    if (words[1] == "cancel" && words.size() == 2) {
        m_backend.SetSaveFileAnswer({});
        return {};
    }
    // Takes everything after the verb, so a path may contain spaces. The table demands two words,
    // so there is always something to find here.
    const size_t start = line.find_first_not_of(" \t", line.find(words[0]) + words[0].size());
    m_backend.SetSaveFileAnswer(line.substr(start));
    return {};
}

Driver::Outcome Driver::DoWheel(const std::vector<std::string>& words, const std::string&) {
    ui::Window* target = Target(words[1]);
    if (target == nullptr) {
        return Outcome::Failed("no such target: " + words[1]);
    }
    const auto delta = ParseInt(words[2]);
    if (!delta) {
        return Outcome::Malformed();
    }
    m_backend.Wheel(*target, static_cast<int>(*delta));
    return {};
}

Driver::Outcome Driver::DoScroll(const std::vector<std::string>& words, const std::string&) {
    ui::Window* target = Target(words[1]);
    const auto code = ScrollCode(words[2]);
    // The position may be left out and is then 0. That default is a filled optional, so the check
    // below refuses only a fourth word that is not a number.
    const auto pos = words.size() == 4 ? ParseInt(words[3]) : std::optional<long long>(0);
    if (target == nullptr || !code || !pos) {
        return Outcome::Malformed();
    }
    m_backend.Scroll(*target, *code, static_cast<int>(*pos));
    return {};
}

Driver::Outcome Driver::DoClick(const std::vector<std::string>& words, const std::string&) {
    const auto row = ParseInt(words[2]);
    // The list is the only target with rows to click, so any other name is malformed.
    if (words[1] != "list" || !row) {
        return Outcome::Malformed();
    }
    m_backend.ClickRow(m_dlg->List(), static_cast<int>(*row));
    return {};
}

Driver::Outcome Driver::DoType(const std::vector<std::string>&, const std::string& line) {
    // The text goes to the search box whatever has the focus, with the spaces inside and after it
    // kept.
    m_backend.Type(m_dlg->SearchBox(), RestAfterWords(line, 1));
    return {};
}

Driver::Outcome Driver::DoFocus(const std::vector<std::string>& words, const std::string&) {
    ui::Window* target = Target(words[1]);
    if (target == nullptr) {
        return Outcome::Malformed();
    }
    m_backend.Focus(*target);
    return {};
}

Driver::Outcome Driver::DoLayout(const std::vector<std::string>& words, const std::string&) {
    uint32_t layout = 0;
    if (words[1] == "he") {
        layout = ui::kLayoutHebrew;
    } else if (words[1] == "ru") {
        layout = ui::kLayoutRussian;
    } else if (words[1] == "us") {
        layout = ui::kLayoutUs;
    } else {
        return Outcome::Malformed();
    }
    m_backend.SwitchLayout(layout);
    return {};
}

Driver::Outcome Driver::DoLink(const std::vector<std::string>&, const std::string& line) {
    Outcome outcome;
    // The answer carries ClickLink's result as cancelled, so a script can tell whether the click
    // was stopped.
    outcome.cancelled = m_backend.ClickLink(m_dlg->Browser(), RestAfterWords(line, 1));
    return outcome;
}

// Must come before the command that opens the picker, since RespondToModal uses the plan as soon
// as the picker appears. A later plan replaces an unused one, and a malformed line returns early
// and leaves the earlier plan in force.
Driver::Outcome Driver::DoPicker(const std::vector<std::string>& words, const std::string&) {
    PickerPlan plan;
    // The number of words tells the two forms of ok apart: "ok 3" selects row 3 first, while "ok"
    // accepts whatever the picker has selected.
    if (words[1] == "ok" && words.size() == 3) {
        const auto row = ParseInt(words[2]);
        if (!row) {
            return Outcome::Malformed();
        }
        plan.how = PickerPlan::Close::OkWithRow;
        plan.row = static_cast<int>(*row);
    } else if (words[1] == "dblclick" && words.size() == 3) {
        const auto row = ParseInt(words[2]);
        if (!row) {
            return Outcome::Malformed();
        }
        plan.how = PickerPlan::Close::DoubleClick;
        plan.row = static_cast<int>(*row);
    } else if (words[1] == "ok" && words.size() == 2) {
        plan.how = PickerPlan::Close::Ok;
    } else if (words[1] == "cancel" && words.size() == 2) {
        plan.how = PickerPlan::Close::Cancel;
    } else if (words[1] == "close" && words.size() == 2) {
        plan.how = PickerPlan::Close::CloseBox;
    } else {
        return Outcome::Malformed();
    }
    m_pickerPlan = plan;
    return {};
}

Driver::Outcome Driver::DoClipboard(const std::vector<std::string>&, const std::string& line) {
    ui::ClipboardContent content;
    // Starts from fresh content, so 8-bit text set earlier doesn't remain beside the new text.
    // Without an argument the clipboard holds an empty string.
    content.unicodeText = RestAfterWords(line, 1);
    ui::Clipboard::SetContent(content);
    return {};
}

Driver::Outcome Driver::DoShell(const std::vector<std::string>& words, const std::string&) {
    if (words[1] != "accept" && words[1] != "refuse") {
        return Outcome::Malformed();
    }
    m_backend.SetShellAccepts(words[1] == "accept");
    return {};
}

Driver::Outcome Driver::DoResize(const std::vector<std::string>& words, const std::string&) {
    const auto width = ParseInt(words[1]);
    const auto height = ParseInt(words[2]);
    // The limits are checked on the long long values, so the casts to int below can't lose
    // anything.
    if (!width || !height || *width <= 0 || *height <= 0 || *width > 100000 || *height > 100000) {
        return Outcome::Malformed();
    }
    m_backend.ResizeFrame(*m_dlg, ui::Size{static_cast<int>(*width), static_cast<int>(*height)});
    return {};
}

Driver::Outcome Driver::DoClose(const std::vector<std::string>&, const std::string&) {
    m_backend.CloseBox(*m_dlg);
    // Settled here already, because the exit code is read on the next line and closing may still
    // have work to finish. Command settles once more afterwards.
    m_backend.Settle();
    m_exitCode = m_dlg->ExitCode();
    // Ends both reading loops, so lines after close are not executed.
    m_stop = true;
    Outcome outcome;
    outcome.exit = *m_exitCode;
    return outcome;
}

Driver::Outcome Driver::DoDump(const std::vector<std::string>& words, const std::string&) {
    // The worker writes the item table until it has published its list: reading it before
    // would race (after a `& ` command nothing has settled).
    if (words[1] == "entries" && g_bWorkerBusy.load()) {
        return Outcome::Failed("a search is running: settle first");
    }
    Dump(words[1]);
    // Dump has written the answer, or the error for an unknown name, so Command must not add
    // another.
    return Outcome::Of(Outcome::Kind::Answered);
}

void Driver::Dump(const std::string& what) {
    JsonWriter w;
    // Written ahead of the check of the name, but nothing is sent until the end: for an unknown
    // name this object is thrown away and only the error goes out.
    w.BeginObject().Field("ok", true);
    if (what == "page") {
        DumpPage(w);
    } else if (what == "list") {
        DumpList(w);
    } else if (what == "entries") {
        DumpEntries(w);
    } else if (what == "status") {
        w.Field("text", m_dlg->StatusText());
    } else if (what == "progress") {
        const ui::ProgressBar& bar = m_dlg->Progress();
        w.Field("visible", bar.IsWindowVisible())
            .Field("min", bar.GetMin())
            .Field("max", bar.GetMax())
            .Field("pos", bar.GetPos());
    } else if (what == "menu") {
        DumpMenu(w);
    } else if (what == "state") {
        DumpState(w);
    } else if (what == "picker") {
        // Shows the last picker as it looked before it was closed. Until one has opened, rows is
        // empty and selected is -1.
        w.Key("rows").BeginArray();
        if (m_lastPicker) {
            for (const auto& row : m_lastPicker->rows) {
                w.String(row);
            }
        }
        w.EndArray().Field("selected", m_lastPicker ? m_lastPicker->selected : -1);
    } else if (what == "windows") {
        DumpWindows(w);
    } else if (what == "log") {
        DumpLog(w);
    } else if (what == "cache") {
        DumpCache(w);
    } else {
        Fail("unknown dump: " + what);
        return;
    }
    w.EndObject();
    Answer(w.Text());
}

void Driver::DumpPage(JsonWriter& w) {
    // The browser may be missing, which gives an empty page and a count of 0 instead of an error.
    const ui::headless::HeadlessBrowser* browser = m_backend.BrowserOf(m_dlg->Browser());
    w.Field("html", browser ? browser->BodyHtml() : std::string())
        .Field("shown", browser ? browser->BodySetCount() : 0);
}

// count covers all entries of the list, while rows holds only what the backend returns for the
// control, so the two can differ. A focus of -1 means that no returned row has it.
void Driver::DumpList(JsonWriter& w) {
    CODListBox& list = m_dlg->List();
    const ui::ScrollInfo scroll = list.GetScrollInfo();
    const auto rows = m_backend.Rows(list);
    int focus = -1;
    for (const auto& row : rows) {
        if (row.focused) {
            focus = row.index;
        }
    }
    w.Field("count", static_cast<int64_t>(list.EntryCount()))
        .Field("top", scroll.pos)
        .Field("page", scroll.page)
        .Field("max", scroll.max)
        .Field("pos", scroll.pos)
        .Field("selected", list.GetCurSel())
        .Field("focus", focus);
    w.Key("rows").BeginArray();
    for (const auto& row : rows) {
        // A negative index marks a row that stands for no entry, so it is left out.
        if (row.index < 0) {
            continue;
        }
        // Alignment and reading order are taken from the first piece of text in the row. A row
        // without text counts as left-aligned and left-to-right.
        unsigned format = row.texts.empty() ? 0 : row.texts.front().format;
        w.BeginObject()
            .Field("row", row.index)
            .Field("data", static_cast<int64_t>(row.itemData))
            .Field("text", row.Text());
        w.Key("segments").BeginArray();
        for (const auto& text : row.texts) {
            w.BeginObject()
                .Field("text", text.utf8)
                .Field("color", ColorText(text.color))
                .EndObject();
        }
        w.EndArray()
            .Field("align", (format & ui::DrawFormat::Right) ? "right" : "left")
            .Field("rtl", (format & ui::DrawFormat::RtlReading) != 0)
            .Field("selected", row.selected)
            .EndObject();
    }
    w.EndArray();
}

void Driver::DumpEntries(JsonWriter& w) {
    CODListBox& list = m_dlg->List();
    const uint32_t* table = list.ItemTable();
    w.Key("entries").BeginArray();
    // Bounded by the table's size as well as by the entry count, so a count larger than the table
    // can't lead past its end.
    for (uint32_t i = 0; i < list.EntryCount() && i < kItemTableSize; ++i) {
        w.Int(table[i]);
    }
    w.EndArray();
}

void Driver::DumpMenu(JsonWriter& w) {
    const ui::Menu* menu = m_dlg->GetMenu();
    // The direction is judged by the first top-level item alone. Without a menu or a first item it
    // is reported as left-to-right.
    const ui::MenuItem* first = menu ? menu->ItemAt(0) : nullptr;
    const bool rtl =
        first != nullptr && (first->type & (ui::MenuType::RightOrder | ui::MenuType::RightJustify));
    w.Field("rtl", rtl);
    w.Key("items").BeginArray();
    if (menu != nullptr) {
        WriteMenu(w, *menu, "");
    }
    w.EndArray();
}

// Collects the dialog's fields, the query and some globals into one object. The values are read
// one after another, so after a "& " command a running worker can change some of them in between;
// a script that needs a consistent picture settles first.
void Driver::DumpState(JsonWriter& w) {
    CTarnelDlg& d = *m_dlg;
    const QueryState& q = d.m_query;
    CMyEdit& search = d.SearchBox();
    int selStart = 0;
    int selEnd = 0;
    search.GetSel(selStart, selEnd);
    // Stays empty when no window has the focus; "other" stands for a window that is none of the
    // three named ones.
    std::string focus;
    ui::Window* focused = ui::Window::GetFocus();
    if (focused == &search) {
        focus = "search";
    } else if (focused == &d.List()) {
        focus = "list";
    } else if (focused == &d.Browser()) {
        focus = "browser";
    } else if (focused != nullptr) {
        focus = "other";
    }
    w.Field("inputMode", static_cast<int>(InputMode.load()))
        .Field("uiLanguage", static_cast<int64_t>(d.m_nUiLanguage))
        .Field("currentBinyan", static_cast<int>(q.currentBinyan.load()))
        .Field("currentTable", static_cast<int64_t>(q.currentTable.load()))
        .Field("filterKind", static_cast<int>(q.filterKind))
        .Field("filterForm", static_cast<int>(q.filterForm.load()))
        .Field("listKind", static_cast<int>(q.listKind))
        .Field("filterCaption", CaptionUtf8(q.filterCaption, d.m_nUiLanguage))
        .Field("listCaption", CaptionUtf8(q.listCaption, d.m_nUiLanguage))
        .Field("busy", g_bWorkerBusy.load())
        .Field("fontClass", d.m_pageStyle.fontClass)
        .Field("big", !d.m_pageStyle.small)
        .Field("leftAligned", g_bLeftAlignedList.load())
        .Field("tablePickerOpen", g_bTablePickerOpen.load())
        .Field("savedRowLink", d.m_savedRowLink)
        .Field("transcription", d.m_bShowTranscription)
        .Field("historySize", static_cast<int>(d.History().Size()))
        .Field("historyPosition", static_cast<int>(d.History().Position()))
        .Field("keyboardOpen", d.Keyboard() != nullptr && d.Keyboard()->IsWindowVisible())
        .Field("savedScrollTop", d.m_savedScrollTop)
        .Field("keyboardLayout", Hex32(search.m_hKeyboardLayout))
        .Field("activeLayout", Hex32(ui::GetKeyboardLayout()))
        .Field("searchText", search.GetText());
    w.Key("searchSelection").BeginArray().Int(selStart).Int(selEnd).EndArray();
    w.Field("searchRtl", (search.GetExStyle() & ui::ExStyle::RtlReading) != 0);
    w.Key("listFont");
    WriteFont(w, d.List().GetFont());
    w.Key("searchFont");
    WriteFont(w, search.GetFont());
    w.Field("focus", focus);
    w.Field("searchMatched", d.SearchMatched());
    w.Field("translationLanguage", d.m_pageStyle.englishTranslations ? "en" : "ru");
}

void Driver::DumpWindows(JsonWriter& w) {
    w.Key("rects").BeginObject();
    // The dialog itself takes the key "0", which is why children whose control id is 0 are skipped
    // below.
    w.Key("0");
    WriteRect(w, m_dlg->GetWindowRect());
    for (const ui::Window* child : m_dlg->Children()) {
        if (child->GetDlgCtrlID() == 0) {
            continue;
        }
        w.Key(std::to_string(child->GetDlgCtrlID()));
        WriteRect(w, child->GetWindowRect());
    }
    w.EndObject();
    w.Key("bitmaps").BeginObject();
    for (const ui::Window* child : m_dlg->Children()) {
        const auto* picture = dynamic_cast<const ui::Static*>(child);
        // Only pictures that have a positive id and a bitmap set are listed, so a missing key
        // means that no bitmap is shown there.
        if (picture != nullptr && child->GetDlgCtrlID() > 0 && picture->GetBitmap() != 0) {
            w.Field(std::to_string(child->GetDlgCtrlID()),
                    static_cast<int64_t>(picture->GetBitmap()));
        }
    }
    w.EndObject();
}

// Can run after the program has ended. Message boxes, shell requests and save dialogs are kept by
// the backend and still appear then, but the browser is reached through m_dlg.
void Driver::DumpLog(JsonWriter& w) {
    w.Key("messageBoxes").BeginArray();
    for (const auto& box : m_backend.MessageBoxes()) {
        w.BeginObject().Field("text", box.text).Field("caption", box.caption).EndObject();
    }
    w.EndArray();
    w.Key("shell").BeginArray();
    for (const auto& request : m_backend.ShellRequests()) {
        w.BeginObject()
            .Field("verb", request.verb)
            .Field("file", request.file)
            .Field("dir", request.dir)
            .EndObject();
    }
    w.EndArray();
    const ui::headless::HeadlessBrowser* browser =
        m_dlg != nullptr ? m_backend.BrowserOf(m_dlg->Browser()) : nullptr;
    w.Key("navigations").BeginArray();
    if (browser != nullptr) {
        for (const auto& url : browser->Navigations()) {
            w.String(url);
        }
    }
    w.EndArray();
    w.Key("scripts").BeginArray();
    if (browser != nullptr) {
        for (const auto& script : browser->Scripts()) {
            w.String(script);
        }
    }
    w.EndArray();
    w.Key("prints").BeginArray();
    if (browser != nullptr) {
        for (const auto& page : browser->PrintRequests()) {
            w.String(page);
        }
    }
    w.EndArray();
    w.Key("saveDialogs").BeginArray();
    for (const auto& request : m_backend.SaveDialogs()) {
        w.BeginObject()
            .Field("title", request.title)
            .Field("name", request.suggestedName)
            .Field("answer", request.answer)
            .EndObject();
    }
    w.EndArray();
    const ui::ClipboardContent clip = ui::Clipboard::Content();
    std::string clipText;
    // Unicode text is preferred. Otherwise the 8-bit text is converted from the code page stored
    // with it, and a clipboard without either gives an empty string.
    if (clip.unicodeText) {
        clipText = *clip.unicodeText;
    } else if (clip.text8) {
        clipText = ui::BytesToUtf8(*clip.text8, clip.text8CodePage);
    }
    w.Field("clipboard", clipText);
}

void Driver::DumpCache(JsonWriter& w) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, int64_t>> files;
    std::error_code error;
    const std::string home = QueryCacheHome(g_programDir);
    const std::string folder = home.empty() ? std::string() : QueryCacheFolderIn(home);
    for (const auto& entry :
         fs::directory_iterator(folder.empty() ? fs::path() : fs::path(folder), error)) {
        std::error_code sizeError;
        // Entries that are not regular files get size 0. If the type or size can't be read, for
        // instance because the file has just vanished, the size is written as -1.
        const auto size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        files.emplace_back(entry.path().filename().string(),
                           sizeError ? -1 : static_cast<int64_t>(size));
    }
    // A directory is listed in no particular order, so sorting by name makes two dumps of the same
    // cache equal.
    std::sort(files.begin(), files.end());
    w.Field("folder", folder);
    w.Key("files").BeginArray();
    for (const auto& [name, size] : files) {
        w.BeginObject().Field("name", name).Field("size", size).EndObject();
    }
    w.EndArray();
}

}  // namespace quilmora::driver
