/*
 * Drives the main window from start-up to close. OnInitDialog opens the data files, starts the
 * first query on the worker and applies the remembered settings last; if a required file fails, it
 * releases what was opened and ends the dialog with exit code -1. After that, commands, control
 * notices and timers come in through OnCommand, OnNotify and OnTimer, which pass them to handlers
 * of this class or to the query and page layers. Those layers act on the window through the small
 * host methods near the end. The worker shares the databases and the list with this thread, so it
 * must be stopped before either is released.
 */
#include "app/TarnelDlg.h"

#include <cstdio>

#include "app/AboutDlg.h"
#include "app/Splash.h"
#include "core/Globals.h"
#include "pages/PageCommands.h"
#include "pages/VerbPageTexts.h"
#include "query/QueryCache.h"
#include "query/QueryCommands.h"
#include "query/SearchWorker.h"
#include "resources/DialogResources.h"
#include "text/CodePage.h"
#include "ui/Encoding.h"
#include "ui/Resources.h"
#include "ui/Services.h"

namespace quilmora::app {

using controls::ANCHOR_GROW_DOWN;
using controls::ANCHOR_GROW_RIGHT;
using controls::ANCHOR_MOVE_DOWN;
using controls::ANCHOR_MOVE_RIGHT;
using core::FILTER_ALL_FORMS;
using core::g_osFamily;
using core::g_programDir;
using core::ID_APP_ABOUT;
using core::ID_HEBREW_INPUT;
using core::ID_RUSSIAN_INPUT;
using core::ID_SPARE_1;
using core::ID_SPARE_2;
using core::ID_SPARE_3;
using core::IDC_BROWSER;
using core::IDC_FRAME;
using core::IDC_LIST;
using core::IDC_LIST_LABEL;
using core::IDC_PROGRESS;
using core::IDC_SEARCH;
using core::IDC_SEARCH_LABEL;
using core::IDC_STATUS;
using core::IDD_TARNEL_DIALOG;
using core::IDI_MAINFRAME;
using core::IDM_ABOUTBOX;
using core::IDS_ABOUTBOX;
using core::QUERY_ALL_FORMS;
using core::TIMER_NO_RESULTS;
using core::TIMER_REPLAY_ROW_LINK;
using core::TIMER_RESTORE_SCROLL;
using core::TIMER_SHOW_FIRST;
using core::UI_ENGLISH;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using db::HebrewDb;
using db::RuSearchDb;
using db::RussianDb;
using query::DatabaseStamp;
using query::IsQueryCommand;
using query::LoadedDatabase;
using query::OnQueryCommand;
using query::PrepareQueryCache;
using query::QueryCacheHome;
using query::QueryCommandHooks;
using query::RefreshStatusLine;
using query::StartQuery;
using query::StopWorker;
using query::WaitForWorker;

namespace res = quilmora::resources;

namespace {
constexpr unsigned kSplashMs = 1500;
constexpr const char* kOpenFailure = "Unable to open one of program database files!";

// Registration order and flags of the layout anchors (control id, flags).
constexpr struct {
    uint16_t id;
    uint16_t flags;
} kAnchors[] = {
    {IDC_BROWSER, ANCHOR_GROW_RIGHT | ANCHOR_GROW_DOWN},
    {IDC_SEARCH_LABEL, ANCHOR_MOVE_RIGHT},
    {IDC_LIST_LABEL, ANCHOR_MOVE_RIGHT},
    {IDC_SEARCH, ANCHOR_MOVE_RIGHT},
    {IDC_LIST, ANCHOR_MOVE_RIGHT | ANCHOR_GROW_DOWN},
    {IDC_PROGRESS, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDC_STATUS, ANCHOR_MOVE_DOWN},
    {0, ANCHOR_GROW_RIGHT | ANCHOR_GROW_DOWN},
    {IDC_FRAME, ANCHOR_MOVE_RIGHT | ANCHOR_GROW_DOWN},
};
}  // namespace

// The callbacks capture this, which holds because the controls are members and cannot outlive the
// dialog.
CTarnelDlg::CTarnelDlg() : Dialog(IDD_TARNEL_DIALOG), m_hIcon(IDI_MAINFRAME), m_list(this) {
    m_list.onShowSelectedEntry = [this] { ShowSelectedEntry(); };
    m_list.onLayoutSwitch = [this] { m_search.StartLayoutCheck(); };
    m_browser.onLayoutSwitch = [this] { m_search.StartLayoutCheck(); };
    // A layout change runs the matching input command instead of setting the mode directly, so it
    // takes the same path through OnCommand as a menu choice, including the saving of settings.
    m_search.onLayoutChanged = [this](uint16_t mode) {
        RunCommand(static_cast<unsigned>(InputCommandOf(mode)));
    };
}

// After a normal close this is the second stop, since OnClose has already made one, and after a
// failed start no query was ever started. StopWorker has to accept both cases. Members are
// destroyed after this body, so the databases and the list still exist while it runs.
CTarnelDlg::~CTarnelDlg() {
    // The worker reads the databases and reaches the list: it must end first.
    StopWorker(*this);
}

void CTarnelDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(IDC_BROWSER, m_browser);
    dx.Control(IDC_LIST, m_list);
    dx.Control(IDC_SEARCH, m_search);
    dx.Control(IDC_PROGRESS, m_progress);
}

