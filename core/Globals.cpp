/*
 * Defines the process-wide input mode, flags and strings; input starts in Hebrew mode.
 */
#include "core/Globals.h"

std::atomic<uint16_t> InputMode{INPUT_HEBREW};
std::atomic<bool> g_bWorkerBusy{false};
std::atomic<bool> g_bThumbTracking{false};
std::atomic<bool> g_bTablePickerOpen{false};
std::atomic<bool> g_bLeftAlignedList{false};
std::string g_programDir;
std::string g_osFamily;
