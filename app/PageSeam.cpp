// Forwards to the page layer.
#include "app/PageSeam.h"

#include "pages/PageCommands.h"
#include "pages/VerbPage.h"
#include "pages/VerbPageTexts.h"

namespace page_seam {

std::string HeadText(std::string_view fontToken) {
    return quilmora::pages::MakeHeadText(fontToken);
}

void ShowSelectedEntry(MainDialogState& dlg) {
    quilmora::pages::ShowSelectedEntry(dlg);
}

bool HandlePageLink(MainDialogState& dlg, const std::string& url) {
    return quilmora::pages::HandlePageLink(dlg, url);
}

// The timer id becomes unsigned to match the page layer's type, so a negative id would arrive
// there as a very large number. The result passes back unchanged, so the caller learns whether the
// timer was handled.
bool OnTimer(MainDialogState& dlg, int timerId) {
    return quilmora::pages::OnPageTimer(dlg, static_cast<unsigned>(timerId));
}

}  // namespace page_seam
