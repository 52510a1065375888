/*
 * Compares what the dialog shows with the state behind it and describes the first mismatch in a
 * string; an empty string means that all agrees. CheckSettled is the full check: it first makes
 * sure that no work is left, then goes through the list, the status line, the menus, the painted
 * rows and the keyboard layout. The CheckModel passed in holds known exceptions, which these
 * functions both consult and update, so it has to be the same object throughout a program run.
 * CheckList and FindRawToken need no model and are also called on their own.
 */
#include "tests/monkey/MonkeyChecks.h"

#include <array>
#include <cctype>
#include <string_view>

#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "query/QueryCommands.h"
#include "text/CodePage.h"
#include "ui/DeviceContext.h"
#include "ui/Encoding.h"
#include "ui/Menu.h"
#include "ui/Services.h"
#include "ui/UiThread.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::monkey {

using app::CTarnelDlg;
using controls::CMyEdit;
using core::FILTER_ALL_FORMS;
using core::g_bLeftAlignedList;
using core::g_bTablePickerOpen;
using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::ID_ENGLISH_INPUT;
using core::ID_FILTER_ALL_FORMS;
using core::ID_FILTER_INFINITIVE;
using core::ID_FILTER_PAST;
using core::ID_FILTER_PRESENT;
using core::ID_FILTER_ROOT;
using core::ID_FILTER_RUSSIAN_INFINITIVE;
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
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::kItemTableSize;
using core::QUERY_ALL_FORMS;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_INFINITIVES;
using core::QUERY_PAST;
using core::QUERY_PRESENT;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_TABLE_VERBS;
using core::QueryState;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using list::CODListBox;
using query::CaptionCodePage;

