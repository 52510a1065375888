#include "pages/MarkupWord.h"

#include "text/CodePage.h"

namespace quilmora::pages {

using core::PageStyle;

namespace {

constexpr unsigned char kGrayMarker = 0xD0;
constexpr unsigned char kOrangeMarker = 0xCE;

// The letters come by fixed additions: 1251 capitals to small letters (0xC0..0xFF) sit at
// b + 848 with ё apart, and the 1255 points and letters at b + 1264. Those additions give
// wrong characters for the rest of the upper half (1251 0xA8 Ё would read as U+03F8, the
// dashes and quotes of both code pages as Greek or Hebrew accents, 1255 0xD4..0xD8 as
// points instead of the Yiddish ligatures and geresh marks), so every byte that the
// published code-page table assigns is written as that table's character. Where the table
// assigns nothing, the addition stands. For all letters and points the two agree.
unsigned CharacterOf(unsigned char b, int codePage) {
    if (const char32_t c = text::DecodeByte(b, codePage); c != 0) {
        return static_cast<unsigned>(c);
    }
    if (codePage == text::kRussianCodePage) {
        return b == 0xB8 ? 1105u : b + 848u;
    }
    return b + 1264u;
}

void AppendReference(std::string& out, unsigned value) {
    char digits[12];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out += "&#";
    while (n != 0) {
        out += digits[--n];
    }
    out += ';';
}

}  // namespace

std::string SizeClassText(const PageStyle& style) {
    return style.fontClass + (style.small ? " small" : " big");
}

std::string MarkupWord(const PageStyle& style, int codePage, std::string_view text) {
    std::string out = "<span class=\"";
    out += SizeClassText(style);
    out += "\">";
    bool gray = false;
    bool orange = false;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0) {
            break;  // stored texts end at their terminator
        }
        if (b == kGrayMarker) {
            out += gray ? "</span>" : "<span class='gray'>";
            gray = !gray;
        } else if (b == kOrangeMarker) {
            out += orange ? "</b></span>" : "<span class='orange'><b>";
            orange = !orange;
        } else if (b >= 0x80) {
            AppendReference(out, CharacterOf(b, codePage));
        } else if (b == '0') {
            // A root letter of a model: a lozenge that shows and copies as one.
            out +=
                "<span dir=rtl style='font-size: 14px;'><font face='Symbol'>&#9674;</font></span>";
        } else if (b == '=') {
            out += "<span dir=rtl>=</span>";
        } else {
            out += ch;
        }
    }
    out += "</span>";
    return out;
}

std::string PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (b >= 0x80) {
            AppendReference(out, CharacterOf(b, text::kRussianCodePage));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace quilmora::pages
