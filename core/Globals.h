// The program's few process-wide values. Nothing new joins them without a reason.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace quilmora::core {

// Search language: what an ItemTable entry is, how rows are drawn, what a page shows.
constexpr uint16_t INPUT_HEBREW = 0;
constexpr uint16_t INPUT_RUSSIAN = 1;
constexpr uint16_t INPUT_ENGLISH = 2;  // works as Russian input does, on the English files
extern std::atomic<uint16_t> InputMode;

// Set while a query is being started or runs; the only guard between the two threads.
extern std::atomic<bool> g_bWorkerBusy;
// Set while the list's scroll thumb is dragged.
extern std::atomic<bool> g_bThumbTracking;
extern std::atomic<bool> g_bTablePickerOpen;
extern std::atomic<bool> g_bLeftAlignedList;

// The executable's folder, ending in the path separator ("/" here).
extern std::string g_programDir;
// Paste handling differs on one old family of systems; empty on every system we run on.
extern std::string g_osFamily;

}  // namespace quilmora::core
