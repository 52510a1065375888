/*
 * Fills and clears the placeholder tokens of page texts. ReplaceAll puts a value in place of an
 * exact token, and NumberedToken spells a token with a zero-padded number. The two removal
 * functions share RemoveTokens, which scans once and asks a matcher for the token length at each
 * candidate position, 0 meaning no token there.
 */
#include "pages/TextTokens.h"

#include <cstdio>

namespace quilmora::pages {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters must already have passed DigitRunAt; nothing is checked here.
unsigned DigitsAt(std::string_view text, size_t pos, size_t count) {
    unsigned value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<unsigned>(text[pos + i] - '0');
    }
    return value;
}

bool DigitRunAt(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[pos + i])) {
            return false;
        }
    }
    return true;
}

// Length of a form token (p_NNN or p_aNN) at pos whose number lies in [first, last], else 0.
size_t FormTokenAt(std::string_view text, size_t pos, unsigned first, unsigned last) {
    if (text.compare(pos, 2, "p_") != 0) {
        return 0;
    }
    // Both spellings share one number range, so p_007 and p_a07 each count as 7. What follows is
    // not examined: in p_0123 the token is p_012 and the 3 stays.
    if (DigitRunAt(text, pos + 2, 3)) {
        const unsigned n = DigitsAt(text, pos + 2, 3);
        return n >= first && n <= last ? 5 : 0;
    }
    if (pos + 3 <= text.size() && text[pos + 2] == 'a' && DigitRunAt(text, pos + 3, 2)) {
        const unsigned n = DigitsAt(text, pos + 3, 2);
        return n >= first && n <= last ? 5 : 0;
    }
    return 0;
}

size_t ConjugationTokenAt(std::string_view text, size_t pos) {
    const std::string_view rest = text.substr(pos);
    if (const size_t n = FormTokenAt(text, pos, 0, 999); n != 0) {
        return n;
    }
    for (std::string_view word : {"p_tnum", "p_bin"}) {
        if (rest.starts_with(word)) {
            return word.size();
        }
    }
    if (rest.starts_with("fparam_") && DigitRunAt(text, pos + 7, 2)) {
        return 9;
    }
    return 0;
}

template <typename TokenAt>
void RemoveTokens(std::string& text, TokenAt tokenAt) {
    std::string out;
    size_t copied = 0;
    // Tokens start with p or f, so only those letters are tried; a token with another first letter
    // would need adding here. In "ap_012b" the match at 1 has length 5, copied becomes 6, and the
    // result is "ab".
    for (size_t pos = text.find_first_of("pf"); pos != std::string::npos;
         pos = text.find_first_of("pf", pos)) {
        const size_t length = tokenAt(text, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        out.append(text, copied, pos - copied);
        pos += length;
        copied = pos;
    }
    if (copied == 0) {
        return;
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

}  // namespace

void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement) {
    // An empty token would match at every position and the loop would never end.
    if (token.empty()) {
        return;
    }
    // The search resumes after the inserted text, so a replacement may contain the token itself,
    // as AddLearnerLabels relies on. Neither view may point into text, which changes under them.
    for (size_t pos = text.find(token); pos != std::string::npos;
         pos = text.find(token, pos + replacement.size())) {
        text.replace(pos, token.size(), replacement);
    }
}

std::string NumberedToken(std::string_view prefix, unsigned number, int width) {
    char digits[16];
    // The width is a minimum: 7 with width 3 gives "007", but 1234 keeps its four digits.
    std::snprintf(digits, sizeof digits, "%0*u", width, number);
    std::string token(prefix);
    token += digits;
    return token;
}

void RemoveFormTokens(std::string& text, unsigned first, unsigned last) {
    RemoveTokens(text, [first, last](std::string_view t, size_t pos) {
        return FormTokenAt(t, pos, first, last);
    });
}

void RemoveConjugationTokens(std::string& text) {
    RemoveTokens(text, ConjugationTokenAt);
}

}  // namespace quilmora::pages