namespace {

namespace ui = quilmora::ui;

// A menu item's own caption in the status line, in each interface language.
struct Caption {
    unsigned id;
    // These texts are UTF-8, while the query state keeps captions as bytes in a code page, so
    // those go through CaptionUtf8 before a comparison.
    const char* english;
    const char* russian;
    const char* hebrew;
};

// The Russian infinitive has to stay last, because CheckMenus reads it as kFilterCaptions[5]. Its
// captions equal those of the plain infinitive in each language, so a caption alone cannot tell
// the two apart.
constexpr std::array<Caption, 6> kFilterCaptions = {{
    {ID_FILTER_ALL_FORMS, "ALL FORMS", "ВСЕ ФОРМЫ", "כל הצורות"},
    {ID_FILTER_ROOT, "ROOT", "ПО КОРНЮ", "לפי שורש"},
    {ID_FILTER_INFINITIVE, "INFINITIVE", "ПО ИНФИНИТИВУ", "לפי שם הפועל"},
    {ID_FILTER_PRESENT, "PRESENT", "ПО НАСТ. ВР.", "לפי הווה"},
    {ID_FILTER_PAST, "PAST", "ПО ПРОШ. ВР.", "לפי עבר"},
    {ID_FILTER_RUSSIAN_INFINITIVE, "INFINITIVE", "ПО ИНФИНИТИВУ", "לפי שם הפועל"},
}};
// Should hold every item of the list group: CheckMenus compares a caption only when it finds an
// entry here, so an item left out would pass without a caption check.
constexpr std::array<Caption, 5> kListCaptions = {{
    {ID_VERBS_ALPHABETICAL, "ALPHABETICAL", "АЛФАВИТНЫЙ", "אלפביתי"},
    {ID_TABLES_CURRENT_BINYAN, "CURRENT BINYAN", "ТЕКУЩИЙ БИНЬЯН", "הבניין הנוכחי"},
    {ID_TABLES_BY_NUMBER, "TABLES BY NUMBER", "ПО НОМЕРАМ", "טבלאות לפי מספר"},
    {ID_VERBS_IN_ONE_TABLE, "VERBS IN ONE TABLE", "ГЛАГ. ОДНОЙ ТАБЛ.", "פעלי טבלה אחת"},
    {ID_VERBS_IN_ONE_BINYAN, "ONE BINYAN VERBS", "ГЛАГ. ОДНОГО БИН.", "פעלי בניין אחד"},
}};

// The list kind each list item stands for, and the filter form of each form filter.
constexpr std::array<std::pair<unsigned, uint16_t>, 5> kListKinds = {{
    {ID_VERBS_ALPHABETICAL, QUERY_ALL_FORMS},
    {ID_TABLES_CURRENT_BINYAN, QUERY_BINYAN_TABLES},
    {ID_TABLES_BY_NUMBER, QUERY_ALL_TABLES},
    {ID_VERBS_IN_ONE_TABLE, QUERY_TABLE_VERBS},
    {ID_VERBS_IN_ONE_BINYAN, QUERY_BINYAN_VERBS},
}};
// The Russian infinitive has no entry, so its filterForm is not checked.
constexpr std::array<std::pair<unsigned, uint16_t>, 5> kFilterForms = {{
    {ID_FILTER_ALL_FORMS, FILTER_ALL_FORMS},
    {ID_FILTER_ROOT, 99},
    {ID_FILTER_INFINITIVE, 0},
    {ID_FILTER_PRESENT, 21},
    {ID_FILTER_PAST, 4},
}};
// Holds all six filters, unlike the table of forms above.
constexpr std::array<std::pair<unsigned, uint16_t>, 6> kFilterKinds = {{
    {ID_FILTER_ALL_FORMS, QUERY_ALL_FORMS},
    {ID_FILTER_ROOT, QUERY_ROOTS},
    {ID_FILTER_INFINITIVE, QUERY_INFINITIVES},
    {ID_FILTER_PRESENT, QUERY_PRESENT},
    {ID_FILTER_PAST, QUERY_PAST},
    {ID_FILTER_RUSSIAN_INFINITIVE, QUERY_RUSSIAN_INFINITIVES},
}};

// The four form filters other than 146 and 172, and the five items of the list group. CheckMenus
// wants them enabled in Hebrew input and greyed in any other.
constexpr std::array<unsigned, 9> kHebrewOnly = {145, 141, 147, 148, 149, 150, 59397, 152, 164};

// Returns a pointer into the table, or null when the id is missing. A group result of 0 or -1,
// cast to unsigned, matches no entry and so also ends in null.
template <class Table>
const auto* Find(const Table& table, unsigned id) {
    for (const auto& entry : table) {
        if (entry.first == id) {
            return &entry;
        }
    }
    // The cast gives null the same type as &entry; with a bare nullptr the two returns would
    // deduce different types and not compile.
    return static_cast<const typename Table::value_type*>(nullptr);
}

// Captions are always in the interface language of the moment.
bool CaptionIs(const Caption& c, const std::string& utf8, uint32_t language) {
    // A language that is neither Russian nor Hebrew counts as English.
    return utf8 == (language == UI_RUSSIAN  ? c.russian
                    : language == UI_HEBREW ? c.hebrew
                                            : c.english);
}

// Decodes with the code page of the language passed in, so a caption left over from another
// interface language does not match the expected text.
std::string CaptionUtf8(const std::string& bytes, uint32_t language) {
    return text::ToUtf8(bytes, CaptionCodePage(language));
}

// The one checked item of a group, 0 when none, -1 when several.
template <class Ids>
int CheckedOf(const ui::Menu& bar, const Ids& ids) {
    int checked = 0;
    for (const auto id : ids) {
        if (bar.IsChecked(static_cast<int>(id))) {
            if (checked != 0) {
                // Several marks give -1 at the second one found, whichever items they are.
                return -1;
            }
            checked = static_cast<int>(id);
        }
    }
    return checked;
}

// A missing item reads "?", which equals none of the expected texts, so the caller reports it as a
// wrong caption.
std::string ItemText(const ui::Menu& bar, int id) {
    const ui::MenuItem* item = bar.FindById(id);
    return item != nullptr ? ui::BytesToUtf8(item->text, item->codePage) : std::string("?");
}

// Goes through the marks of each group, then the greying, the zoom text and the direction of the
// bar. Besides checking, it may set russianInfinitiveInHebrew in the model, which loosens the
// filter checks for the rest of the program run.
std::string CheckMenus(CTarnelDlg& dlg, CheckModel& model) {
    const ui::Menu* bar = dlg.GetMenu();
    if (bar == nullptr) {
        return "the dialog has no menu bar";
    }
    const QueryState& q = dlg.m_query;
    const uint32_t lang = dlg.m_nUiLanguage;
    const bool hebrew = InputMode.load() == INPUT_HEBREW;

    const int language = CheckedOf(*bar, std::array{ID_UI_ENGLISH, ID_UI_RUSSIAN, ID_UI_HEBREW});
    // As with captions, any value other than Russian or Hebrew expects the English item.
    const int expectedLanguage = dlg.m_nUiLanguage == UI_RUSSIAN  ? ID_UI_RUSSIAN
                                 : dlg.m_nUiLanguage == UI_HEBREW ? ID_UI_HEBREW
                                                                  : ID_UI_ENGLISH;
    if (language != expectedLanguage) {
        return "Dialog Language marks: checked " + std::to_string(language) + ", interface " +
               std::to_string(dlg.m_nUiLanguage);
    }
    const int input =
        CheckedOf(*bar, std::array{ID_HEBREW_INPUT, ID_RUSSIAN_INPUT, ID_ENGLISH_INPUT});
    if (input != CTarnelDlg::InputCommandOf(InputMode.load())) {
        return "Input Language marks: checked " + std::to_string(input) + ", InputMode " +
               std::to_string(InputMode.load());
    }
    const int translations =
        CheckedOf(*bar, std::array{ID_TRANSLATIONS_RUSSIAN, ID_TRANSLATIONS_ENGLISH});
    if (translations !=
        (dlg.m_pageStyle.englishTranslations ? ID_TRANSLATIONS_ENGLISH : ID_TRANSLATIONS_RUSSIAN)) {
        return "Translations marks: checked " + std::to_string(translations);
    }
    const int font =
        CheckedOf(*bar, std::array{ID_FONT_ARIAL, ID_FONT_TIMES, ID_FONT_DAVID, ID_FONT_MIRIAM});
    // With no font or several fonts checked the expected class is empty, which differs from any
    // real class name.
    const char* fontClass = font == ID_FONT_TIMES    ? "tm"
                            : font == ID_FONT_DAVID  ? "dv"
                            : font == ID_FONT_MIRIAM ? "mr"
                            : font == ID_FONT_ARIAL  ? "ar"
                                                     : "";
    if (dlg.m_pageStyle.fontClass != fontClass) {
        return "Font marks: checked " + std::to_string(font) + ", font class " +
               dlg.m_pageStyle.fontClass;
    }
    const bool alignMark = bar->IsChecked(ID_LEFT_ALIGNED_LIST);
    // The exception works in one direction only: the mark may stay on while the flag is off, once
    // a picker was closed after the last toggle. A mark that is off with the flag on fails in any
    // case.
    if (alignMark != g_bLeftAlignedList.load() &&
        !(alignMark && model.pickerClosedSinceAlignToggle)) {
        return std::string("Left Aligned List mark ") + (alignMark ? "on" : "off") +
               " but the flag " + (g_bLeftAlignedList.load() ? "on" : "off");
    }

    const int listItem = CheckedOf(*bar, std::array{149u, 150u, 59397u, 152u, 164u});
    // Null covers both no mark and several marks, so exactly one list item has to be checked.
    const auto* listKind = Find(kListKinds, static_cast<unsigned>(listItem));
    if (listKind == nullptr) {
        return "list group: checked " + std::to_string(listItem);
    }
    if (q.listKind != listKind->second) {
        return "list item " + std::to_string(listItem) + " checked but listKind " +
               std::to_string(q.listKind);
    }
    // The kind and the caption are separate fields of the query state, so both are compared with
    // the marked item.
    for (const Caption& c : kListCaptions) {
        if (c.id == static_cast<unsigned>(listItem) &&
            !CaptionIs(c, CaptionUtf8(q.listCaption, lang), lang)) {
            return "list item " + std::to_string(listItem) + " checked but list caption " +
                   CaptionUtf8(q.listCaption, lang);
        }
    }

    const int filterItem = CheckedOf(*bar, std::array{146u, 145u, 141u, 147u, 148u, 172u});
    if (filterItem <= 0) {
        return "filter group: checked " + std::to_string(filterItem);
    }
    // Outside Russian input the menus move the mark of 172 to 146 (English input as Hebrew).
    if (InputMode.load() != INPUT_RUSSIAN && filterItem == ID_FILTER_RUSSIAN_INFINITIVE) {
        // Nothing in these checks clears this again, because the caption of 172 can outlast the
        // switch to another input language.
        model.russianInfinitiveInHebrew = true;
    }
    const std::string filterCaption = CaptionUtf8(q.filterCaption, lang);
    const Caption* own = nullptr;
    for (const Caption& c : kFilterCaptions) {
        if (c.id == static_cast<unsigned>(filterItem)) {
            own = &c;
        }
    }
    // The mark went from 172 to 146 while the caption stayed. With an English interface, 146 is
    // then checked and the caption still reads INFINITIVE instead of ALL FORMS.
    const bool moved = filterItem == ID_FILTER_ALL_FORMS && model.russianInfinitiveInHebrew &&
                       CaptionIs(kFilterCaptions[5], filterCaption, lang);
    // Unlike the list group, a marked filter without a caption entry is a failure here.
    if ((own == nullptr || !CaptionIs(*own, filterCaption, lang)) && !moved) {
        return "filter item " + std::to_string(filterItem) + " checked but filter caption " +
               filterCaption;
    }
    // After a move the form and kind may still be those of 172, so comparing them with 146 would
    // give false failures.
    if (!moved) {
        if (const auto* form = Find(kFilterForms, static_cast<unsigned>(filterItem));
            form != nullptr && q.filterForm.load() != form->second) {
            return "filter item " + std::to_string(filterItem) + " checked but filterForm " +
                   std::to_string(q.filterForm.load());
        }
        // Command 149 and the Hebrew input command clear the filter kind.
        const auto* kind = Find(kFilterKinds, static_cast<unsigned>(filterItem));
        if (kind != nullptr && q.filterKind != kind->second && q.filterKind != QUERY_ALL_FORMS) {
            return "filter item " + std::to_string(filterItem) + " checked but filterKind " +
                   std::to_string(q.filterKind);
        }
    }

    for (unsigned id : kHebrewOnly) {
        // Fails both ways: an item greyed in Hebrew input, and one enabled outside it.
        if (bar->IsEnabled(static_cast<int>(id)) != hebrew) {
            return "item " + std::to_string(id) + (hebrew ? " greyed" : " enabled") +
                   " in this input language";
        }
    }
    // 172 is available in Russian input only, 146 in every input language.
    if (bar->IsEnabled(ID_FILTER_RUSSIAN_INFINITIVE) != (InputMode.load() == INPUT_RUSSIAN) ||
        !bar->IsEnabled(ID_FILTER_ALL_FORMS)) {
        return "items 172/146: wrong availability for the input language";
    }
    if (!bar->IsEnabled(ID_GUIDE_ENGLISH) || !bar->IsEnabled(ID_GUIDE_HEBREW) ||
        !bar->IsEnabled(ID_GUIDE_RUSSIAN)) {
        return "guide items: wrong availability";
    }
    if (!bar->IsEnabled(ID_UI_ENGLISH) || !bar->IsEnabled(ID_UI_RUSSIAN) ||
        !bar->IsEnabled(ID_UI_HEBREW)) {
        return "an interface language cannot be chosen";
    }

    const bool russianUi = dlg.m_nUiLanguage == UI_RUSSIAN;
    const std::string zoom = ItemText(*bar, ID_ZOOM);
    // The item names what a click will do, not the present size: a small page offers Zoom In. Only
    // the Russian interface has its own text; the Hebrew one expects the English words.
    const char* zoomWanted = dlg.m_pageStyle.small ? (russianUi ? "Увеличить" : "Zoom In")
                                                   : (russianUi ? "Уменьшить" : "Zoom Out");
    if (zoom != zoomWanted) {
        return "Zoom item reads \"" + zoom + "\"";
    }
    // The first item stands for the whole bar. If it is missing, the direction counts as left to
    // right, which fails only with the Hebrew interface.
    const ui::MenuItem* options = bar->ItemAt(0);
    const bool rtl = options != nullptr && (options->type & ui::MenuType::RightOrder) != 0;
    if (rtl != (dlg.m_nUiLanguage == UI_HEBREW)) {
        return "menu bar direction does not follow the interface language";
    }
    return {};
}

// The rows as the last paint drew them against the list's state: what the person sees.
std::string CheckPaint(CTarnelDlg& dlg, ui::headless::HeadlessBackend& backend) {
    CODListBox& list = dlg.List();
    const bool hebrew = InputMode.load() == INPUT_HEBREW;
    int painted = 0;
    for (const ui::headless::DrawnRow& row : backend.Rows(list)) {
        // A negative index belongs to no row of the list, so it is neither checked nor counted.
        if (row.index < 0) {
            continue;
        }
        ++painted;
        const std::string at = "painted row " + std::to_string(row.index);
        // Comes before the reads below, since a paint older than the present list could name a row
        // that is gone.
        if (row.index >= list.GetCount()) {
            return at + " is not a row of the list";
        }
        if (row.itemData != list.GetItemData(row.index)) {
            return at + " shows another entry than the row holds";
        }
        if (row.selected != (row.index == list.GetCurSel())) {
            return at + (row.selected ? " drawn selected" : " drawn unselected");
        }
        for (const ui::headless::DrawnText& text : row.texts) {
            // A call with CalcRect only measures the text and draws nothing, so its flags say
            // nothing about what is visible.
            if ((text.format & ui::DrawFormat::CalcRect) != 0) {
                continue;
            }
            const bool rtl = (text.format & ui::DrawFormat::RtlReading) != 0;
            const bool right = (text.format & ui::DrawFormat::Right) != 0;
            // Reading order follows Hebrew input alone, alignment also the flag: Hebrew with a
            // left-aligned list is drawn right to left in reading order but not aligned right.
            const bool wantRight = hebrew && !g_bLeftAlignedList.load();
            if (rtl != hebrew || right != wantRight) {
                return at + " drawn with the wrong direction or alignment";
            }
        }
    }
    // Each counted index lies within the list, so a larger total means that some row was painted
    // twice.
    if (painted > list.GetCount()) {
        return "more rows painted than the list holds";
    }
    return {};
}

}  // namespace

