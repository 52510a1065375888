// The search worker: builds the result list for one query kind on a thread of its own.
//
// StartQuery sets g_bWorkerBusy and starts the thread; the worker clears the flag as its
// last action on every way out. While it runs, the worker reads the databases and the
// query state's atomics of ProgramData and calls nothing but its WorkerHost (see there for
// the thread contract); WaitForWorker serves sends until the worker has ended.
#pragma once

#include <cstdint>

#include "core/ProgramData.h"
#include "core/WorkerHost.h"

// The worker's body, run on the calling thread: cache read or walk, cache write, the count
// published, the end timer set, the busy flag cleared.
void SearchWorker(ProgramData& data, WorkerHost& host, uint32_t kind);

// Sets g_bWorkerBusy and starts the worker thread for `kind` without waiting for it. Callers
// test g_bWorkerBusy first.
void StartQuery(ProgramData& data, WorkerHost& host, uint32_t kind);

// UI thread: serves sends until the running worker (if any) has ended.
// The close and exit paths call it before the databases or windows go away.
void WaitForWorker(const ProgramData& data);

// The progress range and the position a cache hit jumps to, for `kind`.
struct ProgressSpan {
    bool setsRange = true;  // in Russian input mode the Hebrew kinds leave the range as it is
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t hitPosition = 0;
};
ProgressSpan ProgressSpanFor(const ProgramData& data, uint32_t kind);