// Gives "/opt/app/" for "/opt/app/prog". The slash is kept because callers append file names
// directly. Without a slash the result is empty, and those names become relative to the current
// directory. Only the first 260 bytes are searched, so a longer path yields the last folder that
// ends within them.
std::string CTarnelDlg::ProgramFolderOf(const std::string& executablePath) {
    const std::string path = executablePath.substr(0, std::min<size_t>(executablePath.size(), 260));
    // A UTF-8 path never holds the separator byte inside a character.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whole language ids are compared, region included, so Russian or Hebrew under another regional id
// starts in English like any other language.
uint32_t CTarnelDlg::StartLanguageFor(uint16_t systemLangId) {
    constexpr uint16_t kLangRussian = 1049;
    constexpr uint16_t kLangHebrew = 1037;
    return systemLangId == kLangRussian  ? UI_RUSSIAN
           : systemLangId == kLangHebrew ? UI_HEBREW
                                         : UI_ENGLISH;
}

// The test for major version 4 has to come first, because 4.0 would also pass the second test,
// which looks at the minor number alone. So 4.10 gives "98/ME", 5.1 gives "2000/XP" and 5.3 gives
// an empty string.
std::string CTarnelDlg::OsFamilyOf(int major, int minor) {
    if (major == 4 && (minor == 0 || minor == 10 || minor == 51 || minor == 90)) {
        return "98/ME";
    }
    if (minor == 0 || minor == 1 || minor == 2) {
        return "2000/XP";
    }
    return {};
}

bool CTarnelDlg::OnInitDialog() {
    m_pageStyle.small = true;
    Dialog::OnInitDialog();
    // Not one of the old systems the family rule names: the paste handling stays native.
    g_osFamily.clear();
    m_query.currentBinyan = 0;
    m_query.currentTable = 0;
    m_query.filterKind = QUERY_ALL_FORMS;

    // The splash is modeless so that start-up can go on behind it. It is a local object, and both
    // the failure path and the normal path destroy it explicitly.
    CSplash splash;
    splash.CreateModeless(this);
    // A page engine that starts slowly loads the start page during the wait; the navigation
    // below still comes in its place and takes it.
    m_browser.Preload(ProgramFolderOf(ui::GetModuleFileName()) + "welcome.htm");
    // This blocks for the full 1500 ms before any database is opened, so loading time is added to
    // the wait.
    ui::Sleep(kSplashMs);

    AddAboutItem();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    CreateFonts();
    // Must be set before the navigation and the opening of the databases, which build their paths
    // from it. The preload above runs earlier and therefore works out the folder itself.
    g_programDir = ProgramFolderOf(ui::GetModuleFileName());
    // Installed before the navigation below. A link that the page layer takes as a command returns
    // true, which cancels the navigation so that the browser does not try to load it as an
    // address.
    m_browser.onBeforeNavigate = [this](const std::string& url, bool& cancel) {
        cancel = pages::HandlePageLink(*this, *this, url);
    };
    m_browser.Navigate(g_programDir + "welcome.htm");
    m_browser.ShowScrollBar(false);

    // Leaving here means that no query has started and the settings file has not been opened, so a
    // failed start writes no settings. The return value stays true because FailStartup has already
    // asked the dialog to end.
    if (!OpenDatabases()) {
        splash.Destroy();
        FailStartup();
        return true;
    }
    // The search box is told whether English input can be used. The call also has to come before
    // the stamp is built, which checks whether the English files are loaded.
    m_search.m_bEnglishLayout = OpenEnglishFiles();
    // The stamp of the files just read, not of whatever the names point at by now. The
    // English files count too when they were read, since English answers hold their positions.
    std::vector<LoadedDatabase> loaded = {{"hebrew.db", m_pHebrewDb->Identity()},
                                          {"russian.db", m_pRussianDb->Identity()},
                                          {"rusearch.db", m_pRuSearchDb->Identity()}};
    if (m_pEnglishDb && m_pEnSearchDb) {
        loaded.push_back({"english.db", m_pEnglishDb->Identity()});
        loaded.push_back({"ensearch.db", m_pEnSearchDb->Identity()});
    }
    // The stamp and the cache folder are set before the first query starts, so that query already
    // finds them in place.
    m_queryCacheStamp = DatabaseStamp(loaded);
    m_queryCacheFolder = PrepareQueryCache(QueryCacheHome(g_programDir), m_queryCacheStamp);
    StartQuery(QUERY_ALL_FORMS);
    m_search.m_hKeyboardLayout = ui::kLayoutHebrew;
    ui::ActivateKeyboardLayout(ui::kLayoutHebrew);

    // The head text and the font class must name the same font: "ar" here is the "ar" at the start
    // of "ar 15". It is also the text under which the pageFont setting remembers this font.
    m_pageStyle.headText = pages::MakeHeadText("ar 15");
    m_pageStyle.fontClass = "ar";
    m_systemLangId = ui::GetSystemDefaultLangId();
    RebuildMenus(StartLanguageFor(m_systemLangId));
    splash.ShowWindow(false);

    m_query.filterCaption = "ALL FORMS";
    m_query.listCaption = "ALPHABETICAL";
    m_query.filterForm = FILTER_ALL_FORMS;
    m_query.listKind = QUERY_ALL_FORMS;
    RefreshStatusLine(*this, CommandHooks());
    if (m_nUiLanguage != UI_ENGLISH) {
        // A start in the system's language: labels, captions and status line follow it.
        ShowInterfaceLabels();
    }
    // The anchors come before the settings because a remembered zoom runs the Zoom command, which
    // moves the controls by their anchors.
    RegisterAnchors();
    RegisterShortcuts();
    OpenAtDefaultSize();
    splash.Destroy();
    m_settings.Open(ui::SettingsFilePath());
    // Has to stay last. It first records the current values as the start values, against which
    // later changes are compared when the file lacks a key, and then runs the commands for the
    // remembered ones. A start value assigned after it would overwrite a remembered choice.
    ApplySettings();
    return true;
}

void CTarnelDlg::AddAboutItem() {
    ui::Menu* systemMenu = GetSystemMenu();
    if (systemMenu == nullptr) {
        return;
    }
    // The text is loaded before the separator is added, so a missing string leaves the system menu
    // without a stray separator.
    const std::string about = ui::LoadString(IDS_ABOUTBOX);
    if (about.empty()) {
        return;
    }
    systemMenu->AppendSeparator();
    systemMenu->AppendItem(static_cast<int>(IDM_ABOUTBOX), about);
}

void CTarnelDlg::CreateFonts() {
    // The base font is read before the list gets its new one, so all four fonts derive from the
    // template's font. Small is 18 and large is 26, each in a Hebrew and a Russian character set.
    const ui::Font base = m_list.GetFont();
    m_fontHebrewSmall = base.Derive("Arial", ui::kHebrewCharset, 18);
    m_list.SetFont(m_fontHebrewSmall, true);
    m_search.SetFont(m_fontHebrewSmall, true);
    m_fontRussianSmall = base.Derive("Arial", ui::kRussianCharset, 18);
    m_fontRussianLarge = base.Derive("Arial", ui::kRussianCharset, 26);
    m_fontHebrewLarge = base.Derive("Arial", ui::kHebrewCharset, 26);
}

// Stops at the first file that fails. Each path is recorded before its load, so the last one in
// m_databasesTried is the file that failed: if russian.db is damaged, the list holds hebrew.db and
// russian.db, and rusearch.db is never tried.
bool CTarnelDlg::OpenDatabases() {
    m_pHebrewDb.reset();
    m_pRussianDb.reset();
    m_pRuSearchDb.reset();
    m_databasesTried.clear();

    m_databasesTried.push_back(g_programDir + "hebrew.db");
    m_pHebrewDb = std::make_unique<HebrewDb>(m_databasesTried.back());
    if (!m_pHebrewDb->Load()) {
        return false;
    }
    m_databasesTried.push_back(g_programDir + "russian.db");
    m_pRussianDb = std::make_unique<RussianDb>(m_databasesTried.back());
    if (!m_pRussianDb->Load()) {
        return false;
    }
    m_databasesTried.push_back(g_programDir + "rusearch.db");
    m_pRuSearchDb = std::make_unique<RuSearchDb>(m_databasesTried.back());
    return m_pRuSearchDb->Load();
}

// The English files are not needed to start: without them only English input is off.
bool CTarnelDlg::OpenEnglishFiles() {
    m_pEnglishDb = std::make_unique<RussianDb>(g_programDir + "english.db");
    m_pEnSearchDb = std::make_unique<RuSearchDb>(g_programDir + "ensearch.db");
    if (m_pEnglishDb->Load() && m_pEnSearchDb->Load()) {
        return true;
    }
    std::fprintf(stderr,
                 "quilmora: %senglish.db or %sensearch.db is missing or damaged; English "
                 "input is off\n",
                 g_programDir.c_str(), g_programDir.c_str());
    // Both are dropped even if only one failed, so the two pointers are either both set or both
    // null.
    m_pEnglishDb.reset();
    m_pEnSearchDb.reset();
    return false;
}

// No worker has to be stopped here, because the databases are opened before the first query
// starts. The exit code is read by CTarnelApp once DoModal has returned.
void CTarnelDlg::FailStartup() {
    ui::MessageBox(this, kOpenFailure, {}, ui::MessageBoxFlags::Ok);
    ReleaseResources();
    m_nExitCode = -1;
    EndDialog(ui::IDCANCEL);
}

void CTarnelDlg::RegisterAnchors() {
    for (const auto& anchor : kAnchors) {
        m_layout.AddAnchor(this, anchor.id, anchor.flags);
    }
}

// Call only when no worker is running, since it frees the databases that the worker reads. It also
// serves a partly finished start, because resetting an empty pointer does nothing.
void CTarnelDlg::ReleaseResources() {
    m_list.ResetContent();
    m_pHebrewDb.reset();
    m_pRussianDb.reset();
    m_pRuSearchDb.reset();
    m_pEnglishDb.reset();
    m_pEnSearchDb.reset();
    m_fontHebrewSmall = {};
    m_fontRussianSmall = {};
    m_fontHebrewLarge = {};
    m_fontRussianLarge = {};
}

// Does not stop the worker itself; the caller must have done so, as OnClose does. The exit code
// stays 0 on this path.
void CTarnelDlg::CloseRoutine() {
    ReleaseResources();
    EndDialog(ui::IDCANCEL);
}

bool CTarnelDlg::OnClose() {
    // The worker reads the databases that CloseRoutine releases.
    StopWorker(*this);
    CloseRoutine();
    return true;
}

bool CTarnelDlg::PreTranslateMessage(ui::Message& message) {
    if (message.id == ui::MsgId::KeyDown &&
        (message.key == ui::Key::Enter || message.key == ui::Key::Escape)) {
        // Clearing the key keeps the default dialog handling from taking Enter as OK or Escape as
        // Cancel, which could close the main window. The message itself still goes on.
        message.key = ui::Key::None;
    }
    return Dialog::PreTranslateMessage(message);
}

std::intptr_t CTarnelDlg::DefWindowProc(ui::Message& message) {
    return Dialog::DefWindowProc(message);
}

bool CTarnelDlg::OnSysCommand(std::uint32_t command) {
    // The system uses the low four bits of a system command for itself, so they are masked off
    // before comparing. IDM_ABOUTBOX must therefore have those bits at zero, or it could never
    // match.
    if ((command & ~0xFu) == IDM_ABOUTBOX) {
        RunAbout();
        return true;
    }
    return Dialog::OnSysCommand(command);
}

void CTarnelDlg::RunAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

bool CTarnelDlg::OnPaint(ui::DeviceContext& dc) {
    // Only the minimized window is drawn here. The icon is centred, and the added 1 rounds an odd
    // gap up: a client width of 101 with a 32-wide icon gives (101 - 32 + 1) / 2 = 35.
    if (!IsIconic()) {
        return Dialog::OnPaint(dc);
    }
    const ui::Rect client = GetClientRect();
    dc.FillRect(client, ui::GetSysColor(ui::SysColor::ButtonFace));
    const int x = (client.Width() - ui::GetSystemMetrics(ui::Metric::IconWidth) + 1) / 2;
    const int y = (client.Height() - ui::GetSystemMetrics(ui::Metric::IconHeight) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
    return true;
}

bool CTarnelDlg::OnCommand(int commandId) {
    if (commandId == ID_APP_ABOUT) {
        RunAbout();
        return true;
    }
    // The first handler that accepts the command ends the search. Settings are saved only after
    // option and learner commands; while ApplySettings is running commands, SaveSettings returns
    // without writing.
    if (OnOptionCommand(commandId) || OnLearnerCommand(commandId)) {
        SaveSettings();
        return true;
    }
    if (IsQueryCommand(static_cast<unsigned>(commandId))) {
        OnQueryCommand(*this, static_cast<unsigned>(commandId), CommandHooks());
        return true;
    }
    // These ids are reported as handled without doing anything, so the base class does not see
    // them.
    switch (commandId) {
        case ID_SPARE_1:
        case ID_SPARE_2:
        case ID_SPARE_3:
        case IDC_FRAME:
            return true;
        default:
            return Dialog::OnCommand(commandId);
    }
}

bool CTarnelDlg::OnNotify(int controlId, ui::Notify code) {
    if (controlId == IDC_SEARCH) {
        if (code == ui::Notify::Change) {
            OnChangeSearch();
            return true;
        }
        if (code == ui::Notify::SetFocus) {
            OnSetFocusSearch();
            return true;
        }
        // Update notices are swallowed. Other notices from the search box are reported as
        // unhandled and do not reach the base class.
        return code == ui::Notify::Update;
    }
    if (controlId == IDC_LIST && code == ui::Notify::SelChange) {
        ShowSelectedEntry();
        return true;
    }
    return Dialog::OnNotify(controlId, code);
}

bool CTarnelDlg::OnTimer(int timerId) {
    // Each page timer fires once: it is stopped before its action.
    switch (static_cast<unsigned>(timerId)) {
        case TIMER_SHOW_FIRST:
        case TIMER_NO_RESULTS:
        case TIMER_REPLAY_ROW_LINK:
        case TIMER_RESTORE_SCROLL:
            KillTimer(timerId);
            pages::OnPageTimer(*this, *this, static_cast<unsigned>(timerId));
            // Only these two timers mean that a list has finished. OnListShown then searches for
            // text typed while the worker was busy, or refreshes the box's error look. It runs
            // after the page action so that it sees the new selection.
            if (timerId == static_cast<int>(TIMER_SHOW_FIRST) ||
                timerId == static_cast<int>(TIMER_NO_RESULTS)) {
                OnListShown();
            }
            break;
        default:
            break;
    }
    // After its action every timer message goes on to the default handling.
    return false;
}

// WorkerHost and PageHost.

void CTarnelDlg::ShowProgress(bool visible) {
    m_progress.ShowWindow(visible);
}

void CTarnelDlg::SetProgressRange(uint32_t min, uint32_t max) {
    m_progress.SetRange(static_cast<int>(min), static_cast<int>(max));
}

void CTarnelDlg::SetProgressPos(uint32_t pos) {
    m_progress.SetPos(static_cast<int>(pos));
}

void CTarnelDlg::SetDialogTimer(unsigned id, unsigned milliseconds) {
    SetTimer(static_cast<int>(id), milliseconds);
}

// The bytes are converted from the given code page to UTF-8 for the control. If the control does
// not exist, the text is dropped.
void CTarnelDlg::SetStatusText(const std::string& bytes, int codePage) {
    if (ui::Window* status = GetDlgItem(IDC_STATUS)) {
        status->SetWindowText(ui::BytesToUtf8(bytes, codePage));
    }
}

std::string CTarnelDlg::StatusText() const {
    const ui::Window* status = GetDlgItem(IDC_STATUS);
    return status != nullptr ? status->GetWindowText() : std::string();
}

void CTarnelDlg::DisplayPage(const std::string& html) {
    m_browser.DisplayPage(html);
    // The copy is stored before the history records the page, so the two refer to the same page.
    m_lastPageHtml = html;
    RecordShownPage();
}

void CTarnelDlg::NavigateBrowser(const std::string& url) {
    m_browser.Navigate(url);
}

bool CTarnelDlg::RunPageScript(const std::string& script) {
    return m_browser.RunScript(script);
}

std::string CTarnelDlg::StartPageUrl() const {
    return ui::ToUrl(g_programDir + "welcome.htm");
}

void CTarnelDlg::StartQuery(uint32_t kind) {
    // The query:: qualifier is needed, because the plain name would find this member first. The
    // dialog is passed twice, as the program's data and as the host the worker reports to.
    query::StartQuery(*this, *this, kind);
}

void CTarnelDlg::ShowSelectedEntry() {
    pages::ShowSelectedEntry(*this, *this);
}

void CTarnelDlg::FocusSearchBox() {
    m_search.SetFocus();
}

// Painting is done before this returns, not left for the message loop.
void CTarnelDlg::RedrawDialog() {
    Invalidate(true);
    UpdateWindow();
    RedrawWindow(ui::Redraw::Invalidate | ui::Redraw::Erase | ui::Redraw::UpdateNow);
}

void CTarnelDlg::CheckMenuItem(unsigned commandId, bool checked) {
    if (ui::Menu* menu = GetMenu()) {
        menu->CheckMenuItem(static_cast<int>(commandId), checked);
    }
}

void CTarnelDlg::RunCommand(unsigned commandId) {
    SendCommand(static_cast<int>(commandId));
}

// Builds a fresh set for each call. The hooks capture this, so they must not be kept longer than
// the dialog lives.
QueryCommandHooks CTarnelDlg::CommandHooks() {
    QueryCommandHooks hooks;
    hooks.runTablePicker = [this] { RunTablePicker(); };
    hooks.startQuery = [this](uint32_t kind) { StartQuery(kind); };
    hooks.checkMenuItem = [this](unsigned id, bool checked) { CheckMenuItem(id, checked); };
    hooks.setStatusText = [this](const std::string& bytes, int codePage) {
        SetStatusText(bytes, codePage);
    };
    return hooks;
}

}  // namespace quilmora::app
