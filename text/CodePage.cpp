/*
 * Converts text between UTF-8 and the one-byte code pages 1251 and 1255. Bytes below 0x80 stay the
 * same in both directions; higher ones go through tables, which EncodeChar searches backwards from
 * character to byte. ToUtf8 joins DecodeByte with AppendUtf8, while FromUtf8 and FromUtf8Lossy
 * join NextUtf8 with EncodeChar and differ in what they do with a character that has no byte.
 */
#include "text/CodePage.h"

#include <array>
#include <cstdint>

namespace quilmora::text {
namespace {

// Bytes 0x80..0xBF of code page 1251; 0 marks the one unassigned byte.
constexpr std::array<char16_t, 64> kHigh1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Bytes 0x80..0xFF of code page 1255; 0 marks unassigned bytes.
constexpr std::array<char16_t, 128> kHigh1255 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0000, 0x2039, 0x0000, 0x0000, 0x0000, 0x0000,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0000, 0x203A, 0x0000, 0x0000, 0x0000, 0x0000,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,  // C0 points
    0x05B8, 0x05B9, 0x0000, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,  // C8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,  // D0
    0x05F4, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // D8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,  // E0 letters
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,  // E8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,  // F0
    0x05E8, 0x05E9, 0x05EA, 0x0000, 0x0000, 0x200E, 0x200F, 0x0000,  // F8
};

// Returns the byte as 0 to 255, or -1 where the code page has no such character. Any code page but
// 1251 is searched as 1255, matching DecodeByte.
int EncodeChar(char32_t c, int codePage) {
    if (c < 0x80) {
        return static_cast<int>(c);
    }
    if (codePage == kRussianCodePage) {
        // The letters U+0410 to U+044F lie in the same order at 0xC0 to 0xFF, which is why
        // kHigh1251 can stop at 0xBF. U+0416 gives 0x416 - 0x410 + 0xC0 = 0xC6.
        if (c >= 0x0410 && c <= 0x044F) {
            return static_cast<int>(c - 0x0410 + 0xC0);
        }
        for (size_t i = 0; i < kHigh1251.size(); ++i) {
            if (kHigh1251[i] != 0 && kHigh1251[i] == c) {
                return static_cast<int>(0x80 + i);
            }
        }
        return -1;
    }
    for (size_t i = 0; i < kHigh1255.size(); ++i) {
        if (kHigh1255[i] != 0 && kHigh1255[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

char32_t DecodeByte(unsigned char byte, int codePage) {
    if (byte < 0x80) {
        return byte;
    }
    if (codePage == kRussianCodePage) {
        if (byte >= 0xC0) {
            return static_cast<char32_t>(0x0410 + (byte - 0xC0));
        }
        return kHigh1251[byte - 0x80];
    }
    return kHigh1255[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NextUtf8(std::string_view utf8, size_t& pos) {
    // The caller must keep pos inside the text, since this byte is read unchecked. On a bad
    // sequence pos moves by one byte only, so a valid character right after a broken lead is still
    // found.
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last byte needed sits at pos + extra, so a sequence cut off by the end of the text is
    // refused before it is read.
    if (pos + extra >= utf8.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(utf8[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest character allowed for each count of extra bytes, which refuses overlong forms: C1
    // 81 decodes to 0x41, below 0x80. Surrogates and values above 0x10FFFF are refused too.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return c;
}

std::string ToUtf8(std::string_view bytes, int codePage) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const char32_t c = DecodeByte(static_cast<unsigned char>(ch), codePage);
        // DecodeByte gives 0 both for a NUL byte and for an unassigned one; testing ch keeps a
        // real NUL as it is.
        AppendUtf8(out, c == 0 && ch != 0 ? char32_t{0xFFFD} : c);
    }
    return out;
}

bool FromUtf8(std::string_view utf8, int codePage, std::string& out) {
    out.clear();
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t c = NextUtf8(utf8, pos);
        // NextUtf8 returns U+FFFD for an error and also for a correctly encoded U+FFFD. The second
        // goes on to EncodeChar, which finds no byte for it in either table.
        if (c == 0xFFFD && utf8.substr(start, 3) != "\xEF\xBF\xBD") {
            return false;
        }
        const int b = EncodeChar(c, codePage);
        if (b < 0) {
            return false;
        }
        out += static_cast<char>(b);
    }
    return true;
}

std::string FromUtf8Lossy(std::string_view utf8, int codePage, size_t maxBytes) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size() && out.size() < maxBytes) {
        // A bad sequence arrives as U+FFFD, which has no byte, so it is dropped too. Each pass
        // adds at most one byte, so out never exceeds maxBytes.
        const int b = EncodeChar(NextUtf8(utf8, pos), codePage);
        if (b >= 0) {
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace quilmora::text
