// What must hold of the running program after every event the monkey gives it. Each check
// answers an empty text when it holds, else what failed.
#pragma once

#include <string>

namespace quilmora::app {
class CTarnelDlg;
}

namespace quilmora::ui::headless {
class HeadlessBackend;
}

namespace quilmora::monkey {

// What the checks may not derive from the program's state alone: allowances that earlier
// events made, kept by the runner.
struct CheckModel {
    // A table picker closed since the last Left Aligned List command: the flag is cleared
    // while the mark stays.
    bool pickerClosedSinceAlignToggle = false;
    // An event left unsettled may have let a layout switch's input-language command be
    // dropped by the busy worker after the search box took the new layout.
    bool layoutMayDisagree = false;
    // Command 172 reached the handler in Hebrew input (it is greyed there): a later menu
    // rebuild moves its mark to 146 and leaves the Russian-infinitive caption.
    bool russianInfinitiveInHebrew = false;
    // A thumb message was given while a worker ran: a worker that begins during it does
    // nothing, so a list emptied by an input-language command may stay empty.
    bool querySkippedByThumb = false;
};

// The state after the program settled.
std::string CheckSettled(app::CTarnelDlg& dlg, ui::headless::HeadlessBackend& backend,
                         CheckModel& model);

// The list's sliding window alone (holds between events too, once the worker is idle).
std::string CheckList(app::CTarnelDlg& dlg);

// A raw template token left in a page text, or "".
std::string FindRawToken(const std::string& html);

}  // namespace quilmora::monkey
