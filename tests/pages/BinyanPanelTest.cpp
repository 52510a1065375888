// The binyan panel: the shown verb's row highlighted and linked to itself, relatives of the
// same root linked gray, the last of several in one binyan, and no links in Russian input.

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/BinyanPanel.h"
#include "pages/BinyanPanelTexts.h"

namespace quilmora::pages {

using core::INPUT_RUSSIAN;
using core::InputMode;
using db::HebrewDb;
using db::VerbRecord;

namespace {

// Root records only (form 99); verb id, table, root key.
struct Root {
    uint32_t verb;
    uint32_t table;
    const char* key;
};
constexpr Root kRoots[] = {
    {1, 10100, "abc"},  {3, 30100, "abc"},  {5, 50200, "abc"},   // one root in binyans 1, 3, 5
    {2, 20100, "xyz"},                                           // alone in its binyan
    {6, 60100, "qqq"},  {7, 60200, "qqq"},  {8, 10300, "qqq"},   // two relatives in binyan 6
    {10, 70100, "rrr"}, {11, 70100, "rrr"}, {12, 70200, "rrr"},  // same table, same binyan
};

mkdb::Dictionary RootDictionary() {
    mkdb::Dictionary d;
    for (const Root& r : kRoots) {
        d.records.push_back(test::Rec(r.verb, 99, r.table, "r", r.key));
    }
    return d;
}

// One summary per panel row: "*" when highlighted, then "orange T:V" or "gray T:V" for a
// link; "?" when the row lacks its name.
std::vector<std::string> PanelRows(const std::string& panel) {
    std::vector<std::string> rows;
    for (size_t pos = panel.find("<tr"); pos != std::string::npos;) {
        const size_t next = panel.find("<tr", pos + 3);
        const std::string row =
            panel.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        std::string summary;
        if (row.starts_with("<tr bgcolor=\"#e6e5e9\"  bgcolor=\"#f7f7f9\">")) {
            summary += "*";
        }
        const size_t link = row.find("<a href=\"#command_");
        if (link != std::string::npos) {
            const size_t end = row.find('"', link + 18);
            summary += row.find("<span class=\"orange\">", end) == end + 2 ? "orange " : "gray ";
            summary += row.substr(link + 18, end - link - 18);
        }
        if (row.find(BinyanNames[rows.size()]) == std::string::npos) {
            summary += "?";
        }
        rows.push_back(summary);
        pos = next;
    }
    return rows;
}

class BinyanPanelTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        test::LoadDictionary(dlg, RootDictionary());
    }
    std::vector<std::string> PanelOf(uint32_t verb) {
        if (verb == 13) {
            BuildBinyanPanel(dlg, InPlaceRoot(13, 305, "ttt"));
        } else if (verb == 14) {
            BuildBinyanPanel(dlg, InPlaceRoot(14, 90100, "abc"));
        } else {
            BuildBinyanPanel(dlg, test::RecordOf(dlg, verb, 99));
        }
        return PanelRows(dlg.m_pageParts.binyanPanelText);
    }
    // The builder keeps table numbers within 10000..79999, so roots of table 305 (binyan 3)
    // and of binyan 9 are made in place.
    static VerbRecord InPlaceRoot(uint32_t verb, uint32_t table, std::string_view key) {
        VerbRecord root;
        root.length = 24;
        root.verbId = verb;
        root.formNumber = 99;
        root.tableNumber = table;
        root.firstText = "r";
        root.secondText = key;
        return root;
    }
};

TEST_F(BinyanPanelTest, RowsShowTheBinyanAndItsRelatives) {
    struct Case {
        uint32_t verb;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {2, {"", "*orange 20100:2", "", "", "", "", ""}},
        {3, {"gray 10100:1", "", "*orange 30100:3", "", "gray 50200:5", "", ""}},
        {8, {"*orange 10300:8", "", "", "", "", "gray 60200:7", ""}},
        {13, {"", "", "*orange 305:13", "", "", "", ""}},  // table 305: binyan 3
        {14, {"gray 10100:1", "", "gray 30100:3", "", "gray 50200:5", "", ""}},  // binyan 9
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelOf(c.verb), c.rows) << "verb " << c.verb;
    }
}

TEST_F(BinyanPanelTest, LastRelativeInFormIndexOrderWins) {
    // The two candidates of binyan 6 stand in the form index in the order 6, 7.
    const HebrewDb& db = *dlg.m_pHebrewDb;
    std::vector<uint32_t> order;
    for (uint32_t i = db.FindFormEntry(99)->index; i < db.FormEntryCount(); ++i) {
        VerbRecord r;
        if (db.ReadVerbRecord(db.FormEntryPosition(i), r) && r.tableNumber / 10000 == 6) {
            order.push_back(r.verbId);
        }
    }
    ASSERT_EQ(order, (std::vector<uint32_t>{6, 7}));
    BinyanRelatives relatives{};
    CollectSameRootVerbs(dlg, test::RecordOf(dlg, 8, 99), relatives);
    EXPECT_EQ(relatives[5].verbId, 7u);
}

TEST_F(BinyanPanelTest, SameTableIsNoRelative) {
    BinyanRelatives relatives{};
    CollectSameRootVerbs(dlg, test::RecordOf(dlg, 10, 99), relatives);
    EXPECT_EQ(relatives[6].verbId, 12u);  // 70200, not 11 of the root's own table
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(relatives[k].length, 0u) << "slot " << k + 1;
    }
    BinyanRelatives alone{};
    CollectSameRootVerbs(dlg, test::RecordOf(dlg, 2, 99), alone);
    for (const VerbRecord& slot : alone) {
        EXPECT_EQ(slot.length, 0u);
    }
}

TEST_F(BinyanPanelTest, RussianInputHighlightsWithoutLinks) {
    InputMode = INPUT_RUSSIAN;
    EXPECT_EQ(PanelOf(3), (std::vector<std::string>{"", "", "*", "", "", "", ""}));
    EXPECT_EQ(dlg.m_pageParts.binyanPanelText.find("<a "), std::string::npos);
}

TEST_F(BinyanPanelTest, SetsTheCurrentBinyanAndTable) {
    struct Case {
        uint32_t verb;
        uint8_t binyan;
        uint32_t table;
    };
    for (const Case& c : {Case{3, 3, 30100}, Case{13, 3, 305}, Case{14, 9, 90100}}) {
        PanelOf(c.verb);
        EXPECT_EQ(dlg.m_query.currentBinyan.load(), c.binyan);
        EXPECT_EQ(dlg.m_query.currentTable.load(), c.table);
    }
}

TEST_F(BinyanPanelTest, OrangeLinkTextIsExact) {
    BuildBinyanPanel(dlg, InPlaceRoot(13, 305, "ttt"));
    const std::string& panel = dlg.m_pageParts.binyanPanelText;
    EXPECT_NE(panel.find("<tr bgcolor=\"#e6e5e9\"  bgcolor=\"#f7f7f9\"><td align=right height=21 "
                         "style=\"border-top: 2px solid white;\"><a href=\"#command_305:13\">"
                         "<span class=\"orange\">&#1508;&#1497;&#1506;&#1500;</span></a></td>"),
              std::string::npos);
    EXPECT_TRUE(panel.starts_with("<nobr><img src=\"img/bin_e.png\""));
    EXPECT_TRUE(panel.ends_with("</table></nobr></td>"));
}

}  // namespace
}  // namespace quilmora::pages
