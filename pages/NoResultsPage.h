#pragma once
// The page shown when a search finds nothing, in the interface language.

#include <string>

#include "core/ProgramData.h"

namespace quilmora::pages {

std::string NoResultsPage(const ProgramData& data);

}  // namespace quilmora::pages
