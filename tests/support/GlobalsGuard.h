// Puts the program's process-wide values (core/Globals.h) in their start-up state for the
// guard's life and restores what they held before, so no test leaks a flag into the next.
#pragma once

#include <cstdint>
#include <string>

#include "core/Globals.h"

namespace quilmora::test {

class GlobalsGuard {
  public:
    GlobalsGuard()
        : m_inputMode(InputMode.load()),
          m_workerBusy(g_bWorkerBusy.load()),
          m_thumbTracking(g_bThumbTracking.load()),
          m_tablePickerOpen(g_bTablePickerOpen.load()),
          m_leftAlignedList(g_bLeftAlignedList.load()),
          m_programDir(g_programDir),
          m_osFamily(g_osFamily) {
        InputMode = INPUT_HEBREW;
        g_bWorkerBusy = false;
        g_bThumbTracking = false;
        g_bTablePickerOpen = false;
        g_bLeftAlignedList = false;
    }
    ~GlobalsGuard() {
        InputMode = m_inputMode;
        g_bWorkerBusy = m_workerBusy;
        g_bThumbTracking = m_thumbTracking;
        g_bTablePickerOpen = m_tablePickerOpen;
        g_bLeftAlignedList = m_leftAlignedList;
        g_programDir = m_programDir;
        g_osFamily = m_osFamily;
    }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

  private:
    uint16_t m_inputMode;
    bool m_workerBusy;
    bool m_thumbTracking;
    bool m_tablePickerOpen;
    bool m_leftAlignedList;
    std::string m_programDir;
    std::string m_osFamily;
};

}  // namespace quilmora::test
