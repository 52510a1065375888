#pragma once
// The page shown when a search finds nothing, in the interface language.

#include <string>

#include "core/MainDialogState.h"

namespace quilmora::pages {

std::string NoResultsPage(const MainDialogState& dlg);

}  // namespace quilmora::pages
