#pragma once
// The transcription under each form of the verb page, shown when the learner asks for it.
// A form record carries it in its fourth text, written by the dictionary generator as
// Latin and Cyrillic separated by "|", each stressed vowel in capitals (code page 1251
// has no accented letters): "katAvti|катАвти" is shown as katávti or ката́вти.

#include <string>
#include <string_view>

namespace quilmora::pages {

// The Latin or the Cyrillic half of a stored transcription as 7-bit HTML, the stress as
// an acute accent; "" when the text holds no transcription.
std::string TranscriptionHtml(std::string_view fourthText, bool cyrillic);

// The line under a form: a small grey span after a line break ("" for no transcription).
std::string TranscriptionLine(std::string_view fourthText, bool cyrillic);

// The same for an additional form, which joins the line of the form beside it.
std::string AdditionalTranscription(std::string_view fourthText, bool cyrillic);

}  // namespace quilmora::pages
