#include "pages/PageCommands.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "core/Globals.h"
#include "db/Forms.h"
#include "db/Walk.h"
#include "pages/NoResultsPage.h"
#include "pages/RowShades.h"
#include "pages/TextTokens.h"
#include "pages/VerbPage.h"

namespace quilmora::pages {
namespace {

// The URL with its %XX escapes decoded: the browser may report a folder with spaces or
// letters encoded.
std::string PercentDecoded(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() &&
            std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            out += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

// The part after '#', or nothing when the URL has no fragment.
std::optional<std::string> Fragment(const std::string& url) {
    const size_t hash = url.find('#');
    if (hash == std::string::npos) {
        return std::nullopt;
    }
    return url.substr(hash + 1);
}

// The numbers after the fragment's last '_', separated by ':'; nothing when they are not
// all there.
template <size_t N>
std::optional<std::array<long long, N>> NumbersAfterLastUnderscore(const std::string& fragment) {
    const size_t u = fragment.rfind('_');
    if (u == std::string::npos) {
        return std::nullopt;
    }
    // A backslash after the last '_' means the '_' belongs to a path, not to a link.
    const size_t backslash = fragment.rfind('\\');
    if (backslash != std::string::npos && backslash > u) {
        return std::nullopt;
    }
    std::array<long long, N> numbers{};
    const char* p = fragment.c_str() + u + 1;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            if (*p != ':') {
                return std::nullopt;
            }
            ++p;
        }
        char* end = nullptr;
        numbers[i] = std::strtoll(p, &end, 10);
        if (end == p) {
            return std::nullopt;
        }
        p = end;
    }
    return numbers;
}

// The form of the list's selected entry, when it is a verb record.
std::optional<uint16_t> SelectedForm(ProgramData& data, PageHost& host) {
    IResultList& list = host.ResultList();
    const int row = list.GetCurSel();
    VerbRecord record;
    if (row < 0 || !data.m_pHebrewDb->ReadVerbRecord(list.GetItemData(row), record)) {
        return std::nullopt;
    }
    return record.formNumber;
}

void FollowBinyanLink(ProgramData& data, PageHost& host, const std::string& fragment) {
    const auto numbers = NumbersAfterLastUnderscore<2>(fragment);
    // In Russian input the list holds Russian words and the panel carries no links.
    if (!numbers || !data.m_pHebrewDb || InputMode.load() != INPUT_HEBREW) {
        return;
    }
    if ((*numbers)[0] <= 0 || (*numbers)[0] > 0xFFFFFFFFLL || (*numbers)[1] < 0 ||
        (*numbers)[1] > 0xFFFFFFFFLL) {
        return;
    }
    const auto table = static_cast<uint32_t>((*numbers)[0]);
    const auto verbId = static_cast<uint32_t>((*numbers)[1]);
    data.m_query.currentBinyan = BinyanOfTable(table);
    data.m_query.currentTable = table;
    const std::optional<uint16_t> form = SelectedForm(data, host);
    if (!FindRootRecord(*data.m_pHebrewDb, table, verbId)) {
        return;
    }
    // The verb's record of the selected form; without one, its first conjugation record.
    std::optional<uint32_t> target;
    std::optional<uint32_t> firstConjugation;
    db::VerbWalk walk(*data.m_pHebrewDb, verbId);
    VerbRecord record;
    while (auto position = walk.Next(record)) {
        if (form && record.formNumber == *form) {
            target = position;
            break;
        }
        if (!firstConjugation && IsConjugationForm(record.formNumber)) {
            firstConjugation = position;
        }
    }
    if (!target) {
        target = firstConjugation;
    }
    if (target) {
        BuildVerbPage(data, host, *target);
    }
    const uint16_t listKind = data.m_query.listKind;
    if (listKind == QUERY_BINYAN_TABLES || listKind == QUERY_BINYAN_VERBS ||
        listKind == QUERY_TABLE_VERBS) {
        host.StartQuery(listKind);
    }
}

void FollowRowLink(ProgramData& data, PageHost& host, const std::string& url,
                   const std::string& fragment) {
    const auto numbers = NumbersAfterLastUnderscore<3>(fragment);
    if (!numbers || !data.m_pHebrewDb || (*numbers)[0] < 0 || (*numbers)[0] > 0xFFFFFFFFLL) {
        return;
    }
    const auto verbId = static_cast<uint32_t>((*numbers)[0]);
    const auto row = static_cast<uint16_t>((*numbers)[1]);
    data.m_savedRowLink = row != 0 ? url : std::string();
    data.m_savedScrollTop = std::to_string(static_cast<int>((*numbers)[2]));
    PlaceVerbForms(data, verbId);
    RecolourRows(data.m_pageParts.translationText, data.m_pageParts.translationRowCount, row);
    AssemblePage(data, host, data.m_pageParts.keptHighlightForm);
    host.SetDialogTimer(TIMER_RESTORE_SCROLL, 5);
}

}  // namespace

