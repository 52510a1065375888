// The translation rows' shades after a row link.
#include <gtest/gtest.h>

#include <string>

#include "pages/RowShades.h"

namespace quilmora::pages::test {
namespace {

// "<tr S0 0><tr S1 1>…" for the shades given, one letter a row: e even, o odd, c chosen.
std::string Rows(const std::string& shades) {
    // The row's number in its id is its place in the string, so Rows("eoc") makes tab_0 even,
    // tab_1 odd and tab_2 chosen. A letter other than c and e counts as odd.
    std::string text;
    for (size_t n = 0; n < shades.size(); ++n) {
        const char* shade = shades[n] == 'c' ? "ffd988" : shades[n] == 'e' ? "f7f7f9" : "fdfcfd";
        text += "<tr bgcolor=#" + std::string(shade) + " id=\"tab_" + std::to_string(n) + "\">";
    }
    return text;
}

TEST(RowShades, TheChosenRowAloneIsHighlighted) {
    struct Case {
        const char* name;
        std::string before;
        unsigned rowCount;
        unsigned chosen;
        std::string after;
    };
    // A row that loses the highlight gets its shade back from its number: in "the highlight moves"
    // row 1 returns to odd while row 3 is marked. With a count of 2, row 1 is restored but row 2
    // keeps its highlight. The last two cases hold text that only resembles a row mark, such as an
    // unknown shade, a number with a leading zero or a missing closing quote, and must come back
    // byte for byte.
    const Case cases[] = {
        {"plain rows", Rows("eoeo"), 4, 2, Rows("eoco")},
        {"the highlight moves", Rows("ecoeo"), 5, 3, Rows("eooco")},
        {"no row chosen restores every row", Rows("eoc"), 3, 7, Rows("eoe")},
        {"the chosen row again", Rows("eco"), 3, 1, Rows("eco")},
        {"rows past the count stay", Rows("ecc"), 2, 0, Rows("coc")},
        {"row 1 is not row 12", Rows("eoeoeoeoeoeoe"), 13, 1, Rows("eceoeoeoeoeoe")},
        {"row 12 is not row 1", Rows("eoeoeoeoeoeoe"), 13, 12, Rows("eoeoeoeoeoeoc")},
        {"other shades, numbers and ends stay",
         "<tr bgcolor=#123456 id=\"tab_0\"><tr bgcolor=#ffd988 id=\"tab_01\">"
         "<tr bgcolor=#ffd988 id=\"tab_1x\"><tr bgcolor=#ffd988 id=\"tab_1",
         3, 2,
         "<tr bgcolor=#123456 id=\"tab_0\"><tr bgcolor=#ffd988 id=\"tab_01\">"
         "<tr bgcolor=#ffd988 id=\"tab_1x\"><tr bgcolor=#ffd988 id=\"tab_1"},
        {"a mark cut short", "x bgcolor=#ffd9", 3, 0, "x bgcolor=#ffd9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RecolourRows changes its argument in place, so it works on a copy of the case's text.
        std::string text = c.before;
        RecolourRows(text, c.rowCount, c.chosen);
        EXPECT_EQ(text, c.after);
    }
}

}  // namespace
}  // namespace quilmora::pages::test
