/*
 * Turns one half of a stored transcription into 7-bit HTML, where a letter stored as a capital to
 * mark stress comes out in lower case with an acute accent. TranscriptionHtml does the conversion;
 * TranscriptionLine and AdditionalTranscription wrap its result in the same grey span, one after a
 * line break, the other with a leading bar. Both pass an empty result on as an empty string, so no
 * empty span reaches the page.
 */
#include "pages/Transcription.h"

#include "text/CodePage.h"

namespace quilmora::pages {

namespace {

constexpr std::string_view kSpanOpen = "<span style=\"color: #808080; font-size: 75%;\">";
constexpr std::string_view kSpanClose = "</span>";
// A combining accent attaches to the character before it, so it is appended after the letter's own
// reference.
constexpr std::string_view kAcute = "&#769;";

void AppendReference(std::string& out, char32_t c) {
    out += "&#";
    out += std::to_string(static_cast<uint32_t>(c));
    out += ';';
}

// An upper-case Latin vowel as its lower-case letter with an acute accent.
bool AppendStressedLatin(std::string& out, char c) {
    switch (c) {
        case 'A':
            out += "&aacute;";
            return true;
        case 'E':
            out += "&eacute;";
            return true;
        case 'I':
            out += "&iacute;";
            return true;
        case 'O':
            out += "&oacute;";
            return true;
        case 'U':
            out += "&uacute;";
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string TranscriptionHtml(std::string_view fourthText, bool cyrillic) {
    // The first bar divides the halves; without one, even plain Latin text counts as no
    // transcription.
    const size_t bar = fourthText.find('|');
    if (bar == std::string_view::npos) {
        return {};
    }
    const std::string_view half = cyrillic ? fourthText.substr(bar + 1) : fourthText.substr(0, bar);
    std::string out;
    for (const char c : half) {
        // Where char is signed, a byte such as 0xE0 is negative and would fail the 0x80 test
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const char32_t letter = text::DecodeByte(byte, text::kRussianCodePage);
            // Cyrillic capitals are 0x410..0x42F (Ё 0x401); the stress is written as one.
            if (letter >= 0x410 && letter <= 0x42F) {
                // Lower case lies 0x20 above the capital: 0x410 becomes 0x430, written as decimal
                // reference 1072 and then the accent.
                AppendReference(out, letter + 0x20);
                out += kAcute;
            } else if (letter == 0x401) {
                AppendReference(out, 0x451);
                out += kAcute;
            } else if (letter != 0) {
                AppendReference(out, letter);
            }
        } else if (AppendStressedLatin(out, c)) {
            continue;
        } else if ((c >= 'a' && c <= 'z') || c == ' ') {
            out += c;
        } else if (c == '\'') {
            // ASCII that fits none of these branches, such as a digit, a capital consonant or an
            // angle bracket, is dropped.
            out += "&#39;";
        }
    }
    return out;
}

std::string TranscriptionLine(std::string_view fourthText, bool cyrillic) {
    const std::string html = TranscriptionHtml(fourthText, cyrillic);
    if (html.empty()) {
        return {};
    }
    std::string line = "<br>";
    line += kSpanOpen;
    line += html;
    line += kSpanClose;
    return line;
}

std::string AdditionalTranscription(std::string_view fourthText, bool cyrillic) {
    const std::string html = TranscriptionHtml(fourthText, cyrillic);
    if (html.empty()) {
        return {};
    }
    std::string part(kSpanOpen);
    part += " | ";
    part += html;
    part += kSpanClose;
    return part;
}

}  // namespace quilmora::pages
