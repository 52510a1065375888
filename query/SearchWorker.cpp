#include "query/SearchWorker.h"

#include "core/Globals.h"
#include "query/QueryCache.h"
#include "query/QueryWalks.h"
#include "ui/UiThread.h"

namespace quilmora::query {

using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::INPUT_HEBREW;
using core::InputMode;
using core::IResultList;
using core::ProgramData;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_ENGLISH_WORDS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_RUSSIAN_WORDS;
using core::TIMER_NO_RESULTS;
using core::TIMER_SHOW_FIRST;
using core::WorkerHost;
using db::RuSearchDb;

namespace {

// Clears the busy flag however the run ends.
struct BusyScope {
    ~BusyScope() { g_bWorkerBusy.store(false); }
};

uint32_t LastIndex(uint32_t count) {
    return count > 0 ? count - 1 : 0;
}

}  // namespace

ProgressSpan ProgressSpanFor(const ProgramData& data, uint32_t kind) {
    const uint32_t records = data.m_pHebrewDb ? data.m_pHebrewDb->RecordCount() : 0;
    const uint32_t tables = data.m_pHebrewDb ? data.m_pHebrewDb->TableEntryCount() : 0;
    const RuSearchDb* searchWords =
        kind == QUERY_ENGLISH_WORDS ? data.m_pEnSearchDb.get() : data.m_pRuSearchDb.get();
    const uint32_t words = searchWords ? searchWords->EntryCount() : 0;
    ProgressSpan span{
        .setsRange = InputMode.load() == INPUT_HEBREW, .max = records, .hitPosition = records};
    switch (kind) {
        case QUERY_BINYAN_TABLES:
        case QUERY_ALL_TABLES:
            span = {.max = LastIndex(tables), .hitPosition = tables};
            break;
        case QUERY_RUSSIAN_WORDS:
        case QUERY_ENGLISH_WORDS:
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

namespace {

// The cache folder while the stamp on disk still names the databases this run loaded, ""
// once it does not: from then on the cache is off for the run.
std::string TrustedCacheFolder(ProgramData& data) {
    if (data.m_bQueryCacheOff.load() ||
        !QueryCacheStampHolds(data.m_queryCacheFolder, data.m_queryCacheStamp)) {
        data.m_bQueryCacheOff.store(true);
        return {};
    }
    return data.m_queryCacheFolder;
}

// The run up to its list published and the busy flag cleared; what remains is the answer's
// durable write.
PendingCacheFile PublishList(ProgramData& data, WorkerHost& host, uint32_t kind) {
    BusyScope busy;
    if (g_bThumbTracking.load()) {
        return {};
    }
    g_bWorkerBusy.store(true);
    IResultList& list = host.ResultList();
    list.RemoveAllRows();
    host.ShowProgress(true);

    const ProgressSpan span = ProgressSpanFor(data, kind);
    if (span.setsRange) {
        host.SetProgressRange(span.min, span.max);
    }

    const QueryInput input = SnapshotQuery(kind, data.m_query);
    const QueryCacheKey key =
        MakeQueryCacheKey(kind, input.currentBinyan, input.currentTable, input.filterForm);
    uint32_t count = 0;
    const std::string folder = TrustedCacheFolder(data);
    const std::optional<uint32_t> hit =
        ReadQueryCache(folder, key, list.ItemTable(), list.UsedEntries());
    list.SetUsedEntries(hit.value_or(0));
    if (hit) {
        host.SetProgressPos(span.hitPosition);
        count = *hit;
    } else {
        count = BuildQueryList(data, host, input);
        if (data.m_bStopRequested.load()) {
            // Abandoned for close or exit: an unfinished list is neither kept nor shown.
            list.SetEntryCount(0);
            host.ShowProgress(false);
            return {};
        }
    }

    list.SetEntryCount(count);
    host.ShowProgress(false);
    host.SetDialogTimer(count > 0 ? TIMER_SHOW_FIRST : TIMER_NO_RESULTS, 100);
    // The list is up; the list only reads the table, and no other query may write it before
    // the busy flag clears, so a miss's answer goes to its temporary now. Whether the folder
    // still vouches for these databases is asked before the answer takes its name.
    if (hit) {
        return {};
    }
    return BeginQueryCacheWrite(folder, key, list.ItemTable(), count);
}

}  // namespace

void SearchWorker(ProgramData& data, WorkerHost& host, uint32_t kind) {
    // The list is shown and commands are taken again while the answer reaches the disk; the
    // thread still runs, so close and exit wait for it.
    PendingCacheFile answer = PublishList(data, host, kind);
    // Another instance may have stamped the folder for other databases during the walk: the
    // answer is then dropped with its temporary.
    if (answer.IsPending() && !TrustedCacheFolder(data).empty()) {
        answer.Finish();
    }
}

void StartQuery(ProgramData& data, WorkerHost& host, uint32_t kind) {
    g_bWorkerBusy.store(true);
    // The framework counts its workers, so its loops (and the headless settle) know that
    // sends may still come while this one runs.
    data.m_bWorkerRunning.store(true);
    ui::StartWorker([&data, &host, kind] {
        SearchWorker(data, host, kind);
        data.m_bWorkerRunning.store(false);
    });
}

void StopWorker(ProgramData& data) {
    data.m_bStopRequested.store(true);
    WaitForWorker(data);
    data.m_bStopRequested.store(false);
}

void WaitForWorker(const ProgramData& data) {
    // The framework's count as well: a run's thread clears its mark after the busy flag, so
    // a query started in between can find its own mark cleared by the previous thread.
    ui::ServeUntil([&data] { return !data.m_bWorkerRunning.load() && ui::LiveWorkers() == 0; });
}

}  // namespace quilmora::query
