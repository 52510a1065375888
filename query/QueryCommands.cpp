/*
 * Turns menu command ids into changes of the query state in ProgramData, query starts through the
 * caller's hooks, and a status line. A command passes OnQueryCommand's group check and busy check,
 * moves the check mark within its group, updates the list or filter side of the state while
 * starting a query or the table picker, and ends with a refreshed status line. The captions live
 * in the state as text already encoded for the interface language, so RenameCaptions has to
 * recognise that text and replace it after a language change. Each hook may be empty, and its step
 * is then skipped while the state still changes.
 */
#include "query/QueryCommands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/Globals.h"
#include "db/Forms.h"
#include "text/CodePage.h"

namespace quilmora::query {

using core::FILTER_ALL_FORMS;
using core::g_bWorkerBusy;
using core::ID_FILTER_ALL_FORMS;
using core::ID_FILTER_INFINITIVE;
using core::ID_FILTER_PAST;
using core::ID_FILTER_PRESENT;
using core::ID_FILTER_ROOT;
using core::ID_FILTER_RUSSIAN_INFINITIVE;
using core::ID_TABLES_BY_NUMBER;
using core::ID_TABLES_CURRENT_BINYAN;
using core::ID_VERBS_ALPHABETICAL;
using core::ID_VERBS_IN_ONE_BINYAN;
using core::ID_VERBS_IN_ONE_TABLE;
using core::INPUT_ENGLISH;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::ProgramData;
using core::QUERY_ALL_FORMS;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_ENGLISH_WORDS;
using core::QUERY_INFINITIVES;
using core::QUERY_PAST;
using core::QUERY_PRESENT;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_RUSSIAN_WORDS;
using core::QUERY_TABLE_VERBS;
using core::QueryState;
using core::UI_ENGLISH;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using db::kInfinitiveForm;
using db::kPast3msForm;
using db::kPresentMsForm;
using db::kRootForm;

namespace {

constexpr std::array<unsigned, 5> kListGroup = {ID_VERBS_ALPHABETICAL, ID_TABLES_CURRENT_BINYAN,
                                                ID_TABLES_BY_NUMBER, ID_VERBS_IN_ONE_TABLE,
                                                ID_VERBS_IN_ONE_BINYAN};
// An id missing here is refused by IsQueryCommand before OnQueryCommand's switch sees it, so a new
// filter belongs in this group as well as in kFormFilters or a case of its own.
constexpr std::array<unsigned, 6> kFilterGroup = {
    ID_FILTER_ALL_FORMS, ID_FILTER_ROOT, ID_FILTER_INFINITIVE,
    ID_FILTER_PRESENT,   ID_FILTER_PAST, ID_FILTER_RUSSIAN_INFINITIVE};

constexpr size_t kMaxCaptionBytes = 64;

struct CaptionText {
    // Must stay plain ASCII: QueryCaptionText returns it without conversion, and CaptionCodePage
    // pairs it with the Russian code page.
    const char* english;
    const char* russianUtf8;
    const char* hebrewUtf8;
};

// In QueryCaption order.
constexpr std::array<CaptionText, 10> kCaptions = {{
    {"ALL FORMS", "ВСЕ ФОРМЫ", "כל הצורות"},
    {"ROOT", "ПО КОРНЮ", "לפי שורש"},
    {"INFINITIVE", "ПО ИНФИНИТИВУ", "לפי שם הפועל"},
    {"PRESENT", "ПО НАСТ. ВР.", "לפי הווה"},
    {"PAST", "ПО ПРОШ. ВР.", "לפי עבר"},
    {"ALPHABETICAL", "АЛФАВИТНЫЙ", "אלפביתי"},
    {"CURRENT BINYAN", "ТЕКУЩИЙ БИНЬЯН", "הבניין הנוכחי"},
    {"TABLES BY NUMBER", "ПО НОМЕРАМ", "טבלאות לפי מספר"},
    {"VERBS IN ONE TABLE", "ГЛАГ. ОДНОЙ ТАБЛ.", "פעלי טבלה אחת"},
    {"ONE BINYAN VERBS", "ГЛАГ. ОДНОГО БИН.", "פעלי בניין אחד"},
}};

// The caption that `text` is in any interface language, if it is one.
std::optional<QueryCaption> CaptionOf(const std::string& text) {
    // The stored text holds encoded bytes, so each candidate is encoded by QueryCaptionText before
    // the comparison; the UTF-8 literals would not match for Russian or Hebrew.
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        const auto caption = static_cast<QueryCaption>(i);
        for (uint32_t language : {UI_ENGLISH, UI_RUSSIAN, UI_HEBREW}) {
            if (QueryCaptionText(caption, language) == text) {
                return caption;
            }
        }
    }
    return std::nullopt;
}

// Visits the whole group, so the old mark is cleared without remembering which id had it. `chosen`
// has to be in `group`, or no entry stays checked.
void MoveCheckMark(const QueryCommandHooks& hooks, std::span<const unsigned> group,
                   unsigned chosen) {
    if (!hooks.checkMenuItem) {
        return;
    }
    for (unsigned id : group) {
        hooks.checkMenuItem(id, id == chosen);
    }
}

// A filter command that selects one form: 145, 141, 147, 148.
struct FormFilter {
    unsigned id;
    uint16_t form;
    // The query kind started when the list is QUERY_ALL_FORMS; with another list kind that kind
    // runs instead, under `form`.
    uint16_t ownKind;
    QueryCaption caption;
};
constexpr std::array<FormFilter, 4> kFormFilters = {{
    {ID_FILTER_ROOT, kRootForm, QUERY_ROOTS, QueryCaption::Root},
    {ID_FILTER_INFINITIVE, kInfinitiveForm, QUERY_INFINITIVES, QueryCaption::Infinitive},
    {ID_FILTER_PRESENT, kPresentMsForm, QUERY_PRESENT, QueryCaption::Present},
    {ID_FILTER_PAST, kPast3msForm, QUERY_PAST, QueryCaption::Past},
}};

}  // namespace

