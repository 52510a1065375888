/*
 * Checks the list box's selection, searching, owner drawing and scrolling through a host dialog
 * that records selection changes. The fixture fills the list with five rows, and the tests then
 * drive it either by direct calls, which are expected to notify nobody, or by simulated keys and
 * clicks, which are. Row numbers in the expectations follow the order in which the fixture adds
 * the rows.
 */
#include <vector>

#include "Fixture.h"
#include "ui/ListBox.h"

namespace quilmora::ui::testing {
namespace {

// The unnamed namespace keeps this class apart from the one of the same name in the layout tests.
class Host : public Dialog {
  public:
    Host() : Dialog(SmallDialog()) {}
    void DoDataExchange(DataExchange& dx) override { dx.Control(1004, list); }
    // Reads the selection during the notification, which shows that the list has already moved by
    // the time its parent is told.
    bool OnNotify(int controlId, Notify code) override {
        if (code == Notify::SelChange) {
            notified.push_back({controlId, list.GetCurSel()});
        }
        return false;
    }
    ListBox list;
    std::vector<std::pair<int, int>> notified;  // control, selection at the time
};

class ListBoxTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(host.CreateModeless());
        // Rows 0 to 4. Two begin with beta in different case, which the search test needs.
        for (const char* row : {"alpha", "Beta", "gamma", "beta two", "delta"}) {
            host.list.AddString(row);
        }
        backend.RunPending();
    }
    Host host;
};

TEST_F(ListBoxTest, UpDownMoveTheSelectionAndTellTheParent) {
    struct Step {
        int key;
        int expected;
        bool notifies;
    };
    host.list.SetCurSel(1);
    EXPECT_TRUE(host.notified.empty()) << "SetCurSel notifies nobody";
    // The steps form a chain, each starting on the row where the one before ended. A key that
    // leaves the selection where it was, such as Down on row 4 or Up on row 0, must not notify.
    const Step steps[] = {{Key::Down, 2, true},  {Key::Down, 3, true}, {Key::Down, 4, true},
                          {Key::Down, 4, false}, {Key::Up, 3, true},   {Key::Home, 0, true},
                          {Key::Up, 0, false},   {Key::End, 4, true},  {Key::Left, 4, false}};
    for (const Step& s : steps) {
        host.notified.clear();
        backend.Key(host.list, s.key);
        EXPECT_EQ(host.list.GetCurSel(), s.expected) << "key " << s.key;
        if (s.notifies) {
            ASSERT_EQ(host.notified.size(), 1u) << "key " << s.key;
            EXPECT_EQ(host.notified[0], std::make_pair(1004, s.expected));
        } else {
            EXPECT_TRUE(host.notified.empty()) << "key " << s.key;
        }
    }
}

TEST_F(ListBoxTest, ClickSelectsTheRowUnderTheMouseAndTakesTheFocus) {
    ASSERT_TRUE(backend.ClickRow(host.list, 2));
    EXPECT_EQ(host.list.GetCurSel(), 2);
    EXPECT_EQ(host.notified, (std::vector<std::pair<int, int>>{{1004, 2}}));
    EXPECT_TRUE(host.list.HasFocus());
    EXPECT_FALSE(backend.ClickRow(host.list, 40)) << "no such visible row";
}

TEST_F(ListBoxTest, SelectStringSearchesAfterTheStartRowAndWrapsIgnoringCase) {
    struct Case {
        int startAfter;
        const char* prefix;
        int expected;
    };
    // The search begins on the row after startAfter, so -1 begins at row 0. From 3, "BETA" tries
    // row 4, wraps to 0 and finds row 1. An empty prefix matches the very next row, and -1 means
    // no match.
    const Case cases[] = {{-1, "beta", 1}, {1, "beta", 3}, {3, "BETA", 1},
                          {0, "", 1},      {4, "alp", 0},  {-1, "zeta", -1}};
    for (const Case& c : cases) {
        // No case expects row 4, so finding it selected afterwards shows that a failed search left
        // the selection alone.
        host.list.SetCurSel(4);
        const int found = host.list.SelectString(c.startAfter, c.prefix);
        EXPECT_EQ(found, c.expected) << c.startAfter << " " << c.prefix;
        EXPECT_EQ(host.list.GetCurSel(), c.expected < 0 ? 4 : c.expected);
    }
    EXPECT_TRUE(host.notified.empty());
}

