// Forwards to the page layer.
#include "app/PageSeam.h"

#include "core/Globals.h"
#include "pages/NoResultsPage.h"
#include "pages/VerbPage.h"
#include "pages/VerbPageTexts.h"

namespace page_seam {

std::string HeadText(std::string_view fontToken) {
    return quilmora::pages::MakeHeadText(fontToken);
}

void ShowSelectedEntry(MainDialogState& dlg) {
    if (g_bTablePickerOpen) {
        return;
    }
    IResultList& list = dlg.ResultList();
    const int row = list.GetCurSel();
    if (row < 0) {
        return;
    }
    quilmora::pages::BuildVerbPage(dlg, list.GetItemData(row));
}

// The page links are handled by the page layer once it has them; until then every
// navigation proceeds.
bool HandlePageLink(MainDialogState&, const std::string&) {
    return false;
}

bool OnTimer(MainDialogState& dlg, int timerId) {
    switch (static_cast<unsigned>(timerId)) {
        case TIMER_SHOW_FIRST:
            dlg.ResultList().SetCurSel(0);
            dlg.RedrawDialog();
            dlg.ShowSelectedEntry();
            dlg.FocusSearchBox();
            return true;
        case TIMER_NO_RESULTS:
            dlg.RedrawDialog();
            dlg.DisplayPage(quilmora::pages::NoResultsPage(dlg));
            dlg.FocusSearchBox();
            return true;
        case TIMER_REPLAY_ROW_LINK:
            if (!dlg.m_savedRowLink.empty()) {
                dlg.NavigateBrowser(dlg.m_savedRowLink);
                dlg.FocusSearchBox();
            }
            return true;
        case TIMER_RESTORE_SCROLL:
            dlg.RunPageScript("document.all['scrl_id'].scrollTop='" + dlg.m_savedScrollTop + "';");
            return true;
        default:
            return false;
    }
}

}  // namespace page_seam