// Checks how rows, page, scroll range, top entry and selection fit together. With 100 entries and
// a page of 20, max is 99, the top lies in 0 to 80 and at most 20 rows exist. An empty list must
// have max -1, page 0, top 0, no rows and selection -1.
std::string CheckList(CTarnelDlg& dlg) {
    CODListBox& list = dlg.List();
    const ui::ScrollInfo si = list.GetScrollInfo();
    const uint32_t count = list.EntryCount();
    const int rows = list.GetCount();
    const int selected = list.GetCurSel();
    // A lambda, so the text is put together only when a check fails.
    auto state = [&] {
        return " (count " + std::to_string(count) + ", rows " + std::to_string(rows) + ", page " +
               std::to_string(si.page) + ", top " + std::to_string(si.pos) + ", max " +
               std::to_string(si.max) + ", selected " + std::to_string(selected) + ")";
    };
    // Has to come first, because the loop at the end reads the item table at indexes below count.
    if (count > kItemTableSize) {
        return "entry count above the table" + state();
    }
    // Fewer rows than a page are accepted here; CheckSettled is stricter about that.
    if (rows > si.page || static_cast<uint32_t>(rows) > count) {
        return "more rows than the page or the entries" + state();
    }
    if (si.min != 0 || si.max != static_cast<int>(count) - 1) {
        return "scroll range does not follow the entry count" + state();
    }
    if (si.page > static_cast<int>(count) || si.page < 0) {
        return "page larger than the entries" + state();
    }
    // The last page may start no later than max - page + 1, so 99 - 20 + 1 = 80 shows the entries
    // 80 to 99.
    if (si.pos < 0 || si.pos > std::max(0, si.max - si.page + 1)) {
        return "top entry out of range" + state();
    }
    // -1 means that nothing is selected.
    if (selected < -1 || selected >= rows) {
        return "selection outside the rows" + state();
    }
    const uint32_t* table = list.ItemTable();
    // Each row holds the entry found at top + row in the item table: with top 80, row 5 must equal
    // table[85]. The range test stands before the read in the same condition.
    for (int r = 0; r < rows; ++r) {
        const auto entry = static_cast<uint32_t>(si.pos + r);
        if (entry >= count || list.GetItemData(r) != table[entry]) {
            return "row " + std::to_string(r) + " does not show entry top + row" + state();
        }
    }
    return {};
}

