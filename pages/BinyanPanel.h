#pragma once
// The binyan panel: the seven binyans by name, the shown verb's binyan highlighted and
// linked to itself, and the binyans holding a verb of the same root linked to that verb.

#include <array>
#include <string>

#include "core/ProgramData.h"
#include "db/VerbRecord.h"

namespace quilmora::pages {

// One slot per binyan 1..7 (index binyan - 1); a slot whose length is 0 is empty. The
// views point into the Hebrew reader's pool, so nothing is copied.
using BinyanRelatives = std::array<VerbRecord, 7>;

// The panel with plain names and no highlight: what a page shows when its verb has no
// root record.
std::string PlainBinyanPanel();

// Rebuilds the page parts' panel text from the shown verb's root record (form 99) and sets
// the query state's current binyan and table.
void BuildBinyanPanel(ProgramData& data, const VerbRecord& root);

// Fills each slot with the root record of another table whose root key (second text) is
// the root's; of several in one binyan, the last in form-index order stays.
void CollectSameRootVerbs(const ProgramData& data, const VerbRecord& root,
                          BinyanRelatives& relatives);

}  // namespace quilmora::pages
