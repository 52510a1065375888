#include "query/QueryCommands.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/Globals.h"
#include "query/SearchWorker.h"
#include "text/CodePage.h"

namespace {

constexpr std::array<unsigned, 5> kListGroup = {ID_VERBS_ALPHABETICAL, ID_TABLES_CURRENT_BINYAN,
                                                ID_TABLES_BY_NUMBER, ID_VERBS_IN_ONE_TABLE,
                                                ID_VERBS_IN_ONE_BINYAN};
constexpr std::array<unsigned, 6> kFilterGroup = {
    ID_FILTER_ALL_FORMS, ID_FILTER_ROOT, ID_FILTER_INFINITIVE,
    ID_FILTER_PRESENT,   ID_FILTER_PAST, ID_FILTER_RUSSIAN_INFINITIVE};

constexpr size_t kMaxCaptionBytes = 64;

struct CaptionText {
    const char* english;
    const char* russianUtf8;
};

// In QueryCaption order.
constexpr std::array<CaptionText, 10> kCaptions = {{
    {"ALL FORMS", "ВСЕ ФОРМЫ"},
    {"ROOT", "ПО КОРНЮ"},
    {"INFINITIVE", "ПО ИНФИНИТИВУ"},
    {"PRESENT", "ПО НАСТ. ВР."},
    {"PAST", "ПО ПРОШ. ВР."},
    {"ALPHABETICAL", "АЛФАВИТНЫЙ"},
    {"CURRENT BINYAN", "ТЕКУЩИЙ БИНЬЯН"},
    {"TABLES BY NUMBER", "ПО НОМЕРАМ"},
    {"VERBS IN ONE TABLE", "ГЛАГ. ОДНОЙ ТАБЛ."},
    {"ONE BINYAN VERBS", "ГЛАГ. ОДНОГО БИН."},
}};

void MoveCheckMark(MainDialogState& dlg, std::span<const unsigned> group, unsigned chosen) {
    for (unsigned id : group) {
        dlg.CheckMenuItem(id, id == chosen);
    }
}

// A filter command that selects one form: 145, 141, 147, 148.
struct FormFilter {
    unsigned id;
    uint16_t form;
    uint16_t ownKind;
    QueryCaption caption;
};
constexpr std::array<FormFilter, 4> kFormFilters = {{
    {ID_FILTER_ROOT, 99, QUERY_ROOTS, QueryCaption::Root},
    {ID_FILTER_INFINITIVE, 0, QUERY_INFINITIVES, QueryCaption::Infinitive},
    {ID_FILTER_PRESENT, 21, QUERY_PRESENT, QueryCaption::Present},
    {ID_FILTER_PAST, 4, QUERY_PAST, QueryCaption::Past},
}};

}  // namespace

std::string QueryCaptionText(QueryCaption caption, uint32_t uiLanguage) {
    const CaptionText& text = kCaptions[static_cast<size_t>(caption)];
    if (uiLanguage == UI_RUSSIAN) {
        return quilmora::text::FromUtf8Lossy(text.russianUtf8, quilmora::text::kRussianCodePage,
                                             kMaxCaptionBytes);
    }
    return text.english;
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

void RefreshStatusLine(MainDialogState& dlg) {
    const QueryState& q = dlg.m_query;
    std::string text = "[" + q.filterCaption + "]";
    if (InputMode.load() == INPUT_HEBREW) {
        text += " [" + q.listCaption + "]";
    }
    dlg.SetStatusText(text, quilmora::text::kRussianCodePage);
}

bool OnQueryCommand(MainDialogState& dlg, unsigned commandId, const QueryCommandHooks& hooks) {
    if (!IsQueryCommand(commandId)) {
        return false;
    }
    if (g_bWorkerBusy.load()) {
        return true;
    }
    const auto start = [&](uint32_t kind) {
        if (hooks.startQuery) {
            hooks.startQuery(kind);
        } else {
            StartQuery(dlg, kind);
        }
    };
    const auto caption = [&](QueryCaption c) { return QueryCaptionText(c, dlg.m_nUiLanguage); };
    QueryState& q = dlg.m_query;

    const bool listCommand =
        std::find(kListGroup.begin(), kListGroup.end(), commandId) != kListGroup.end();
    MoveCheckMark(dlg,
                  listCommand ? std::span<const unsigned>(kListGroup)
                              : std::span<const unsigned>(kFilterGroup),
                  commandId);

    switch (commandId) {
        case ID_VERBS_ALPHABETICAL: {
            q.listKind = QUERY_ALL_FORMS;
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
            start(InputMode.load() == INPUT_RUSSIAN ? QUERY_RUSSIAN_WORDS : q.listKind);
            q.filterKind = QUERY_ALL_FORMS;
            q.filterCaption = caption(QueryCaption::AllForms);
            break;
        case ID_FILTER_RUSSIAN_INFINITIVE:
            q.filterKind = QUERY_RUSSIAN_INFINITIVES;
            start(QUERY_RUSSIAN_INFINITIVES);
            q.filterCaption = caption(QueryCaption::Infinitive);
            break;
        default:
            for (const FormFilter& f : kFormFilters) {
                if (f.id == commandId) {
                    q.filterForm = f.form;
                    start(q.listKind != QUERY_ALL_FORMS ? q.listKind : f.ownKind);
                    q.filterKind = f.ownKind;
                    q.filterCaption = caption(f.caption);
                }
            }
            break;
    }
    RefreshStatusLine(dlg);
    return true;
}
