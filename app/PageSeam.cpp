// Forwards to the page layer.
#include "app/PageSeam.h"

#include "core/Globals.h"

namespace page_seam {

std::string HeadTemplate() {
    return {};
}

void ShowSelectedEntry(MainDialogState& dlg) {
    if (g_bTablePickerOpen || dlg.ResultList().GetCurSel() < 0) {
        return;
    }
}

bool HandlePageLink(MainDialogState&, const std::string&) {
    return false;
}

bool OnTimer(MainDialogState& dlg, int timerId) {
    switch (timerId) {
        case static_cast<int>(TIMER_SHOW_FIRST):
            dlg.ResultList().SetCurSel(0);
            dlg.RedrawDialog();
            dlg.ShowSelectedEntry();
            dlg.FocusSearchBox();
            return true;
        case static_cast<int>(TIMER_NO_RESULTS):
            dlg.RedrawDialog();
            dlg.FocusSearchBox();
            return true;
        default:
            return false;
    }
}

}  // namespace page_seam