// Meant for a program in which nothing is pending: a search still running would fail the first
// test. The model is changed on the way, so an exception ends as soon as the state is regular
// again.
std::string CheckSettled(CTarnelDlg& dlg, ui::headless::HeadlessBackend& backend,
                         CheckModel& model) {
    // The global flag, the dialog's own flag and the number of live workers must all agree that
    // the search is over.
    if (g_bWorkerBusy.load() || dlg.m_bWorkerRunning.load() || ui::LiveWorkers() != 0) {
        return "the worker is still busy after settling";
    }
    if (g_bTablePickerOpen.load() || g_bThumbTracking.load()) {
        return "picker-open or thumb-tracking flag left set";
    }
    if (dlg.Progress().IsWindowVisible()) {
        return "progress bar left visible";
    }
    // No open dialog at all is accepted; otherwise the main one has to be on top.
    if (!backend.OpenDialogs().empty() && backend.OpenDialogs().back() != &dlg) {
        return "a dialog other than the main one is still open";
    }
    if (std::string list = CheckList(dlg); !list.empty()) {
        return list;
    }
    // A full page of rows ends the exception for a skipped query. Until then an entirely empty
    // list is tolerated, but a partly filled one, say 7 rows on a page of 20, is a failure either
    // way. An empty result passes, with 0 rows and page 0.
    if (dlg.List().GetCount() == dlg.List().GetScrollInfo().page) {
        model.querySkippedByThumb = false;
    } else if (!model.querySkippedByThumb || dlg.List().GetCount() != 0) {
        return "the list does not hold a page of rows after settling";
    }
    const QueryState& q = dlg.m_query;
    const uint32_t lang = dlg.m_nUiLanguage;
    // The list caption appears in Hebrew input only. With an English interface the line reads, for
    // example, "[ROOT] [ALPHABETICAL]" in Hebrew input and "[ROOT]" in another.
    std::string status = "[" + CaptionUtf8(q.filterCaption, lang) + "]";
    if (InputMode.load() == INPUT_HEBREW) {
        status += " [" + CaptionUtf8(q.listCaption, lang) + "]";
    }
    if (dlg.StatusText() != status) {
        return "status line \"" + dlg.StatusText() + "\", query state says \"" + status + "\"";
    }
    if (std::string menus = CheckMenus(dlg, model); !menus.empty()) {
        return menus;
    }
    if (std::string paint = CheckPaint(dlg, backend); !paint.empty()) {
        return paint;
    }
    // Once the layout agrees with InputMode the exception is over, and a later disagreement fails
    // until another unsettled event allows it again.
    const uint32_t wanted = CMyEdit::LayoutOf(InputMode.load());
    if (dlg.SearchBox().m_hKeyboardLayout == wanted) {
        model.layoutMayDisagree = false;
    } else if (!model.layoutMayDisagree) {
        return "the search box's layout does not follow InputMode";
    }
    return {};
}

