// The search worker: builds the result list for one query kind on a thread of its own.
//
// StartQuery sets g_bWorkerBusy and starts the thread; the worker clears the flag as its
// last action on every way out. While it runs, the worker reaches the list, the progress
// bar and the dialog's timers only through calls that run on the user-interface thread
// (synchronous sends) or are lock-free stores, so the UI thread must keep serving sends
// while a worker runs; WaitForWorker does that until the worker has ended.
#pragma once

#include <cstdint>

#include "core/MainDialogState.h"

// The worker's body, run on the calling thread: cache read or walk, cache write, the count
// published, the end timer set, the busy flag cleared.
void SearchWorker(MainDialogState& dlg, uint32_t kind);

// Sets g_bWorkerBusy and starts the worker thread for `kind` without waiting for it. Callers
// test g_bWorkerBusy first.
void StartQuery(MainDialogState& dlg, uint32_t kind);
// The same on g_pMainDlg.
void StartQuery(uint32_t kind);

// UI thread: serves sends until the running worker (if any) has ended.
// The close and exit paths call it before the databases or windows go away.
void WaitForWorker(MainDialogState& dlg);

// The progress range and the position a cache hit jumps to, for `kind`.
struct ProgressSpan {
    bool setsRange = true;  // in Russian input mode the Hebrew kinds leave the range as it is
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t hitPosition = 0;
};
ProgressSpan ProgressSpanFor(const MainDialogState& dlg, uint32_t kind);
