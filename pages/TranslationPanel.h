#pragma once
// The translation panel: the rows of a verb's Russian (or English) translations (Hebrew
// input), or a Russian or English word with its Hebrew translations as selectable rows
// (Russian and English input). Rows are appended to the page parts' translation text; the
// first one opens the box. English text is shown as it stands (PlainText), Russian text
// through MarkupWord.

#include <string_view>

#include "core/ProgramData.h"
#include "db/RussianRecord.h"
#include "db/VerbRecord.h"

namespace quilmora::pages {

// One row for a record of form 100 or more: first text Hebrew, third text Russian.
void AddVerbTranslationRow(core::ProgramData& data, const db::VerbRecord& record);

// The English rows of a verb, from a record of form 100 or more: one row per English sense
// of its fourth text ("to write; to compose"), each with the first text as the Hebrew.
void AddEnglishTranslationRows(core::ProgramData& data, const db::VerbRecord& record);

// Which translation language a word page's texts are in.
enum class WordLanguage { Russian, English };

// The header (while the translation text is empty) or the next selectable row.
void AddWordRow(core::ProgramData& data, const db::RussianRecord& record,
                WordLanguage language = WordLanguage::Russian);

// The header row alone, for a word known only by its text (1251, or English).
void AddWordHeader(core::ProgramData& data, std::string_view wordText,
                   WordLanguage language = WordLanguage::Russian);

}  // namespace quilmora::pages
