// 8-bit text of a code page to and from UTF-8 at the framework's edges.
#pragma once

#include <string>
#include <string_view>

namespace quilmora::ui {

constexpr int kUtf8CodePage = 65001;
constexpr int kLatinCodePage = 1252;

// 1251 and 1255 through the text tables; 1252 read as Latin-1; 65001 (or 0) taken as UTF-8.
std::string BytesToUtf8(std::string_view bytes, int codePage);

// The reverse; characters the code page cannot hold are dropped.
std::string Utf8ToBytes(std::string_view utf8, int codePage);

// Number of characters (code points) of a UTF-8 text, and the byte offset of character n.
int Utf8Length(std::string_view utf8);
size_t Utf8Offset(std::string_view utf8, int n);

}  // namespace quilmora::ui
