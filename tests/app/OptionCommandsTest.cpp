// Zoom and the anchored layout, the input-language and font commands, the list alignment,
// the guides and the update page.

#include <map>

#include "ProgramFixture.h"
#include "resources/DialogResources.h"
#include "ui/Services.h"

namespace quilmora::app::test {

using core::g_bLeftAlignedList;
using core::g_bWorkerBusy;
using core::ID_CHECK_UPDATES;
using core::ID_FONT_ARIAL;
using core::ID_FONT_TIMES;
using core::ID_GUIDE_ENGLISH;
using core::ID_GUIDE_HEBREW;
using core::ID_GUIDE_RUSSIAN;
using core::ID_HEBREW_INPUT;
using core::ID_LEFT_ALIGNED_LIST;
using core::ID_RUSSIAN_INPUT;
using core::ID_ZOOM;
using core::IDC_BROWSER;
using core::IDC_FRAME;
using core::IDC_LIST;
using core::IDC_LIST_LABEL;
using core::IDC_PROGRESS;
using core::IDC_SEARCH;
using core::IDC_SEARCH_LABEL;
using core::IDC_STATUS;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::QUERY_ALL_FORMS;

namespace {

namespace res = quilmora::resources;

// Takes a snapshot of the layout in screen coordinates. The dialog itself goes under key 0 and
// each child under its control id, so two children with the same id would overwrite each other and
// only one would be compared.
std::map<int, ui::Rect> Rects(CTarnelDlg& dlg) {
    std::map<int, ui::Rect> rects{{0, dlg.GetWindowRect()}};
    for (ui::Window* child : dlg.Children()) {
        rects[child->GetDlgCtrlID()] = child->GetWindowRect();
    }
    return rects;
}

// Zooming adds 210 to the width and 93 to the height. Each control answers by moving, stretching
// or both, and a second zoom must undo it exactly.
TEST(ZoomTest, GrowMovesEachControlByItsAnchorsAndShrinkRestoresEveryRectangle) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        const auto before = Rects(dlg);
        // Not settled at once, because the font checked next is a passing state that ends when the
        // search finishes.
        dlg.RunCommand(ID_ZOOM);
        // The input-language command gave both the large font; the box takes the small
        // one again when the finished search gives it the focus.
        EXPECT_EQ(dlg.SearchBox().GetFont(), dlg.FontHebrewLarge());
        run.backend.Settle();
        EXPECT_TRUE(dlg.SearchBox().HasFocus());
        EXPECT_EQ(dlg.SearchBox().GetFont(), dlg.FontHebrewSmall());
        const auto after = Rects(dlg);
        struct Expect {
            int id;
            // What is added to each edge. Equal values on opposite edges move a control, unequal
            // ones stretch it: the list has 210, 0, 210, 93, so it moves right by 210, keeps its
            // width and grows 93 taller. The status line only moves down.
            int dLeft, dTop, dRight, dBottom;
        } expects[] = {
            {0, 0, 0, 210, 93},
            {IDC_BROWSER, 0, 0, 210, 93},
            {IDC_SEARCH_LABEL, 210, 0, 210, 0},
            {IDC_LIST_LABEL, 210, 0, 210, 0},
            {IDC_SEARCH, 210, 0, 210, 0},
            {IDC_LIST, 210, 0, 210, 93},
            {IDC_PROGRESS, 210, 93, 210, 93},
            {IDC_STATUS, 0, 93, 0, 93},
            {IDC_FRAME, 210, 0, 210, 93},
        };
        for (const Expect& e : expects) {
            // Lookup with at() throws on a missing id, so a control that vanished in the zoom
            // fails the test instead of being compared as an empty rectangle.
            const ui::Rect& b = before.at(e.id);
            const ui::Rect& a = after.at(e.id);
            EXPECT_EQ(a, (ui::Rect{b.left + e.dLeft, b.top + e.dTop, b.right + e.dRight,
                                   b.bottom + e.dBottom}))
                << e.id;
        }
        // The client origin the framework converts with is the frame allowance of a
        // dialog frame, a caption and a one-line menu bar.
        const ui::Rect frame = dlg.GetWindowRect();
        // Runs over every child, including those without a row in the table above.
        for (ui::Window* child : dlg.Children()) {
            const ui::Rect r = child->GetWindowRect();
            const ui::Point client = dlg.ScreenToClient({r.left, r.top});
            // Horizontally only the dialog frame lies between window and client area; vertically
            // the caption and the menu bar are added to it.
            EXPECT_EQ(client.x,
                      r.left - frame.left - ui::GetSystemMetrics(ui::Metric::DialogFrameWidth));
            EXPECT_EQ(client.y, r.top - frame.top -
                                    (ui::GetSystemMetrics(ui::Metric::CaptionHeight) +
                                     ui::GetSystemMetrics(ui::Metric::MenuHeight) +
                                     ui::GetSystemMetrics(ui::Metric::DialogFrameHeight)));
        }
        EXPECT_FALSE(dlg.m_pageStyle.small);
        EXPECT_EQ(dlg.List().GetFont(), dlg.FontHebrewLarge());
        EXPECT_EQ(dlg.SearchBox().GetText(), "");
        // The list is filled again after the zoom with the same seven entries, not merely resized.
        EXPECT_EQ(dlg.List().EntryCount(), 7u);

