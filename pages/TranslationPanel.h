#pragma once
// The translation panel: the rows of a verb's Russian translations (Hebrew input), or a
// Russian word with its Hebrew translations as selectable rows (Russian input). Rows are
// appended to the page parts' translation text; the first one opens the box.

#include <string_view>

#include "core/ProgramData.h"
#include "db/RussianRecord.h"
#include "db/VerbRecord.h"

namespace quilmora::pages {

// One row for a record of form 100 or more: first text Hebrew, third text Russian.
void AddVerbTranslationRow(ProgramData& data, const VerbRecord& record);

// The header (while the translation text is empty) or the next selectable row.
void AddWordRow(ProgramData& data, const RussianRecord& record);

// The header row alone, for a Russian word known only by its text (1251).
void AddWordHeader(ProgramData& data, std::string_view russianText);

}  // namespace quilmora::pages
