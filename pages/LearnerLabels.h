#pragma once
// With the transcription shown, the Hebrew tense headers and pronoun labels of the forms
// table also carry the interface language's word (עבר · Past, אתם/ן · вы), so a beginner
// can read the table. The Hebrew interface needs none.

#include <cstdint>
#include <string>

namespace quilmora::pages {

// Adds the words of interface language `language` (1 English, 2 Russian) beside the labels
// of a filled conjugation text; other languages leave it as it is.
void AddLearnerLabels(std::string& conjugation, uint32_t language);

}  // namespace quilmora::pages
