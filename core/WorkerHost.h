// What the search worker may call from its own thread: the result list, the progress bar
// and the dialog's timers. Nothing else of the dialog is reachable from the worker.
//
// Thread contract: every call here may come from the worker thread while the user-interface
// thread runs its loop. ResultList()'s SetEntry/ItemTable touch only the table, written while
// the list has no rows; SetEntryCount, RemoveAllRows, ShowProgress, SetProgressRange and
// SetDialogTimer run their window work on the UI thread (synchronous sends), so the UI thread
// must keep serving sends while a worker runs; SetProgressPos is a lock-free store.
// Implementations keep to this contract; the thread tests run it under ThreadSanitizer.
#pragma once

#include <cstdint>

#include "core/ResultList.h"

class WorkerHost {
  public:
    virtual ~WorkerHost() = default;

    virtual IResultList& ResultList() = 0;
    virtual void ShowProgress(bool visible) = 0;
    virtual void SetProgressRange(uint32_t min, uint32_t max) = 0;
    virtual void SetProgressPos(uint32_t pos) = 0;
    virtual void SetDialogTimer(unsigned id, unsigned milliseconds) = 0;
};
