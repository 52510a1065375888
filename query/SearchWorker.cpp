#include "query/SearchWorker.h"

#include "core/Globals.h"
#include "query/QueryCache.h"
#include "query/QueryWalks.h"
#include "ui/UiThread.h"

namespace {

// Clears the busy flag however the run ends.
struct BusyScope {
    ~BusyScope() { g_bWorkerBusy.store(false); }
};

uint32_t LastIndex(uint32_t count) {
    return count > 0 ? count - 1 : 0;
}

}  // namespace

ProgressSpan ProgressSpanFor(const MainDialogState& dlg, uint32_t kind) {
    const uint32_t records = dlg.m_pHebrewDb ? dlg.m_pHebrewDb->recordCount : 0;
    const uint32_t tables = dlg.m_pHebrewDb ? dlg.m_pHebrewDb->TableEntryCount() : 0;
    const uint32_t words = dlg.m_pRuSearchDb ? dlg.m_pRuSearchDb->entryCount : 0;
    ProgressSpan span{
        .setsRange = InputMode.load() == INPUT_HEBREW, .max = records, .hitPosition = records};
    switch (kind) {
        case QUERY_BINYAN_TABLES:
        case QUERY_ALL_TABLES:
            span = {.max = LastIndex(tables), .hitPosition = tables};
            break;
        case QUERY_RUSSIAN_WORDS:
            span = {.max = LastIndex(words), .hitPosition = LastIndex(words)};
            break;
        case QUERY_RUSSIAN_INFINITIVES:
            span = {.max = words, .hitPosition = LastIndex(words)};
            break;
        default:
            break;
    }
    return span;
}

void SearchWorker(MainDialogState& dlg, uint32_t kind) {
    BusyScope busy;
    if (g_bThumbTracking.load()) {
        return;
    }
    g_bWorkerBusy.store(true);
    IResultList& list = dlg.ResultList();
    list.RemoveAllRows();
    dlg.ShowProgress(true);

    const ProgressSpan span = ProgressSpanFor(dlg, kind);
    if (span.setsRange) {
        dlg.SetProgressRange(span.min, span.max);
    }

    const QueryInput input = SnapshotQuery(kind, dlg.m_query);
    const QueryCacheKey key =
        MakeQueryCacheKey(kind, input.currentBinyan, input.currentTable, input.filterForm);
    uint32_t count = 0;
    if (const std::optional<uint32_t> hit =
            ReadQueryCache(dlg.m_queryCacheFolder, key, list.ItemTable())) {
        dlg.SetProgressPos(span.hitPosition);
        count = *hit;
    } else {
        count = BuildQueryList(dlg, input);
        WriteQueryCache(dlg.m_queryCacheFolder, key, list.ItemTable(), count);
    }

    list.SetEntryCount(count);
    dlg.ShowProgress(false);
    dlg.SetDialogTimer(count > 0 ? TIMER_SHOW_FIRST : TIMER_NO_RESULTS, 100);
}

void StartQuery(MainDialogState& dlg, uint32_t kind) {
    g_bWorkerBusy.store(true);
    // The framework counts its workers, so its loops (and the headless settle) know that
    // sends may still come while this one runs.
    dlg.m_bWorkerRunning.store(true);
    quilmora::ui::StartWorker([&dlg, kind] {
        SearchWorker(dlg, kind);
        dlg.m_bWorkerRunning.store(false);
    });
}

void StartQuery(uint32_t kind) {
    if (g_pMainDlg != nullptr) {
        StartQuery(*g_pMainDlg, kind);
    }
}

void WaitForWorker(MainDialogState& dlg) {
    // The framework's count as well: a run's thread clears its mark after the busy flag, so
    // a query started in between can find its own mark cleared by the previous thread.
    quilmora::ui::ServeUntil(
        [&dlg] { return !dlg.m_bWorkerRunning.load() && quilmora::ui::LiveWorkers() == 0; });
}
