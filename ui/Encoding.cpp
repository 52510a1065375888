/*
 * Converts 8-bit text to and from UTF-8 by code page and maps character counts to byte offsets.
 * Code pages without a branch of their own pass their bytes through unchanged.
 */
#include "ui/Encoding.h"

#include "text/CodePage.h"
#include "ui/Font.h"

namespace quilmora::ui {

int CodePageOfCharset(int charset) {
    switch (charset) {
        case kHebrewCharset:
            return text::kHebrewCodePage;
        case kRussianCharset:
            return text::kRussianCodePage;
        default:
            return kLatinCodePage;
    }
}

std::string BytesToUtf8(std::string_view bytes, int codePage) {
    if (codePage == text::kHebrewCodePage || codePage == text::kRussianCodePage) {
        return text::ToUtf8(bytes, codePage);
    }
    if (codePage == kLatinCodePage) {
        std::string out;
        for (char c : bytes) {
            // The cast keeps high bytes positive: 0xE9 becomes U+00E9, where a signed char would
            // be extended to a huge value.
            text::AppendUtf8(out, static_cast<unsigned char>(c));
        }
        return out;
    }
    return std::string(bytes);
}

std::string Utf8ToBytes(std::string_view utf8, int codePage) {
    if (codePage == text::kHebrewCodePage || codePage == text::kRussianCodePage) {
        return text::FromUtf8Lossy(utf8, codePage, utf8.size());
    }
    if (codePage == kLatinCodePage) {
        std::string out;
        size_t pos = 0;
        while (pos < utf8.size()) {
            // NextUtf8 moves `pos` on, which is what ends this loop.
            const char32_t c = text::NextUtf8(utf8, pos);
            if (c < 0x100) {
                out += static_cast<char>(c);
            }
        }
        return out;
    }
    return std::string(utf8);
}

int Utf8Length(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts
        // characters.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

// Stops at the first byte of character n: in "añb", n = 2 gives 3. A count at or past the end
// gives the size in bytes, so the result is always valid for substr.
size_t Utf8Offset(std::string_view utf8, int n) {
    if (n <= 0) {
        return 0;
    }
    int seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == n) {
                return i;
            }
            ++seen;
        }
    }
    return utf8.size();
}

}  // namespace quilmora::ui
