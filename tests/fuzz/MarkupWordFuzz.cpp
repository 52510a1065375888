// MarkupWord on arbitrary bytes in either code page: the result is pure 7-bit HTML inside
// the font span, with one character reference for every letter above 0x7F.
#include <cstdint>
#include <string>

#include "pages/MarkupWord.h"
#include "tests/fuzz/FuzzSupport.h"

using quilmora::core::PageStyle;

using namespace quilmora::fuzz;

namespace {

size_t Count(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputStream in(data, size);
    const uint8_t choice = in.U8();
    static const char* const kClasses[] = {"ar", "tm", "dv", "mr"};
    PageStyle style;
    style.fontClass = kClasses[choice & 3];
    style.small = (choice & 4) == 0;
    // Callers pass 1251 or 1255; any other value reads as Hebrew too.
    const int codePage = (choice & 8) != 0 ? 1251 : (choice & 16) != 0 ? 1255 : int(in.U16());
    const std::string_view text = in.Rest();

    const std::string html = quilmora::pages::MarkupWord(style, codePage, text);

    for (const char c : html) {
        QUILMORA_FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    }
    const std::string open =
        "<span class=\"" + style.fontClass + (style.small ? " small" : " big") + "\">";
    QUILMORA_FUZZ_CHECK(html.compare(0, open.size(), open) == 0);
    QUILMORA_FUZZ_CHECK(html.size() >= open.size() + 7 &&
                        html.compare(html.size() - 7, 7, "</span>") == 0);

    // The stored text ends at its terminator.
    const std::string_view stored = text.substr(0, text.find('\0'));
    size_t letters = 0;
    for (const char c : stored) {
        const auto b = static_cast<unsigned char>(c);
        letters += (b >= 0x80 && b != 0xD0 && b != 0xCE) || b == '0';
    }
    QUILMORA_FUZZ_CHECK(Count(html, "&#") == letters + Count(stored, "&#"));
    return 0;
}
