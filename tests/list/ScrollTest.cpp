// The sliding window over results of 0, 1, P - 1, P, P + 1 and 210000 entries: every scroll
// code, the keys, the wheel and a thumb drag, with the pages shown along the way.
#include <gtest/gtest.h>

#include "tests/list/ListHarness.h"

namespace quilmora::test {
namespace {

using ui::Key::Down;
using ui::Key::End;
using ui::Key::Home;
using ui::Key::Left;
using ui::Key::PageDown;
using ui::Key::PageUp;
using ui::Key::Up;

// Select sets the row straight through SetCurSel; the other three go through the headless backend
// as user input.
enum class Act { Key, Wheel, Scroll, Select };

// A step's expectations are absolute, not relative to the step before. The entry selected is top +
// sel, so End over 21 entries gives top 1 and sel 19, which is entry 20, the last one.
struct Step {
    Act act;
    int arg;
    int pos;  // thumb position for Scroll
    int top;  // expected afterwards
    // A row within the window, not an entry number; -1 means no selection.
    int sel;
    int shows;  // pages shown by this step
};

Step K(int key, int top, int sel, int shows) {
    return {Act::Key, key, 0, top, sel, shows};
}
Step W(int delta, int top, int sel, int shows) {
    return {Act::Wheel, delta, 0, top, sel, shows};
}
Step S(int code, int pos, int top, int sel, int shows) {
    return {Act::Scroll, code, pos, top, sel, shows};
}
// The expected row is the row asked for. The caller passes the top because selecting must not
// scroll, and the 0 says that selecting from code shows no page.
Step Sel(int row, int top) {
    return {Act::Select, row, 0, top, row, 0};
}

// The steps of one case build on each other: each starts from the top and selection its
// predecessor left.
struct Case {
    uint32_t count;
    std::vector<Step> steps;
};

TEST(ListScroll, KeysWheelAndScrollCodesOverEveryResultSize) {
    using namespace ui;
    // The highest top is count - 20, or 0 when everything fits: 210000 entries stop at 209980, so
    // a thumb at 250000 ends there. Paging moves the window and keeps the selected row: with 21
    // entries PageDown from top 0, row 1 gives top 1, row 1. Down scrolls only from the bottom
    // row, as after Sel(19, 0), where top becomes 1 and the row stays 19.
    const Case cases[] = {
        // Nothing moves and nothing is selected in an empty result.
        {0,
         {K(End, 0, -1, 2), K(Down, 0, -1, 1), K(PageDown, 0, -1, 1), W(-120, 0, -1, 1),
          K(Up, 0, -1, 0), K(Left, 0, -1, 0), S(SB_BOTTOM, 0, 0, -1, 1)}},
        {1,
         {K(End, 0, 0, 2), K(Down, 0, 0, 1), W(-360, 0, 0, 1), K(PageDown, 0, 0, 1),
          K(Up, 0, 0, 1)}},
        {kListRows - 1,
         {K(End, 0, 18, 2), K(Home, 0, 0, 2), K(Down, 0, 1, 0), K(PageDown, 0, 1, 1),
          W(120, 0, 0, 0), S(SB_THUMBTRACK, 5, 0, 0, 0)}},
        {kListRows, {K(End, 0, 19, 2), K(Down, 0, 19, 1), K(PageUp, 0, 19, 1)}},
        {kListRows + 1,
         {K(End, 1, 19, 2), K(Down, 1, 19, 1), K(Home, 0, 0, 2), K(Up, 0, 0, 1), W(-120, 0, 1, 0),
          K(PageDown, 1, 1, 1), K(PageUp, 0, 1, 1), Sel(19, 0), K(Down, 1, 19, 1),
          K(Down, 1, 19, 1)}},
        {kItemTableSize,
         {K(PageDown, 20, -1, 1), K(PageDown, 40, -1, 1), K(End, 209980, 19, 2),
          K(Up, 209980, 18, 0), K(Home, 0, 0, 2), K(Down, 0, 1, 0),
          // The rows follow a dragged thumb; the page follows only when it is let go.
          S(SB_THUMBTRACK, 100000, 100000, 1, 0), S(SB_THUMBTRACK, 250000, 209980, 1, 0),
          S(SB_THUMBTRACK, 5, 5, 1, 0), S(SB_ENDSCROLL, 0, 5, 1, 1),
          S(SB_THUMBPOSITION, 7, 7, 1, 0), S(SB_LINEDOWN, 0, 8, 1, 1), S(SB_LINEUP, 0, 7, 1, 1),
          S(SB_PAGEUP, 0, 0, 1, 1), S(SB_LINEUP, 0, 0, 1, 1), S(SB_BOTTOM, 0, 209980, 1, 1),
          S(SB_PAGEDOWN, 0, 209980, 1, 1), S(SB_TOP, 0, 0, 1, 1), Sel(19, 0), K(Down, 1, 19, 1),
          W(-120, 2, 19, 1), W(120, 2, 18, 0), K(Left, 2, 18, 0), K('A', 2, 18, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        // A new list for each case, so no scroll position or page count carries over.
        ListHarness h;
        h.Fill(c.count);
        // The list box holds rows for the visible entries only: 20 for 210000 entries, 1 for one
        // entry, 0 for none.
        const int rows = static_cast<int>(std::min<uint32_t>(c.count, kListRows));
        ScrollInfo expected;
        // The range ends at the last entry's index, so an empty result has a maximum of -1.
        expected.max = static_cast<int>(c.count) - 1;
        expected.page = rows;
        EXPECT_EQ(h.list.GetScrollInfo().max, expected.max);
        EXPECT_EQ(h.list.GetScrollInfo().page, expected.page);
        EXPECT_EQ(h.Top(), 0);
        EXPECT_EQ(h.list.GetCount(), rows);
        EXPECT_EQ(h.list.GetCurSel(), -1);
        // Setting the entry count shows one page by itself, for an empty result too.
        EXPECT_EQ(h.shownEntries, 1);
        int step = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << step++);
            // The counter runs on through the whole case, so a step is judged by the difference.
            const int before = h.shownEntries;
            switch (s.act) {
                case Act::Key:
                    h.backend.Key(h.list, s.arg);
                    break;
                case Act::Wheel:
                    h.backend.Wheel(h.list, s.arg);
                    break;
                case Act::Scroll:
                    h.backend.Scroll(h.list, s.arg, s.pos);
                    break;
                case Act::Select:
                    h.list.SetCurSel(s.arg);
                    break;
            }
            EXPECT_EQ(h.Top(), s.top);
            EXPECT_EQ(h.list.GetCurSel(), s.sel);
            EXPECT_EQ(h.shownEntries - before, s.shows);
            // Holds after the SB_THUMBTRACK steps too, though no SB_ENDSCROLL has followed them
            // yet.
            EXPECT_FALSE(g_bThumbTracking.load());
            // Value(n) is 3 + 7n, different for each entry, so a window off by one fails here. At
            // top 20, row 0 must hold 143.
            for (int r = 0; r < rows; ++r) {
                ASSERT_EQ(h.list.GetItemData(r),
                          ListHarness::Value(static_cast<uint32_t>(s.top + r)))
                    << "row " << r;
            }
        }
    }
}

TEST(ListScroll, ANewResultReplacesTheRowsAndStartsAtTheTop) {
    ListHarness h;
    h.Fill(kItemTableSize);
    h.backend.Key(h.list, ui::Key::End);
    // Drops the visible rows while the window is at the far end, so that the refill must also
    // bring the top back to 0.
    h.list.RemoveAllRows();
    EXPECT_EQ(h.list.GetCount(), 0);
    h.Fill(3);
    EXPECT_EQ(h.list.GetCount(), 3);
    EXPECT_EQ(h.Top(), 0);
    EXPECT_EQ(h.list.GetCurSel(), -1);
    EXPECT_EQ(h.list.EntryCount(), 3u);
    // Entry 0 clears the table: nothing of the old result is left past the new count.
    EXPECT_EQ(h.list.ItemTable()[3], 0u);
    // This slot held 3 + 7 * 209999 = 1469996 after the first fill. Value never gives 0, so a 0
    // can only come from the clear.
    EXPECT_EQ(h.list.ItemTable()[kItemTableSize - 1], 0u);
}

TEST(ListScroll, BigRowsHoldFewerEntries) {
    ListHarness h;
    h.dlg.m_pageStyle.small = false;
    h.Fill(100);
    // 360 / 26 is 13 in whole numbers; the 22 pixels left over hold no further row.
    EXPECT_EQ(h.list.GetCount(), (kListRows * 18) / 26);
    EXPECT_EQ(h.list.GetItemHeight(0), 26);
    // The same list is filled again, which shows that the row height is not fixed when the window
    // is created.
    h.dlg.m_pageStyle.small = true;
    h.Fill(100);
    EXPECT_EQ(h.list.GetItemHeight(0), 18);
}

TEST(ListInput, ClickClearsTheSavedRowLinkAndLayoutRequestStartsTheCheck) {
    ListHarness h;
    h.Fill(5);
    // Set to something first, so that the click has a link to clear.
    h.dlg.m_savedRowLink = "file:///x/welcome.htm#command_1:2";
    h.backend.ClickRow(h.list, 2);
    EXPECT_TRUE(h.dlg.m_savedRowLink.empty());
    EXPECT_EQ(h.list.GetCurSel(), 2);
    h.list.Send(ui::Message::Layout(ui::MsgId::InputLangChangeRequest, 0x04190419));
    EXPECT_EQ(h.layoutChecks, 1);
}

}  // namespace
}  // namespace quilmora::test
