// The menu bar in the three interface languages, and the interface-language commands.
#include <array>

#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "pages/PageCommands.h"
#include "query/QueryCommands.h"
#include "resources/MenuResources.h"
#include "ui/Static.h"
#include "ui/Styles.h"

namespace quilmora::app {

using core::ID_APP_ABOUT;
using core::ID_CHECK_UPDATES;
using core::ID_ENGLISH_INPUT;
using core::ID_EXIT;
using core::ID_FILTER_ALL_FORMS;
using core::ID_FILTER_INFINITIVE;
using core::ID_FILTER_PAST;
using core::ID_FILTER_PRESENT;
using core::ID_FILTER_ROOT;
using core::ID_FILTER_RUSSIAN_INFINITIVE;
using core::ID_GUIDE_ENGLISH;
using core::ID_GUIDE_HEBREW;
using core::ID_GUIDE_RUSSIAN;
using core::ID_HEBREW_INPUT;
using core::ID_HISTORY_BACK;
using core::ID_HISTORY_FORWARD;
using core::ID_LEFT_ALIGNED_LIST;
using core::ID_RUSSIAN_INPUT;
using core::ID_SHOW_TRANSCRIPTION;
using core::ID_TABLES_BY_NUMBER;
using core::ID_TABLES_CURRENT_BINYAN;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_TRANSLATIONS_RUSSIAN;
using core::ID_UI_ENGLISH;
using core::ID_UI_HEBREW;
using core::ID_UI_RUSSIAN;
using core::ID_VERBS_ALPHABETICAL;
using core::ID_VERBS_IN_ONE_BINYAN;
using core::ID_VERBS_IN_ONE_TABLE;
using core::ID_ZOOM;
using core::IDB_LIST_LABEL;
using core::IDB_LIST_LABEL_HE;
using core::IDB_LIST_LABEL_RU;
using core::IDB_SEARCH_LABEL;
using core::IDB_SEARCH_LABEL_HE;
using core::IDB_SEARCH_LABEL_RU;
using core::IDC_LIST_LABEL;
using core::IDC_SEARCH_LABEL;
using core::IDC_STATUS;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::TIMER_REPLAY_ROW_LINK;
using core::UI_ENGLISH;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using query::RefreshStatusLine;
using query::RenameCaptions;

namespace res = quilmora::resources;

namespace {

// std::array deduces one element type from its initializers, so the unsigned ids are brought to
// int here to stand beside those that are int already.
constexpr int Item(unsigned commandId) {
    return static_cast<int>(commandId);
}

// The marks RebuildMenus reads before it changes the menu and writes back afterwards. Its local
// marks array runs parallel to this one, index by index, so a new item needs adding only here.
constexpr std::array kRememberedMarks = {ID_LEFT_ALIGNED_LIST,
                                         ID_HEBREW_INPUT,
                                         ID_RUSSIAN_INPUT,
                                         ID_ENGLISH_INPUT,
                                         ID_TRANSLATIONS_RUSSIAN,
                                         ID_TRANSLATIONS_ENGLISH,
                                         Item(ID_FILTER_ALL_FORMS),
                                         Item(ID_FILTER_ROOT),
                                         Item(ID_FILTER_INFINITIVE),
                                         Item(ID_FILTER_PRESENT),
                                         Item(ID_FILTER_PAST),
                                         Item(ID_FILTER_RUSSIAN_INFINITIVE),
                                         Item(ID_VERBS_ALPHABETICAL),
                                         Item(ID_TABLES_CURRENT_BINYAN),
                                         Item(ID_TABLES_BY_NUMBER),
                                         Item(ID_VERBS_IN_ONE_TABLE),
                                         Item(ID_VERBS_IN_ONE_BINYAN)};
constexpr int ID_FILTER_ALL_FORMS_ITEM = Item(ID_FILTER_ALL_FORMS);
constexpr int ID_FILTER_RUSSIAN_INFINITIVE_ITEM = Item(ID_FILTER_RUSSIAN_INFINITIVE);
// Items that only make sense for Hebrew input: four filters and the whole list group.
constexpr std::array kHebrewOnlyItems = {
    Item(ID_FILTER_ROOT),      Item(ID_FILTER_INFINITIVE),  Item(ID_FILTER_PRESENT),
    Item(ID_FILTER_PAST),      Item(ID_VERBS_ALPHABETICAL), Item(ID_TABLES_CURRENT_BINYAN),
    Item(ID_TABLES_BY_NUMBER), Item(ID_VERBS_IN_ONE_TABLE), Item(ID_VERBS_IN_ONE_BINYAN)};

// The menu holding the item at `path` and the item's position in it.
ui::Menu* ParentOf(ui::Menu& bar, const std::array<int, 3>& path, int& position) {
    // A path gives positions from the bar downwards and ends at its first negative number or after
    // three steps. {2, 4, -1} has depth 2: the loop enters submenu 2 and the position is 4. {1,
    // -1, -1} has depth 1: no submenu is entered and the bar itself is the parent. An empty path,
    // or a step where GetSubMenu finds nothing, gives nullptr.
    ui::Menu* menu = &bar;
    size_t depth = 0;
    while (depth < path.size() && path[depth] >= 0) {
        ++depth;
    }
    if (depth == 0) {
        return nullptr;
    }
    for (size_t i = 0; i + 1 < depth && menu != nullptr; ++i) {
        menu = menu->GetSubMenu(path[i]);
    }
    position = path[depth - 1];
    return menu;
}

}  // namespace

// Puts the whole menu bar into the given language and brings marks and greying in line with the
// dialog's state. It reads InputMode, m_pageStyle.small, m_bShowTranscription and m_history, so a
// caller that changes one of these must do so before the call. The language is stored first and is
// kept even when there is no menu bar.
void CTarnelDlg::RebuildMenus(uint32_t language) {
    m_nUiLanguage = language;
    ui::Menu* bar = GetMenu();
    if (bar == nullptr) {
        return;
    }
    if (language < UI_ENGLISH || language > UI_HEBREW) {
        DrawMenuBar();
        return;
    }

    // Taken before any text or type is touched, so that what is written back below is the
    // learner's choice as it stood on entry.
    std::array<bool, kRememberedMarks.size()> marks{};
    for (size_t i = 0; i < kRememberedMarks.size(); ++i) {
        marks[i] = bar->IsChecked(kRememberedMarks[i]);
    }

    for (const res::MenuText& text : res::MenuTexts()) {
        const res::MenuBytes bytes = res::MenuTextFor(text, language);
        // Items with a command id are found by it wherever they stand; the rest are reached by
        // their position, which makes their paths depend on the order of the menu template.
        if (text.byCommand) {
            bar->SetItemTextById(static_cast<int>(text.id), bytes.bytes, bytes.codePage);
            continue;
        }
        int position = 0;
        if (ui::Menu* parent = ParentOf(*bar, text.path, position)) {
            parent->SetItemText(position, bytes.bytes, bytes.codePage);
        }
    }
    // The Zoom item names what a click will do, not the present state: on the small page it offers
    // zooming in. OnZoom therefore flips m_pageStyle.small before it calls here.
    const res::MenuBytes zoom =
        res::MenuTextFor(m_pageStyle.small ? res::ZoomInText() : res::ZoomOutText(), language);
    bar->SetItemTextById(ID_ZOOM, zoom.bytes, zoom.codePage);

    // Only the first item of the bar carries the right-to-left type; any other language sets it
    // back to a plain string, which undoes an earlier switch to Hebrew.
    bar->SetItemType(0, language == UI_HEBREW
                            ? ui::MenuType::RightOrder | ui::MenuType::RightJustify
                            : ui::MenuType::String);

    const bool hebrewInput = InputMode.load() == INPUT_HEBREW;
    const bool russianInput = InputMode.load() == INPUT_RUSSIAN;
    for (size_t i = 0; i < kRememberedMarks.size(); ++i) {
        bar->CheckMenuItem(kRememberedMarks[i], marks[i]);
    }
    // The Russian infinitive filter has no meaning in the other input modes. If its mark was just
    // restored after leaving Russian input, the mark moves to All Forms. This has to follow the
    // loop above, which would otherwise bring the old mark back.
    if (!russianInput && bar->IsChecked(ID_FILTER_RUSSIAN_INFINITIVE_ITEM)) {
        bar->CheckMenuItem(ID_FILTER_RUSSIAN_INFINITIVE_ITEM, false);
        bar->CheckMenuItem(ID_FILTER_ALL_FORMS_ITEM, true);
    }
    bar->CheckMenuItem(ID_SHOW_TRANSCRIPTION, m_bShowTranscription);
    bar->CheckMenuItem(ID_UI_ENGLISH, language == UI_ENGLISH);
    bar->CheckMenuItem(ID_UI_RUSSIAN, language == UI_RUSSIAN);
    bar->CheckMenuItem(ID_UI_HEBREW, language == UI_HEBREW);
    // These commands act once and hold no state, so they carry no mark.
    for (int id : {ID_ZOOM, ID_EXIT, ID_GUIDE_ENGLISH, ID_GUIDE_RUSSIAN, ID_GUIDE_HEBREW,
                   ID_CHECK_UPDATES, ID_APP_ABOUT}) {
        bar->CheckMenuItem(id, false);
    }

    // Every interface language can be chosen whatever the system's: on a desktop the
    // learner's own language is often not the system's.
    for (int id : {ID_UI_ENGLISH, ID_UI_RUSSIAN, ID_UI_HEBREW}) {
        bar->EnableMenuItem(id, true);
    }
    // Greying follows the input mode, not the interface language: with a Hebrew interface and
    // Russian input these nine items are grey.
    for (int id : kHebrewOnlyItems) {
        bar->EnableMenuItem(id, hebrewInput);
    }
    bar->EnableMenuItem(ID_FILTER_RUSSIAN_INFINITIVE_ITEM, russianInput);
    bar->EnableMenuItem(ID_HISTORY_BACK, m_history.CanGoBack());
    bar->EnableMenuItem(ID_HISTORY_FORWARD, m_history.CanGoForward());
    // All Forms stays available in each input mode, as it is the filter the mark falls back to
    // above.
    bar->EnableMenuItem(ID_FILTER_ALL_FORMS_ITEM, true);
    for (int id :
         {ID_GUIDE_ENGLISH, ID_GUIDE_RUSSIAN, ID_GUIDE_HEBREW, ID_CHECK_UPDATES, ID_APP_ABOUT}) {
        bar->EnableMenuItem(id, true);
    }
    DrawMenuBar();
}

// Any command other than the Russian and Hebrew ones counts as English. RebuildMenus comes first
// because it stores m_nUiLanguage, which ShowInterfaceLabels then reads.
void CTarnelDlg::OnUiLanguage(int commandId) {
    const uint32_t language = commandId == ID_UI_RUSSIAN  ? UI_RUSSIAN
                              : commandId == ID_UI_HEBREW ? UI_HEBREW
                                                          : UI_ENGLISH;
    RebuildMenus(language);
    for (int id : {ID_UI_ENGLISH, ID_UI_RUSSIAN, ID_UI_HEBREW}) {
        CheckMenuItem(static_cast<unsigned>(id), id == commandId);
    }
    ShowInterfaceLabels();
    pages::RebuildShownPage(*this, *this);
    // The rebuilt page starts without its chosen row; the timer brings the choice back once the
    // page has been made again.
    SetTimer(static_cast<int>(TIMER_REPLAY_ROW_LINK), 5);
}

// Shows the two field labels, the captions and the status line in m_nUiLanguage, which must be set
// by then.
void CTarnelDlg::ShowInterfaceLabels() {
    const bool russian = m_nUiLanguage == UI_RUSSIAN;
    const bool hebrew = m_nUiLanguage == UI_HEBREW;
    const struct {
        int control;
        int english;
        int russianBitmap;
        int hebrewBitmap;
    } labels[] = {
        {IDC_SEARCH_LABEL, IDB_SEARCH_LABEL, IDB_SEARCH_LABEL_RU, IDB_SEARCH_LABEL_HE},
        {IDC_LIST_LABEL, IDB_LIST_LABEL, IDB_LIST_LABEL_RU, IDB_LIST_LABEL_HE},
    };
    for (const auto& label : labels) {
        // The labels are pictures, so a language change swaps bitmaps. A control that is missing
        // or is not a ui::Static gives a null pointer and is passed over.
        if (auto* picture = dynamic_cast<ui::Static*>(GetDlgItem(label.control))) {
            picture->SetBitmap(russian  ? label.russianBitmap
                               : hebrew ? label.hebrewBitmap
                                        : label.english);
        }
    }
    // The captions of the moment in the new language; Hebrew reads from the right.
    RenameCaptions(*this);
    if (ui::Window* status = GetDlgItem(IDC_STATUS)) {
        const uint32_t rtl = ui::ExStyle::RtlReading | ui::ExStyle::Right;
        // The first argument is the style to remove, the second the style to add: Hebrew adds both
        // right-to-left bits, another language removes both, and repeating either changes nothing.
        status->ModifyStyleEx(hebrew ? 0 : rtl, hebrew ? rtl : 0);
    }
    RefreshStatusLine(*this, CommandHooks());
}

}  // namespace quilmora::app