        dlg.RunCommand(ID_ZOOM);
        run.backend.Settle();
        // Compares the whole maps, so a control absent from the table of offsets must return to
        // its place as well.
        EXPECT_EQ(Rects(dlg), before);
        EXPECT_TRUE(dlg.m_pageStyle.small);
        EXPECT_EQ(dlg.List().GetFont(), dlg.FontHebrewSmall());
    });
}

// A language change during a search has to be refused completely: a half-done change would leave
// the mode, the marks and the keyboard layout disagreeing.
TEST(InputLanguageTest, IgnoredWhileASearchRunsAndWorksAfter) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        dlg.RunCommand(145);  // a query on the worker, not yet settled
        // If the worker had already finished, the command below would be accepted and the checks
        // on refusal would mean nothing.
        ASSERT_TRUE(g_bWorkerBusy);
        dlg.RunCommand(ID_RUSSIAN_INPUT);
        EXPECT_EQ(InputMode.load(), INPUT_HEBREW);
        EXPECT_TRUE(dlg.GetMenu()->IsChecked(ID_HEBREW_INPUT));
        EXPECT_FALSE(dlg.GetMenu()->IsChecked(ID_RUSSIAN_INPUT));
        EXPECT_EQ(dlg.SearchBox().m_hKeyboardLayout, ui::kLayoutHebrew);
        run.backend.Settle();

        // The same command as before, now with the worker idle, so the only difference is the
        // finished search.
        dlg.RunCommand(ID_RUSSIAN_INPUT);
        run.backend.Settle();
        EXPECT_EQ(InputMode.load(), INPUT_RUSSIAN);
        EXPECT_EQ(dlg.SearchBox().m_hKeyboardLayout, ui::kLayoutRussian);
        EXPECT_TRUE(dlg.GetMenu()->IsChecked(ID_RUSSIAN_INPUT));
        EXPECT_EQ(dlg.List().GetFont(), dlg.FontRussianSmall());
        // Only the search part is shown, since the list orders do not apply to Russian input.
        EXPECT_EQ(dlg.StatusText(), "[ALL FORMS]");
        EXPECT_EQ(dlg.List().EntryCount(), 2u);

        dlg.RunCommand(ID_HEBREW_INPUT);
        run.backend.Settle();
        EXPECT_EQ(InputMode.load(), INPUT_HEBREW);
        // The Root search begun at the start is not brought back; a change of input language ends
        // in All Forms.
        EXPECT_EQ(dlg.m_query.filterKind, QUERY_ALL_FORMS);
        EXPECT_EQ(dlg.StatusText(), "[ALL FORMS] [ALPHABETICAL]");
        EXPECT_EQ(dlg.List().EntryCount(), 7u);
    });
}

