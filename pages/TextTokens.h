#pragma once
// Token replacement on page texts: templates carry plain word tokens (p_000, fparam_04, i_3)
// that are replaced, every occurrence, by the texts of a verb.

#include <cstdint>
#include <string>
#include <string_view>

namespace quilmora::pages {

// Replaces every occurrence of token by text, scanning on after each inserted text.
void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement);

// "prefix" followed by number in decimal, zero-padded to width digits.
std::string NumberedToken(std::string_view prefix, unsigned number, int width);

// Removes the form tokens p_NNN and p_aNN whose number lies in [first, last], in one pass.
void RemoveFormTokens(std::string& text, unsigned first, unsigned last);

// Removes every token of the conjugation template still left: p_NNN, p_aNN, p_tnum, p_bin
// and fparam_NN.
void RemoveConjugationTokens(std::string& text);

}  // namespace quilmora::pages
