// Row drawing: alignment by input mode and option, the colour mark, selection colours and
// the focus frame, and rows drawn from the picker's own strings.
#include <gtest/gtest.h>

#include <map>

#include "tests/list/ListHarness.h"

namespace quilmora::test {
namespace {

using ui::Color;
using ui::Rgb;
namespace DF = ui::DrawFormat;

// Expected text colours. In the row strings a \x01 byte is the mark and the byte after it picks
// the colour: \x02 black, \x03 green, \x04 red, \x05 blue. Yellow and orange are expected only on
// a selected row.
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kOrange = Rgb(255, 174, 0);

// Writes a small database to a fresh folder, loads it into the list's dialog, and draws single
// rows from it. Its checks are EXPECT because a fatal gtest assertion cannot be used in a
// constructor or in a function that returns a value.
struct DrawProgram {
    DrawProgram() : folder(FreshFolder("draw")) {
        mkdb::Dictionary d;
        uint16_t form = 0;
        // The first literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the d, e and f of "def" would join \x04. The other letters after a code, such
        // as y or r, are not hex digits.
        for (const char* word :
             {"abc\x01\x04"
              "def",
              "plain", "x\x01\x05y", "pq\x01\x09rs", "tail\x01", "k\x01\x02m", "g\x01\x03h"}) {
            mkdb::VerbEntry e;
            e.verbId = 1;
            e.formNumber = form++;
            e.tableNumber = 10001;
            e.listWord = word;
            d.records.push_back(e);
        }
        // The rows for Russian input, one without a mark and one with it.
        for (const char* text : {"word a", "mixed\x01\x04z"}) {
            mkdb::SearchWord w;
            w.wordKey = 17001;
            w.text = text;
            d.searchWords.push_back(w);
        }
        std::vector<mkdb::SourceError> errors;
        EXPECT_TRUE(mkdb::WriteDatabases(d, folder, errors));
        EXPECT_TRUE(h.dlg.LoadFrom(folder));
        const HebrewDb& db = *h.dlg.m_pHebrewDb;
        // Maps each word, mark bytes included, to its position, so the tests need not know the
        // order of the entries. Looking up a word that was not loaded throws from at().
        for (uint32_t j = 0; j < db.AlphaEntryCount(); ++j) {
            VerbRecord r;
            db.ReadVerbRecord(db.AlphaEntryPosition(j), r);
            positions[std::string(r.secondText)] = db.AlphaEntryPosition(j);
        }
    }
    // Shows one entry in row 0 and returns the row as drawn.
    ui::headless::DrawnRow Draw(uint32_t entry, bool selected = false, bool focused = false) {
        h.list.SetEntry(0, entry);
        h.list.SetEntryCount(1);
        // Focus is only given here, never taken away, so a test that needs an unfocused row has to
        // draw it before a focused one.
        if (focused) {
            h.list.SetFocus();
        }
        h.list.SetCurSel(selected ? 0 : -1);
        h.list.UpdateWindow();
        const auto rows = h.backend.Rows(h.list);
        EXPECT_EQ(rows.size(), 1u);
        // A wrong row count is already reported above; the empty row keeps the caller from
        // indexing past the end.
        return rows.empty() ? ui::headless::DrawnRow{} : rows[0];
    }
    std::string folder;
    ListHarness h;
    std::map<std::string, uint32_t> positions;
};

// One expected text draw. Only the horizontal edges are held, so the top and bottom are not
// compared.
struct Piece {
    std::string text;
    Color color;
    int left;
    int right;
    unsigned format;
};

void ExpectPieces(const ui::headless::DrawnRow& row, const std::vector<Piece>& pieces) {
    // Stops the indexing below when the counts differ. It leaves only this function, and the
    // calling test goes on.
    ASSERT_EQ(row.texts.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(pieces[i].text);
        EXPECT_EQ(row.texts[i].bytes, pieces[i].text);
        EXPECT_EQ(row.texts[i].color, pieces[i].color);
        EXPECT_EQ(row.texts[i].rect.left, pieces[i].left);
        EXPECT_EQ(row.texts[i].rect.right, pieces[i].right);
        EXPECT_EQ(row.texts[i].format, pieces[i].format);
    }
}

TEST(ListDraw, AlignmentAndColourMark) {
    DrawProgram p;
    const Color normal = ui::GetSysColor(ui::SysColor::WindowText);
    const unsigned rtlRight = DF::Right | DF::RtlReading | DF::SingleLine;
    const unsigned rtlLeft = DF::Left | DF::RtlReading | DF::SingleLine;
    struct Case {
        const char* word;
        uint16_t input;
        bool left;
        std::vector<Piece> pieces;
    };
    // The list is 200 wide and a character takes 8. For "abc" and "def" aligned right, the prefix
    // covers 200 - 24 = 176 to 200, the right edge moves to 176, and the rest covers 152 to 176.
    const Case cases[] = {
        {"plain", INPUT_HEBREW, false, {{"plain", normal, 160, 200, rtlRight}}},
        {"plain", INPUT_HEBREW, true, {{"plain", normal, 0, 40, rtlLeft}}},
        // Three letters, the mark and red: the rest is drawn to the left of the prefix.
        {"abc\x01\x04"
         "def",
         INPUT_HEBREW,
         false,
         {{"abc", normal, 176, 200, rtlRight}, {"def", kRed, 152, 176, rtlRight}}},
        // Left alignment narrows the same way and draws the rest from the left edge.
        {"abc\x01\x04"
         "def",
         INPUT_HEBREW,
         true,
         {{"abc", normal, 0, 24, rtlLeft}, {"def", kRed, 0, 24, rtlLeft}}},
        {"x\x01\x05y",
         INPUT_HEBREW,
         false,
         {{"x", normal, 192, 200, rtlRight}, {"y", kBlue, 184, 192, rtlRight}}},
        {"k\x01\x02m",
         INPUT_HEBREW,
         false,
         {{"k", normal, 192, 200, rtlRight}, {"m", kBlack, 184, 192, rtlRight}}},
        {"g\x01\x03h",
         INPUT_HEBREW,
         false,
         {{"g", normal, 192, 200, rtlRight}, {"h", kGreen, 184, 192, rtlRight}}},
        // An unknown code leaves the colour as it is; a mark at the end draws nothing more.
        {"pq\x01\x09rs",
         INPUT_HEBREW,
         false,
         {{"pq", normal, 184, 200, rtlRight}, {"rs", normal, 168, 184, rtlRight}}},
        {"tail\x01",
         INPUT_HEBREW,
         false,
         {{"tail", normal, 168, 200, rtlRight}, {"", normal, 168, 168, rtlRight}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Both globals must be set before Draw, which paints the row at once.
        InputMode = c.input;
        g_bLeftAlignedList = c.left;
        ExpectPieces(p.Draw(p.positions.at(c.word)), c.pieces);
    }
}

TEST(ListDraw, RussianRowsAreLeftAlignedWhateverTheOption) {
    DrawProgram p;
    const Color normal = ui::GetSysColor(ui::SysColor::WindowText);
    InputMode = INPUT_RUSSIAN;
    for (bool left : {false, true}) {
        g_bLeftAlignedList = left;
        ExpectPieces(p.Draw(0), {{"word a", normal, 0, 48, DF::SingleLine}});
        // 48 is the entry of the second search word. Its "z" starts again at 0, since only the
        // right edge is narrowed by the prefix.
        ExpectPieces(p.Draw(48),
                     {{"mixed", normal, 0, 40, DF::SingleLine}, {"z", kRed, 0, 8, DF::SingleLine}});
    }
}

TEST(ListDraw, SelectionColoursAndFocusFrame) {
    DrawProgram p;
    const Color highlight = ui::GetSysColor(ui::SysColor::Highlight);
    const Color highlightText = ui::GetSysColor(ui::SysColor::HighlightText);
    const ui::Rect rowRect{0, 0, kListWidth, 18};

    const auto plain = p.Draw(p.positions.at("x\x01\x05y"));
    ASSERT_FALSE(plain.fills.empty());
    // The last fill is the one checked, since it covers whatever was filled before it.
    EXPECT_EQ(plain.fills.back().first, rowRect);
    EXPECT_NE(plain.fills.back().second, highlight);
    EXPECT_FALSE(plain.frame.has_value());

    const auto selected = p.Draw(p.positions.at("x\x01\x05y"), true, true);
    ASSERT_FALSE(selected.fills.empty());
    EXPECT_EQ(selected.fills.back(), std::make_pair(rowRect, highlight));
    // On a selected row the unmarked text takes the highlight text colour, and the blue of code
    // \x05 (0, 0, 255) is expected as yellow (255, 255, 0).
    ExpectPieces(selected,
                 {{"x", highlightText, 192, 200, DF::Right | DF::RtlReading | DF::SingleLine},
                  {"y", kYellow, 184, 192, DF::Right | DF::RtlReading | DF::SingleLine}});
    // The frame goes round the narrowed rectangle.
    ASSERT_TRUE(selected.frame.has_value());
    EXPECT_EQ(*selected.frame, kOrange);
    EXPECT_EQ(selected.frameRect, (ui::Rect{0, 0, kListWidth - 8, 18}));

    // Without a mark nothing is narrowed, so the frame goes round the whole row.
    const auto focusedPlain = p.Draw(p.positions.at("plain"), true, true);
    ASSERT_TRUE(focusedPlain.frame.has_value());
    EXPECT_EQ(focusedPlain.frameRect, rowRect);
}

// An entry number far outside the small database still gives one text draw, with no characters in
// it.
TEST(ListDraw, UndecodableEntryIsAnEmptyRow) {
    DrawProgram p;
    const auto row = p.Draw(0xFFFFFF00);
    ASSERT_EQ(row.texts.size(), 1u);
    EXPECT_EQ(row.texts[0].bytes, "");
}

TEST(ListDraw, PickerRowsDrawTheirOwnString) {
    DrawProgram p;
    const Color normal = ui::GetSysColor(ui::SysColor::WindowText);
    g_bTablePickerOpen = true;
    p.h.list.ResetContent();
    p.h.list.AddString("10001 ab\x01\x04z");
    p.h.list.UpdateWindow();
    const auto rows = p.h.backend.Rows(p.h.list);
    // Cleared before the assertion, which could otherwise leave the test early with the flag still
    // set for later tests.
    g_bTablePickerOpen = false;
    ASSERT_EQ(rows.size(), 1u);
    // The number is part of the prefix: 8 characters take 64, so "z" ends at 200 - 64 = 136.
    ExpectPieces(rows[0],
                 {{"10001 ab", normal, 136, 200, DF::Right | DF::RtlReading | DF::SingleLine},
                  {"z", kRed, 128, 136, DF::Right | DF::RtlReading | DF::SingleLine}});
}

}  // namespace
}  // namespace quilmora::test