// Any language value other than Russian or Hebrew gives English. The caption indexes kCaptions
// unchecked, so a new QueryCaption needs its row at the same position.
std::string QueryCaptionText(QueryCaption caption, uint32_t uiLanguage) {
    const CaptionText& text = kCaptions[static_cast<size_t>(caption)];
    if (uiLanguage == UI_RUSSIAN) {
        return text::FromUtf8Lossy(text.russianUtf8, text::kRussianCodePage, kMaxCaptionBytes);
    }
    if (uiLanguage == UI_HEBREW) {
        return text::FromUtf8Lossy(text.hebrewUtf8, text::kHebrewCodePage, kMaxCaptionBytes);
    }
    return text.english;
}

int CaptionCodePage(uint32_t uiLanguage) {
    return uiLanguage == UI_HEBREW ? text::kHebrewCodePage : text::kRussianCodePage;
}

// Call it after m_nUiLanguage has changed, since that is the language written. A text that is no
// known caption, such as an empty one, is left alone.
void RenameCaptions(ProgramData& data) {
    QueryState& q = data.m_query;
    for (std::string* text : {&q.filterCaption, &q.listCaption}) {
        if (const std::optional<QueryCaption> caption = CaptionOf(*text)) {
            *text = QueryCaptionText(*caption, data.m_nUiLanguage);
        }
    }
}

bool IsQueryCommand(unsigned commandId) {
    for (unsigned id : kListGroup) {
        if (id == commandId) {
            return true;
        }
    }
    for (unsigned id : kFilterGroup) {
        if (id == commandId) {
            return true;
        }
    }
    return false;
}

// For example "[ROOT] [ALPHABETICAL]" with Hebrew input and "[ROOT]" with another input mode. The
// bytes are in the code page the captions were stored in.
std::string StatusLineText(const ProgramData& data) {
    const QueryState& q = data.m_query;
    std::string text = "[" + q.filterCaption + "]";
    if (InputMode.load() == INPUT_HEBREW) {
        text += " [" + q.listCaption + "]";
    }
    return text;
}

void RefreshStatusLine(const ProgramData& data, const QueryCommandHooks& hooks) {
    if (hooks.setStatusText) {
        hooks.setStatusText(StatusLineText(data), CaptionCodePage(data.m_nUiLanguage));
    }
}