// Finds the first template placeholder left in the page and returns the whole word, or an empty
// string. It looks at the starts of words only: "p_12" is found, but the same letters inside
// "tp_12" are not.
std::string FindRawToken(const std::string& html) {
    // False past the end of the text, so callers may look ahead freely. The cast is needed because
    // isalnum is undefined for negative char values.
    const auto word = [&](size_t at) {
        return at < html.size() &&
               (std::isalnum(static_cast<unsigned char>(html[at])) != 0 || html[at] == '_');
    };
    const auto digit = [&](size_t at) {
        return at < html.size() && std::isdigit(static_cast<unsigned char>(html[at])) != 0;
    };
    // Keeps html[at + 2] within the text for the tests below. Written as a sum because size() - 2
    // would wrap around for a text shorter than two characters.
    for (size_t at = 0; at + 2 < html.size(); ++at) {
        if (at > 0 && word(at - 1)) {
            continue;
        }
        const std::string_view rest = std::string_view(html).substr(at);
        bool token = false;
        if (rest.starts_with("p_")) {
            // Ordinary names starting with p_ must not count: "p_3" and "p_a3" are tokens, "p_abc"
            // is not. Apart from the digit forms, only three fixed beginnings are taken.
            token = digit(at + 2) || (html[at + 2] == 'a' && digit(at + 3)) ||
                    rest.starts_with("p_font") || rest.starts_with("p_tnum") ||
                    rest.starts_with("p_bin");
        } else if (rest.starts_with("fparam_")) {
            token = true;
        } else if (rest.starts_with("i_")) {
            // Takes exactly one digit from 0 to 7 that ends the word: "i_3" is a token, "i_8",
            // "i_31" and "i_3x" are not.
            token = html[at + 2] >= '0' && html[at + 2] <= '7' && !word(at + 3);
        }
        if (token) {
            // The tests match only the beginning, so the token is extended to the end of its word
            // for the report: "p_font2" is returned whole.
            size_t end = at;
            while (word(end)) {
                ++end;
            }
            return html.substr(at, end - at);
        }
    }
    return {};
}

}  // namespace quilmora::monkey
