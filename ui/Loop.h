// What a backend's loop calls to run the framework's queued work on the UI thread.
#pragma once

#include <cstdint>
#include <optional>

namespace quilmora::ui::loop {

// Runs every queued cross-thread send; returns how many ran.
int ServeSends();
// Delivers the posted messages queued now; returns how many.
int DeliverPosted();
// Paints every window marked dirty that can be painted; returns how many.
int PaintDirty();
// Fires the timers due at `nowMs`, each once, in due-time order; returns how many.
int FireDueTimers(std::uint64_t nowMs);
// Fires only the earliest timer due at or before `nowMs`; returns false when none is due.
bool FireNextDueTimer(std::uint64_t nowMs);
// Due time of the earliest timer, if any.
std::optional<std::uint64_t> NextTimerDue();
// Whether sends or posted messages wait (thread-safe).
bool HasQueuedWork();
// One turn: sends, posted messages, then painting; returns whether anything ran.
bool RunPendingOnce();

}  // namespace quilmora::ui::loop
