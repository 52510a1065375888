// The option commands: input language, page fonts, translation language, list alignment,
// Zoom, Exit, the user's guides and the update page; and the table picker that command 152
// opens.
#include <algorithm>

#include "app/TarnelDlg.h"
#include "controls/TabList.h"
#include "core/Globals.h"
#include "pages/PageCommands.h"
#include "pages/VerbPageTexts.h"
#include "query/QueryCommands.h"
#include "query/SearchWorker.h"
#include "ui/Services.h"

namespace quilmora::app {

using controls::AnchorLayout;
using controls::CMyEdit;
using controls::CTabList;
using core::g_bLeftAlignedList;
using core::g_bWorkerBusy;
using core::g_programDir;
using core::ID_CHECK_UPDATES;
using core::ID_ENGLISH_INPUT;
using core::ID_EXIT;
using core::ID_FILTER_ALL_FORMS;
using core::ID_FONT_ARIAL;
using core::ID_FONT_DAVID;
using core::ID_FONT_MIRIAM;
using core::ID_FONT_TIMES;
using core::ID_GUIDE_ENGLISH;
using core::ID_GUIDE_HEBREW;
using core::ID_GUIDE_RUSSIAN;
using core::ID_HEBREW_INPUT;
using core::ID_LEFT_ALIGNED_LIST;
using core::ID_RUSSIAN_INPUT;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_TRANSLATIONS_RUSSIAN;
using core::ID_UI_ENGLISH;
using core::ID_UI_HEBREW;
using core::ID_UI_RUSSIAN;
using core::ID_ZOOM;
using core::INPUT_ENGLISH;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::QUERY_ALL_FORMS;
using core::TIMER_REPLAY_ROW_LINK;
using query::StartQuery;
using query::StopWorker;
using query::WaitForWorker;

#ifndef QUILMORA_UPDATE_SERVER
#error "QUILMORA_UPDATE_SERVER is a build setting (CMake cache variable)"
#endif

namespace {
// The delay in milliseconds before the chosen row is replayed on a page that has just been made
// again.
constexpr unsigned kReplayRowLinkMs = 5;
constexpr const char* kEnglishUnavailable =
    "English search is not available: the files english.db and ensearch.db are missing or "
    "damaged in the program folder.";
// How much taller than the template the window opens: the conjugation table ends about 30
// pixels below the template's page area in the page fonts, and about 65 below the zoomed
// one; and what the window manager's frame takes beyond the window's own rectangle.
constexpr int kDefaultExtraHeight = 100;
constexpr int kFrameAllowance = 40;
constexpr const char* kGuideFailure =
    "No program on this computer could open the user's guide (index.htm).";
constexpr const char* kUpdatePageFailure =
    "No program on this computer could open the update page (" QUILMORA_UPDATE_SERVER "/new.php).";
constexpr const char* kEnglishGuideFailure =
    "No program on this computer could open the user's guide (index-en.htm).";
constexpr const char* kHebrewGuideFailure =
    "No program on this computer could open the user's guide (index-he.htm).";

// Gives the short class name that the page's head text uses for a font. Arial has no case of its
// own: it shares "ar" with any id not listed.
const char* FontClassOf(int commandId) {
    switch (commandId) {
        case ID_FONT_TIMES:
            return "tm";
        case ID_FONT_DAVID:
            return "dv";
        case ID_FONT_MIRIAM:
            return "mr";
        default:
            return "ar";
    }
}
}  // namespace

// Answers true when the command is one of the options, even if its handler then declined to act,
// and false to leave the id to the caller. Cases that share a body pass on the id or a comparison
// with it, so the handler can tell them apart.
bool CTarnelDlg::OnOptionCommand(int commandId) {
    switch (commandId) {
        case ID_HEBREW_INPUT:
            OnInputLanguage(INPUT_HEBREW);
            return true;
        case ID_RUSSIAN_INPUT:
            OnInputLanguage(INPUT_RUSSIAN);
            return true;
        case ID_ENGLISH_INPUT:
            OnInputLanguage(INPUT_ENGLISH);
            return true;
        case ID_TRANSLATIONS_RUSSIAN:
        case ID_TRANSLATIONS_ENGLISH:
            OnTranslations(commandId == ID_TRANSLATIONS_ENGLISH);
            return true;
        case ID_FONT_ARIAL:
        case ID_FONT_TIMES:
        case ID_FONT_DAVID:
        case ID_FONT_MIRIAM:
            OnPageFont(commandId);
            return true;
        case ID_LEFT_ALIGNED_LIST:
            OnLeftAlignedList();
            return true;
        case ID_ZOOM:
            OnZoom();
            return true;
        case ID_EXIT:
            OnExit();
            return true;
        case ID_UI_ENGLISH:
        case ID_UI_RUSSIAN:
        case ID_UI_HEBREW:
            OnUiLanguage(commandId);
            return true;
        case ID_GUIDE_RUSSIAN:
            OpenWithShell("index.htm", kGuideFailure);
            return true;
        case ID_GUIDE_ENGLISH:
            OpenWithShell("index-en.htm", kEnglishGuideFailure);
            return true;
        case ID_GUIDE_HEBREW:
            OpenWithShell("index-he.htm", kHebrewGuideFailure);
            return true;
        case ID_CHECK_UPDATES:
            OpenWithShell(QUILMORA_UPDATE_SERVER "/new.php", kUpdatePageFailure);
            return true;
        default:
            return false;
    }
}

// The reverse of the three input cases in OnOptionCommand. OnZoom uses it to run the command of
// the mode already in force; a mode that is neither Russian nor English answers with the Hebrew
// command.
int CTarnelDlg::InputCommandOf(uint16_t mode) {
    switch (mode) {
        case INPUT_RUSSIAN:
            return ID_RUSSIAN_INPUT;
        case INPUT_ENGLISH:
            return ID_ENGLISH_INPUT;
        default:
            return ID_HEBREW_INPUT;
    }
}

// Serves both the guides, named relative to g_programDir, and the update page's web address.
// Callers get no result back, so a failure has to be told to the user here.
void CTarnelDlg::OpenWithShell(const std::string& file, const char* failure) {
    // A request nothing could open must not look like one that worked.
    if (!ui::ShellExecute(this, "open", file, {}, g_programDir, true)) {
        ui::MessageBox(this, failure, {},
                       ui::MessageBoxFlags::Ok | ui::MessageBoxFlags::IconWarning);
    }
}

// Chooses by script and zoom. English input passes false and so shares the Russian fonts.
const ui::Font& CTarnelDlg::ListFontFor(bool hebrew) const {
    if (hebrew) {
        return m_pageStyle.small ? m_fontHebrewSmall : m_fontHebrewLarge;
    }
    return m_pageStyle.small ? m_fontRussianSmall : m_fontRussianLarge;
}

// Switches the search box, the list and the menus to another input language and starts again with
// an empty search. Choosing the mode already in force does the same work, and OnZoom relies on
// that to bring in the fonts of the new size. While the worker is busy nothing happens, as the
// list and the mode would change under a running query.
void CTarnelDlg::OnInputLanguage(uint16_t mode) {
    if (g_bWorkerBusy) {
        return;
    }
    // Refused before anything is changed, so the old mode, its mark and its list all stay as they
    // were.
    if (mode == INPUT_ENGLISH && !EnglishAvailable()) {
        ui::MessageBox(this, kEnglishUnavailable, "Information",
                       ui::MessageBoxFlags::Ok | ui::MessageBoxFlags::IconInformation);
        return;
    }
    const bool hebrew = mode == INPUT_HEBREW;
    m_search.m_hKeyboardLayout = CMyEdit::LayoutOf(mode);
    CheckMenuItem(ID_HEBREW_INPUT, hebrew);
    CheckMenuItem(ID_RUSSIAN_INPUT, mode == INPUT_RUSSIAN);
    CheckMenuItem(ID_ENGLISH_INPUT, mode == INPUT_ENGLISH);
    // The old rows go before InputMode changes: an entry number is looked up in the database of
    // the current mode, so a row left over would point at the wrong record.
    m_list.ResetContent();
    InputMode = mode;
    const ui::Font& font = ListFontFor(hebrew);
    m_list.SetFont(font, true);
    m_list.SetFocus();
    m_search.SetText("");
    m_search.SetFont(font, true);
    if (hebrew) {
        m_query.filterKind = QUERY_ALL_FORMS;
    }
    // Runs only once the mode, the fonts and the empty box are in place. RebuildMenus follows it
    // because it greys items by the new InputMode and may move the filter mark.
    RunCommand(ID_FILTER_ALL_FORMS);
    RebuildMenus(m_nUiLanguage);
}

void CTarnelDlg::OnPageFont(int commandId) {
    for (int id : {ID_FONT_ARIAL, ID_FONT_TIMES, ID_FONT_DAVID, ID_FONT_MIRIAM}) {
        CheckMenuItem(static_cast<unsigned>(id), id == commandId);
    }
    const std::string fontClass = FontClassOf(commandId);
    // The page's class holds font and size together: David on the small page gives "dv small".
    // fontClass keeps the font part alone.
    const std::string classText = fontClass + (m_pageStyle.small ? " small" : " big");
    m_pageStyle.headText = pages::MakeHeadText(classText);
    m_pageStyle.fontClass = fontClass;
    pages::RebuildShownPage(*this, *this);
    SetTimer(static_cast<int>(TIMER_REPLAY_ROW_LINK), kReplayRowLinkMs);
}

// English input needs both databases, the verbs and the search list; with either one absent it
// counts as unavailable.
bool CTarnelDlg::EnglishAvailable() const {
    return m_pEnglishDb != nullptr && m_pEnSearchDb != nullptr;
}

// The two marks work as a pair, so one is set as the other is cleared. The translations are part
// of the page, which is why it has to be made again.
void CTarnelDlg::OnTranslations(bool english) {
    CheckMenuItem(ID_TRANSLATIONS_RUSSIAN, !english);
    CheckMenuItem(ID_TRANSLATIONS_ENGLISH, english);
    m_pageStyle.englishTranslations = english;
    pages::RebuildShownPage(*this, *this);
    SetTimer(static_cast<int>(TIMER_REPLAY_ROW_LINK), kReplayRowLinkMs);
}

void CTarnelDlg::OnLeftAlignedList() {
    ui::Menu* menu = GetMenu();
    // The menu mark is the state being toggled: the new value is the opposite of the mark, or
    // false when there is no menu. The global is a copy of it, and the list is repainted at once
    // to show it, its rows unchanged.
    const bool marked = menu != nullptr && !menu->IsChecked(ID_LEFT_ALIGNED_LIST);
    CheckMenuItem(ID_LEFT_ALIGNED_LIST, marked);
    g_bLeftAlignedList = marked;
    m_list.RedrawWindow(ui::Redraw::Invalidate | ui::Redraw::Erase | ui::Redraw::UpdateNow);
}

// Moves the window one step between the small and the large page. The least size moves by the same
// step, so zooming in and out again returns it to where it began. Redrawing is off throughout,
// which keeps the steps in between from showing.
void CTarnelDlg::OnZoom() {
    SetRedraw(false);
    const ui::Size least = GetMinimumSize();
    if (m_pageStyle.small) {
        m_layout.Grow();
        m_pageStyle.small = false;
        SetMinimumSize(
            {least.width + AnchorLayout::kStepWidth, least.height + AnchorLayout::kStepHeight});
    } else {
        m_layout.Shrink();
        m_pageStyle.small = true;
        SetMinimumSize(
            {least.width - AnchorLayout::kStepWidth, least.height - AnchorLayout::kStepHeight});
    }
    // Follows the change of m_pageStyle.small, since ListFontFor picks the font size by it.
    // Running the input command again also empties the search box and the list.
    RunCommand(static_cast<unsigned>(InputCommandOf(InputMode.load())));
    RebuildMenus(m_nUiLanguage);
    SetRedraw(true);
}

// The layout works in differences, so the new size is compared with the window's present one: from
// 640 by 480 to 700 by 470 gives a step of 60 and -10. This needs GetWindowRect to still answer
// the old size at the time of the call.
bool CTarnelDlg::OnResize(ui::Size size) {
    const ui::Rect r = GetWindowRect();
    if (size.width == r.Width() && size.height == r.Height()) {
        return true;
    }
    SetRedraw(false);
    m_layout.ApplyStep(size.width - r.Width(), size.height - r.Height());
    // After the layout step, because the rows are fitted to the height the list has now.
    m_list.FitRowsToHeight();
    SetRedraw(true);
    return true;
}

// Has to run while the window still has the template's size, since that size is taken as the
// minimum before any growth.
void CTarnelDlg::OpenAtDefaultSize() {
    const ui::Rect r = GetWindowRect();
    // The template's size is the least the layout allows; zoomed, one zoom step more.
    SetMinimumSize(ui::Size{r.Width(), r.Height()});
    // Without a known work area (the headless desktop) the window keeps the template's size.
    const int workArea = ui::GetSystemMetrics(ui::Metric::WorkAreaHeight);
    // With a template 600 high, a work area of 768 leaves 128, which is cut to 100; one of 700
    // leaves 60, used in full; one of 620 leaves -20, which becomes 0, and the window stays as it
    // is.
    const int room = workArea > 0 ? workArea - kFrameAllowance - r.Height() : 0;
    const int grow = std::clamp(room, 0, kDefaultExtraHeight);
    if (grow > 0) {
        m_layout.ApplyStep(0, grow);
        m_list.FitRowsToHeight();
    }
}

void CTarnelDlg::OnExit() {
    // Nothing the worker uses goes away here, but the windows it reaches do once the
    // dialog ends: let it stop first.
    StopWorker(*this);
    EndDialog(ui::IDCANCEL);
}

// The picker lives on the stack for as long as DoModal runs. Its callbacks are set before that
// call, and they capture the main dialog, which outlives the picker.
void CTarnelDlg::RunTablePicker() {
    CTabList picker(*this, m_fontHebrewSmall, m_list, this);
    picker.onStartQuery = [this](uint32_t kind) { StartQuery(kind); };
    // The picker's list raises what the main list raises.
    picker.m_list.onShowSelectedEntry = [this] { ShowSelectedEntry(); };
    picker.m_list.onLayoutSwitch = [this] { m_search.StartLayoutCheck(); };
    picker.DoModal();
}

}  // namespace quilmora::app