bool OnQueryCommand(ProgramData& data, unsigned commandId, const QueryCommandHooks& hooks) {
    if (!IsQueryCommand(commandId)) {
        return false;
    }
    // The command counts as handled, but neither the check mark, the state nor the captions move,
    // so they keep agreeing with each other.
    if (g_bWorkerBusy.load()) {
        return true;
    }
    const auto start = [&](uint32_t kind) {
        if (hooks.startQuery) {
            hooks.startQuery(kind);
        }
    };
    const auto caption = [&](QueryCaption c) { return QueryCaptionText(c, data.m_nUiLanguage); };
    QueryState& q = data.m_query;

    const bool listCommand =
        std::find(kListGroup.begin(), kListGroup.end(), commandId) != kListGroup.end();
    MoveCheckMark(hooks,
                  listCommand ? std::span<const unsigned>(kListGroup)
                              : std::span<const unsigned>(kFilterGroup),
                  commandId);

    switch (commandId) {
        case ID_VERBS_ALPHABETICAL: {
            q.listKind = QUERY_ALL_FORMS;
            // Reads filterKind before the next statement resets it. With filterForm at kRootForm
            // and filterKind at QUERY_ROOTS this starts QUERY_ROOTS; with FILTER_ALL_FORMS it
            // starts QUERY_ALL_FORMS whatever filterKind holds.
            start(q.filterForm.load() == FILTER_ALL_FORMS ? QUERY_ALL_FORMS : q.filterKind);
            q.filterKind = QUERY_ALL_FORMS;
            q.listCaption = caption(QueryCaption::Alphabetical);
            break;
        }
        case ID_TABLES_CURRENT_BINYAN:
            q.listKind = QUERY_BINYAN_TABLES;
            start(QUERY_BINYAN_TABLES);
            q.listCaption = caption(QueryCaption::CurrentBinyan);
            break;
        case ID_TABLES_BY_NUMBER:
            q.listKind = QUERY_ALL_TABLES;
            start(QUERY_ALL_TABLES);
            q.listCaption = caption(QueryCaption::TablesByNumber);
            break;
        case ID_VERBS_IN_ONE_TABLE:
            q.listKind = QUERY_TABLE_VERBS;
            // No query is started here: the picker hook takes the place of the start call, and
            // listKind is already QUERY_TABLE_VERBS when it runs.
            if (hooks.runTablePicker) {
                hooks.runTablePicker();
            }
            q.listCaption = caption(QueryCaption::VerbsInOneTable);
            break;
        case ID_VERBS_IN_ONE_BINYAN:
            start(QUERY_BINYAN_VERBS);
            q.listKind = QUERY_BINYAN_VERBS;
            q.listCaption = caption(QueryCaption::OneBinyanVerbs);
            break;
        case ID_FILTER_ALL_FORMS:
            q.filterForm = FILTER_ALL_FORMS;
            // Russian and English input go back to their word lists; otherwise the current list
            // runs again, now without a form restriction because filterForm was set first.
            start(InputMode.load() == INPUT_RUSSIAN   ? QUERY_RUSSIAN_WORDS
                  : InputMode.load() == INPUT_ENGLISH ? QUERY_ENGLISH_WORDS
                                                      : q.listKind);
            q.filterKind = QUERY_ALL_FORMS;
            q.filterCaption = caption(QueryCaption::AllForms);
            break;
        // Runs its own kind whatever listKind is, and leaves filterForm as it was. It shares the
        // Infinitive caption with ID_FILTER_INFINITIVE.
        case ID_FILTER_RUSSIAN_INFINITIVE:
            q.filterKind = QUERY_RUSSIAN_INFINITIVES;
            start(QUERY_RUSSIAN_INFINITIVES);
            q.filterCaption = caption(QueryCaption::Infinitive);
            break;
        default:
            for (const FormFilter& f : kFormFilters) {
                if (f.id == commandId) {
                    q.filterForm = f.form;
                    // With listKind QUERY_BINYAN_TABLES, ID_FILTER_PAST reruns that list with
                    // filterForm at kPast3msForm; with QUERY_ALL_FORMS it starts QUERY_PAST. The
                    // form is stored before the start so that the query can see it.
                    start(q.listKind != QUERY_ALL_FORMS ? q.listKind : f.ownKind);
                    q.filterKind = f.ownKind;
                    q.filterCaption = caption(f.caption);
                }
            }
            break;
    }
    // Comes after the switch because the line is built from the captions the case has just stored.
    RefreshStatusLine(data, hooks);
    return true;
}

}  // namespace quilmora::query
