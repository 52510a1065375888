// What the main dialog asks of the page layer: the head text, showing the selected entry,
// the page links and the timers that finish a search. One place, so the dialog's wiring
// does not depend on how pages/ names them.
#pragma once

#include <string>
#include <string_view>

#include "core/MainDialogState.h"

namespace page_seam {

// The page head template with every "p_font" replaced by `fontToken`.
std::string HeadText(std::string_view fontToken);
void ShowSelectedEntry(MainDialogState& dlg);
// The before-navigation event: true cancels the navigation.
bool HandlePageLink(MainDialogState& dlg, const std::string& url);
// The actions of the dialog's page timers (show first, no results, replay row link,
// restore scroll), after the timer was stopped; false for any other timer.
bool OnTimer(MainDialogState& dlg, int timerId);

}  // namespace page_seam
