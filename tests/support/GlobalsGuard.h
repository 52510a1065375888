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
        : m_inputMode(core::InputMode.load()),
          m_workerBusy(core::g_bWorkerBusy.load()),
          m_thumbTracking(core::g_bThumbTracking.load()),
          m_tablePickerOpen(core::g_bTablePickerOpen.load()),
          m_leftAlignedList(core::g_bLeftAlignedList.load()),
          m_programDir(core::g_programDir),
          m_osFamily(core::g_osFamily) {
        core::InputMode = core::INPUT_HEBREW;
        core::g_bWorkerBusy = false;
        core::g_bThumbTracking = false;
        core::g_bTablePickerOpen = false;
        core::g_bLeftAlignedList = false;
    }
    ~GlobalsGuard() {
        core::InputMode = m_inputMode;
        core::g_bWorkerBusy = m_workerBusy;
        core::g_bThumbTracking = m_thumbTracking;
        core::g_bTablePickerOpen = m_tablePickerOpen;
        core::g_bLeftAlignedList = m_leftAlignedList;
        core::g_programDir = m_programDir;
        core::g_osFamily = m_osFamily;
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
