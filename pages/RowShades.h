#pragma once
// The shades of the translation rows after a row link: the chosen row takes the highlight,
// every other row its alternating shade back. One pass over the panel's text, however many
// rows it has.

#include <string>

namespace quilmora::pages {

// Rewrites the marks "bgcolor=#SSSSSS id=\"tab_N\"" of rows N < rowCount in `text`: row
// `chosen` from either plain shade (f7f7f9, fdfcfd) to the highlight ffd988, every other row
// from the highlight to f7f7f9 (even N) or fdfcfd (odd N). Other text is left as it is.
void RecolourRows(std::string& text, unsigned rowCount, unsigned chosen);

}  // namespace quilmora::pages