TEST_F(ListBoxTest, RowsAreMeasuredAndDrawnThroughTheOwnerDrawHooks) {
    class Tall : public ListBox {
      public:
        int MeasureItem(int) override { return 18; }
        void DrawItem(const DrawItemInfo& info) override {
            Rect r = info.rect;
            info.dc->SetTextColor(info.selected ? Rgb(255, 0, 0) : Rgb(0, 0, 0));
            info.dc->DrawText(GetText(info.index), r, DrawFormat::Right | DrawFormat::RtlReading);
        }
    };
    Tall tall;
    // The height is 65: two pixels of border and 63 of client area, which holds three rows of 18
    // and nine pixels of a fourth.
    ASSERT_TRUE(tall.Create(&host, 77, Rect{0, 0, 100, 18 * 3 + 2 + 9},
                            Style::Visible | Style::Border | Style::OwnerDrawVariable));
    for (int i = 0; i < 6; ++i) {
        tall.AddString(std::string(1, static_cast<char>('a' + i)));
    }
    tall.SetCurSel(1);
    // Lets pending work finish so that the rows have been drawn before they are read back.
    backend.RunPending();
    EXPECT_EQ(tall.VisibleRowCount(), 4) << "no integral height: the cut row counts";
    const auto rows = backend.Rows(tall);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].Text(), "b");
    EXPECT_TRUE(rows[1].selected);
    ASSERT_EQ(rows[1].texts.size(), 1u);
    EXPECT_EQ(rows[1].texts[0].color, Rgb(255, 0, 0));
    // 100 wide less a pixel of border on each side leaves 98; row 2 likewise spans 2 * 18 = 36 to
    // 54.
    EXPECT_EQ(rows[1].texts[0].rect.right, 98);
    EXPECT_EQ(rows[2].rect, (Rect{0, 36, 98, 54}));
}

TEST_F(ListBoxTest, AListWithoutItsOwnBarLeavesTheScrollBarToTheProgram) {
    // The template's list style asks for no scroll bar, so neither a line down nor a wheel notch
    // may move the rows.
    backend.Scroll(host.list, SB_LINEDOWN);
    backend.Wheel(host.list, -120);
    EXPECT_EQ(host.list.GetTopIndex(), 0);
    EXPECT_EQ(host.list.GetScrollInfo(), ScrollInfo{});
    // Position 95 is too far for a range of 0 to 99 with a page of 10: the last valid one is 99 -
    // 10 + 1 = 90.
    host.list.SetScrollInfo(ScrollInfo{0, 99, 10, 95, 0});
    EXPECT_EQ(host.list.GetScrollInfo().pos, 90) << "kept within max - page + 1";
    EXPECT_TRUE(host.list.IsScrollBarVisible());
}

TEST_F(ListBoxTest, DeletingAndInsertingKeepTheSelectionOnItsRow) {
    // The selection follows "gamma": inserting above moves it from 2 to 3 and deleting above moves
    // it back. Deleting the selected row itself leaves nothing selected rather than passing to a
    // neighbour.
    host.list.SetCurSel(2);
    host.list.InsertString(0, "first");
    EXPECT_EQ(host.list.GetCurSel(), 3);
    host.list.DeleteString(0);
    EXPECT_EQ(host.list.GetCurSel(), 2);
    host.list.DeleteString(2);
    EXPECT_EQ(host.list.GetCurSel(), -1);
    host.list.ResetContent();
    EXPECT_EQ(host.list.GetCount(), 0);
    // An empty list has no row 0, so the call reports -1.
    EXPECT_EQ(host.list.SetCurSel(0), -1);
}

}  // namespace
}  // namespace quilmora::ui::testing
