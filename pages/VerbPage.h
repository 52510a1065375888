#pragma once
// The verb page: a copy of the conjugation template filled form by form through token
// replacement, joined at assembly with the head, the binyan panel and the translation
// panel, and handed to the page display.
//
// Every build starts from fresh parts (an unfilled conjugation template and a panel of
// plain names), so nothing of the previous verb survives into a page, and assembly works on
// copies: a token the verb did not fill is removed from the page, never from the kept
// conjugation text. The row link therefore re-places forms into the kept texts (or into
// fresh ones through PlaceVerbForms) and assembles again.

#include <cstdint>
#include <string_view>

#include "core/PageHost.h"
#include "core/ProgramData.h"
#include "db/VerbRecord.h"

namespace quilmora::pages {

// Run in the page after every page BuildVerbPage shows (a row link keeps the scroll).
inline constexpr std::string_view kPageTopScript = "window.scrollTo(0, 0);";

// Builds and shows the page of one list entry: a hebrew.db record position in Hebrew
// input, a rusearch.db entry position in Russian input.
void BuildVerbPage(ProgramData& data, PageHost& host, uint32_t entry);
// The same for an entry of input mode `inputMode`, whichever mode is current (the page
// history shows pages of the other mode again).
void BuildVerbPage(ProgramData& data, PageHost& host, uint32_t entry, uint16_t inputMode);

// Puts one record of form number below 100 into the conjugation text; form 0 renews it from
// the template, form 99 also builds the binyan panel. Forms 100 and above change nothing.
void PlaceForm(ProgramData& data, const VerbRecord& record);

// Renews the conjugation text and the binyan panel, then places every record of the verb
// with a form number below 100 (the translation text is left as it is).
void PlaceVerbForms(ProgramData& data, uint32_t verbId);

// The cell a selected form highlights: additional forms highlight their base form's cell,
// and under the Russian-infinitive filter every page highlights cell 4.
uint16_t HighlightCell(const ProgramData& data, uint16_t selectedForm);

// Joins the page parts with the fixed texts, highlights cell, puts in the labels of the
// interface language, shows the page and sets the row toggle to 1.
void AssemblePage(ProgramData& data, PageHost& host, uint16_t cell);

}  // namespace quilmora::pages