void ShowSelectedEntry(ProgramData& data, PageHost& host) {
    if (g_bTablePickerOpen) {
        return;
    }
    IResultList& list = host.ResultList();
    const int row = list.GetCurSel();
    if (row < 0) {
        return;
    }
    BuildVerbPage(data, host, list.GetItemData(row));
}

void RebuildShownPage(ProgramData& data, PageHost& host) {
    if (g_bTablePickerOpen) {
        return;
    }
    const ShownPage shown = data.m_shownPage;
    switch (shown.kind) {
        case ShownPage::Kind::Entry:
            // Built in the other input mode, the entry means nothing now; the list being
            // rebuilt for the new mode shows its own first page when it is done.
            if (shown.inputMode == InputMode.load()) {
                BuildVerbPage(data, host, shown.entry);
            }
            return;
        case ShownPage::Kind::NoResults:
            host.DisplayPage(NoResultsPage(data));
            return;
        case ShownPage::Kind::None:
            ShowSelectedEntry(data, host);
            return;
    }
}

bool HandlePageLink(ProgramData& data, PageHost& host, const std::string& url) {
    // The start page's own load is reported late, possibly while the first query runs; it
    // must never be cancelled, or no page could ever be shown.
    if (url == host.StartPageUrl() || PercentDecoded(url) == PercentDecoded(host.StartPageUrl())) {
        return false;
    }
    if (g_bWorkerBusy) {
        return true;
    }
    const std::optional<std::string> fragment = Fragment(url);
    if (!fragment) {
        return false;
    }
    if (fragment->find("command") != std::string::npos) {
        FollowBinyanLink(data, host, *fragment);
        return true;
    }
    if (fragment->find("reloadtab") != std::string::npos) {
        FollowRowLink(data, host, url, *fragment);
        return true;
    }
    return false;
}

std::optional<uint32_t> FindRootRecord(const HebrewDb& db, uint32_t table, uint32_t verbId) {
    const auto first = db.FindFormEntry(kRootForm);
    if (!first) {
        return std::nullopt;
    }
    VerbRecord record;
    for (uint32_t i = first->index; i < db.FormEntryCount() && db.FormEntryForm(i) == kRootForm;
         ++i) {
        const uint32_t position = db.FormEntryPosition(i);
        if (db.ReadVerbRecord(position, record) && record.tableNumber == table &&
            record.verbId == verbId) {
            return position;
        }
    }
    return std::nullopt;
}

bool OnPageTimer(ProgramData& data, PageHost& host, unsigned timerId) {
    switch (timerId) {
        case TIMER_SHOW_FIRST:
            host.ResultList().SetCurSel(0);
            host.RedrawDialog();
            ShowSelectedEntry(data, host);
            host.FocusSearchBox();
            return true;
        case TIMER_NO_RESULTS:
            host.RedrawDialog();
            data.m_shownPage = ShownPage{ShownPage::Kind::NoResults};
            data.m_savedRowLink.clear();
            host.DisplayPage(NoResultsPage(data));
            host.FocusSearchBox();
            return true;
        case TIMER_REPLAY_ROW_LINK:
            if (!data.m_savedRowLink.empty()) {
                host.NavigateBrowser(data.m_savedRowLink);
                host.FocusSearchBox();
            }
            return true;
        case TIMER_RESTORE_SCROLL:
            host.RunPageScript("document.all['scrl_id'].scrollTop='" + data.m_savedScrollTop +
                               "';");
            return true;
        default:
            return false;
    }
}

}  // namespace quilmora::pages
