// The two single-byte code pages of the databases, menus and search keys, and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quilmora::text {

constexpr int kRussianCodePage = 1251;
constexpr int kHebrewCodePage = 1255;

// The Unicode character of one byte in the code page, or 0 where the code page assigns none.
// Any code page other than 1251 is read as 1255.
char32_t DecodeByte(unsigned char byte, int codePage);

// Bytes of the code page to UTF-8; unassigned bytes become U+FFFD.
std::string ToUtf8(std::string_view bytes, int codePage);

// UTF-8 to bytes of the code page. Returns false, leaving `out` with what was converted,
// when the text is not valid UTF-8 or holds a character the code page cannot hold.
bool FromUtf8(std::string_view utf8, int codePage, std::string& out);

// Like FromUtf8, but drops what the code page cannot hold and stops once `maxBytes` are out.
std::string FromUtf8Lossy(std::string_view utf8, int codePage, size_t maxBytes);

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the next UTF-8 character at `pos` and advances it; returns U+FFFD for a bad
// sequence (advancing by one byte).
char32_t NextUtf8(std::string_view utf8, size_t& pos);

}  // namespace quilmora::text