TEST(PageFontTest, HeadTextTakesTheClassAndTheSize) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        EXPECT_NE(dlg.m_pageStyle.headText.find("ar 15"), std::string::npos);
        dlg.RunCommand(ID_FONT_TIMES);
        EXPECT_EQ(dlg.m_pageStyle.fontClass, "tm");
        // The head text has to carry both the new class and the present size.
        EXPECT_NE(dlg.m_pageStyle.headText.find("tm small"), std::string::npos);
        // No placeholder may be left in the finished head text.
        EXPECT_EQ(dlg.m_pageStyle.headText.find("p_font"), std::string::npos);
        EXPECT_TRUE(dlg.GetMenu()->IsChecked(ID_FONT_TIMES));
        EXPECT_FALSE(dlg.GetMenu()->IsChecked(ID_FONT_ARIAL));
        // Zooming first shows that choosing a font later uses the current size: the same command
        // now gives "big" where it gave "small".
        dlg.RunCommand(ID_ZOOM);
        run.backend.Settle();
        dlg.RunCommand(ID_FONT_TIMES);
        EXPECT_NE(dlg.m_pageStyle.headText.find("tm big"), std::string::npos);
        // The list and the search box keep their Arial fonts.
        EXPECT_EQ(dlg.List().GetFont().face, "Arial");
    });
}

TEST(LeftAlignedListTest, TogglesMarkAndFlag) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // The option starts off, so three uses give on, off, on. The mark and the global flag are
        // both checked each time because they are separate state that must not drift apart.
        for (bool expected : {true, false, true}) {
            dlg.RunCommand(ID_LEFT_ALIGNED_LIST);
            EXPECT_EQ(dlg.GetMenu()->IsChecked(ID_LEFT_ALIGNED_LIST), expected);
            EXPECT_EQ(g_bLeftAlignedList.load(), expected);
        }
    });
}

TEST(HelpCommandsTest, GuidesAndUpdatePage) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        dlg.RunCommand(ID_GUIDE_RUSSIAN);
        dlg.RunCommand(ID_GUIDE_ENGLISH);
        dlg.RunCommand(ID_GUIDE_HEBREW);
        dlg.RunCommand(ID_CHECK_UPDATES);
    });
    // Read after the run has ended, since the backend outlives the dialog and keeps its requests
    // in the order they were made.
    const auto& shell = run.backend.ShellRequests();
    // Stops the test on a wrong count, as the indexing below would otherwise reach past the end.
    ASSERT_EQ(shell.size(), 4u);
    // The English and Hebrew guides lie beside the Russian one.
    const char* guides[] = {"index.htm", "index-en.htm", "index-he.htm"};
    // The expected names follow the order of the commands above: Russian, English, Hebrew. Each
    // guide is named without a path and relies on the program folder given as the directory.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shell[i].verb, "open");
        EXPECT_EQ(shell[i].file, guides[i]);
        EXPECT_EQ(shell[i].dir, folder.Dir());
    }
    EXPECT_EQ(shell[3].verb, "open");
    // Only the two ends of the address are fixed, so its middle can change without breaking the
    // test.
    EXPECT_TRUE(shell[3].file.ends_with("/new.php")) << shell[3].file;
    EXPECT_TRUE(shell[3].file.starts_with("http")) << shell[3].file;
    EXPECT_EQ(shell[3].dir, folder.Dir());
    EXPECT_TRUE(run.backend.MessageBoxes().empty());
}

