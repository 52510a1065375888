// The search worker: builds the result list for one query kind on a thread of its own.
//
// StartQuery sets g_bWorkerBusy and starts the thread; the worker clears the flag on every
// way out, once its list is published; a cache write it began is finished after that on the
// same thread, so that the list never waits for the disk. While it runs, the worker reads the
// databases and the query state's atomics of ProgramData and calls nothing but its WorkerHost (see
// there for the thread contract); WaitForWorker serves sends until the worker has ended.
#pragma once

#include <cstdint>

#include "core/ProgramData.h"
#include "core/WorkerHost.h"

namespace quilmora::query {

// The worker's body, run on the calling thread: cache read or walk, the count published,
// the end timer set, the answer written to a temporary, the busy flag cleared, the answer
// made durable and named. A stop request abandons the walk: an empty list, no timer, no answer.
void SearchWorker(core::ProgramData& data, core::WorkerHost& host, uint32_t kind);

// Sets g_bWorkerBusy and starts the worker thread for `kind` without waiting for it. Callers
// test g_bWorkerBusy first.
void StartQuery(core::ProgramData& data, core::WorkerHost& host, uint32_t kind);

// UI thread: serves sends until the running worker (if any) has ended.
// The close and exit paths call it before the databases or windows go away.
void WaitForWorker(const core::ProgramData& data);

// UI thread: asks a running worker to stop at its next record, and waits for it. Close and
// exit call it, so that they stay prompt whatever the data make a walk cost.
void StopWorker(core::ProgramData& data);

// The progress range and the position a cache hit jumps to, for `kind`.
struct ProgressSpan {
    bool setsRange = true;  // in Russian input mode the Hebrew kinds leave the range as it is
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t hitPosition = 0;
};
ProgressSpan ProgressSpanFor(const core::ProgramData& data, uint32_t kind);

}  // namespace quilmora::query
