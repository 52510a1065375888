#pragma once
// Every Hebrew or Russian text shown in a page passes through MarkupWord, which makes it
// pure 7-bit HTML: letters become numeric character references, two marker bytes toggle
// coloured spans, the digit 0 and the equals sign get glyph markup, and the whole is
// wrapped in a span of the page's font class and size.

#include <string>
#include <string_view>

#include "core/PageState.h"

namespace quilmora::pages {

// "ar small", "tm big", ...: the font class followed by the size word.
std::string SizeClassText(const core::PageStyle& style);

// codePage 1251 reads the text as Russian; any other value reads it as Hebrew (1255).
std::string MarkupWord(const core::PageStyle& style, int codePage, std::string_view text);

// English text (ASCII) as a page shows it: as it stands, like the English labels, with the
// characters HTML gives a meaning escaped; a byte above 0x7F becomes a character reference.
std::string PlainText(std::string_view text);

}  // namespace quilmora::pages