// The window opens taller when the desktop says how tall a window may be, leaving room for
// the window manager's frame within that height; it never shrinks below the template's size
// (zoomed, one step more).
TEST(WindowSizeTest, OpensTallerWithinTheWorkAreaAndKeepsTheTemplateAsItsLeast) {
    constexpr int kTemplateHeight = 545;  // 286 dialog units and the frame, headless metrics
    enum class Opens { AtTemplate, Taller };
    struct Case {
        int workArea;
        Opens opens;
    };
    // A work area of 0 means none was reported, so the template's height is used. 2000 leaves
    // plenty of room, 545 + 70 = 615 only a little, and 300 is less than the template, which must
    // not be cut down to fit.
    const Case cases[] = {{0, Opens::AtTemplate},
                          {2000, Opens::Taller},
                          {kTemplateHeight + 70, Opens::Taller},
                          {300, Opens::AtTemplate}};
    for (const Case& c : cases) {
        ProgramFolder folder;
        ProgramRun run(folder);
        // Has to come before Run, because the opening height is chosen while the window is being
        // created.
        run.backend.SetWorkAreaHeight(c.workArea);
        run.Run([&](CTarnelDlg& dlg) {
            const ui::Rect r = dlg.GetWindowRect();
            if (c.opens == Opens::AtTemplate) {
                EXPECT_EQ(r.Height(), kTemplateHeight) << "work area " << c.workArea;
            } else {
                EXPECT_GT(r.Height(), kTemplateHeight) << "work area " << c.workArea;
                EXPECT_LT(r.Height(), c.workArea) << "the frame must fit too";
            }
            // The least height remains 545 even when the window opened taller, so the user can
            // shrink it to the template but no further.
            EXPECT_EQ(dlg.GetMinimumSize(), (ui::Size{r.Width(), kTemplateHeight}));
            // The list was filled for its new height.
            EXPECT_EQ(
                dlg.List().GetScrollInfo().page,
                std::min<int>(static_cast<int>(dlg.List().EntryCount()),
                              dlg.List().GetClientRect().Height() / dlg.List().MeasureItem(0)));
            // The list page checked above is the smaller of the entry count and the whole rows
            // that fit: with seven entries and room for more, it is 7.
            dlg.RunCommand(ID_ZOOM);
            run.backend.Settle();
            // The minimum grows by the zoom step, to 545 + 93 = 638, and the second zoom takes the
            // same amount off again.
            EXPECT_EQ(dlg.GetMinimumSize(), (ui::Size{r.Width() + 210, kTemplateHeight + 93}));
            dlg.RunCommand(ID_ZOOM);
            run.backend.Settle();
            EXPECT_EQ(dlg.GetMinimumSize(), (ui::Size{r.Width(), kTemplateHeight}));
        });
    }
}

// A refusal by the shell must reach the user, with the name of the file or page, so that it can be
// opened by hand.
TEST(HelpCommandsTest, AGuideOrUpdatePageNothingCanOpenIsSaidInAMessageBox) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.backend.SetShellAccepts(false);
    run.Run([&](CTarnelDlg& dlg) {
        dlg.RunCommand(ID_GUIDE_RUSSIAN);
        dlg.RunCommand(ID_CHECK_UPDATES);
    });
    // Refused requests are recorded too, which shows that each was tried once and not repeated.
    EXPECT_EQ(run.backend.ShellRequests().size(), 2u);
    const auto& boxes = run.backend.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "No program on this computer could open the user's guide (index.htm).");
    EXPECT_EQ(boxes[0].caption, "Dravon");
    // The address is left out of the expected text, so only the wording around it and its ending
    // are checked.
    EXPECT_TRUE(
        boxes[1].text.starts_with("No program on this computer could open the update "
                                  "page (http"))
        << boxes[1].text;
    EXPECT_TRUE(boxes[1].text.ends_with("/new.php).")) << boxes[1].text;
    // Tests the icon bit alone, leaving the other flags of the box free.
    EXPECT_NE(boxes[1].flags & ui::MessageBoxFlags::IconWarning, 0u);
}

}  // namespace
}  // namespace quilmora::app::test
