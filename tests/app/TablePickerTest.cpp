// The table picker opened by command 152: rows, preselection, Ok, Cancel and the flags.

#include "ProgramFixture.h"
#include "controls/TabList.h"
#include "controls/TableModels.h"

namespace quilmora::app::test {
namespace {

constexpr unsigned ID_VERBS_IN_ONE_TABLE = 152;

// Holds what the picker showed while it was open. The defaults are what remains if the responder
// never ran, so a picker that never opened reads as no rows, no selection, an unlocked list and
// false flags.
struct Seen {
    std::vector<std::string> rows;
    int selected = -1;
    bool lockedMainList = false;
    bool flags = false;
};

// Opens the picker, records it, then closes it with `close` (which may select first).
Seen OpenPicker(CTarnelDlg& dlg, ProgramRun& run, const std::function<void(CTabList&)>& close) {
    Seen seen;
    // The responder must be in place before the command runs, since it both reads the picker and
    // closes it. It records first and calls `close` last, so a selection made by `close` never
    // shows in `seen.selected`.
    run.backend.SetModalResponder([&](ui::Dialog& dialog) {
        // The cast to a reference throws std::bad_cast if some other dialog opened, so a wrong
        // dialog cannot be recorded as a picker.
        auto& picker = dynamic_cast<CTabList&>(dialog);
        for (int i = 0; i < picker.m_list.GetCount(); ++i) {
            seen.rows.push_back(picker.m_list.GetText(i));
        }
        seen.selected = picker.m_list.GetCurSel();
        seen.lockedMainList = ui::Window::LockedWindow() == &dlg.List();
        // Both globals have to be read while the dialog is up, because they are expected to be
        // false again once it has closed. One bool stands for the two and is true only when both
        // are set.
        seen.flags = g_bTablePickerOpen && g_bLeftAlignedList;
        close(picker);
    });
    dlg.RunCommand(ID_VERBS_IN_ONE_TABLE);
    run.backend.Settle();
    return seen;
}

// Called after the picker has closed, this expects the reverse of what OpenPicker records while it
// is open. A way of closing that skips the cleanup fails here.
void ExpectFlagsCleared() {
    EXPECT_FALSE(g_bTablePickerOpen);
    EXPECT_FALSE(g_bLeftAlignedList);
    EXPECT_EQ(ui::Window::LockedWindow(), nullptr);
}

TEST(TablePickerTest, OpensEmptyBeforeAnyVerbPage) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // Zero is the state without a verb page; the tests that need a page assert first that this
        // value is not 0.
        dlg.m_query.currentBinyan = 0;
        const uint32_t entries = dlg.List().EntryCount();
        const Seen seen = OpenPicker(dlg, run, [](CTabList& p) { p.SendCommand(ui::IDOK); });
        EXPECT_TRUE(seen.rows.empty());
        EXPECT_EQ(seen.selected, -1);
        EXPECT_TRUE(seen.flags);
        EXPECT_TRUE(seen.lockedMainList);
        // Ok without a row starts nothing.
        EXPECT_EQ(dlg.List().EntryCount(), entries);
        EXPECT_FALSE(g_bWorkerBusy);
        ExpectFlagsCleared();
    });
}

TEST(TablePickerTest, ListsEveryTableAndPreselectsTheShownVerbsTable) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        ASSERT_NE(dlg.m_query.currentBinyan.load(), 0);
        const uint32_t current = dlg.m_query.currentTable.load();
        const Seen seen = OpenPicker(dlg, run, [](CTabList& p) { p.SendCommand(ui::IDCANCEL); });
        // Row k pairs the k-th model with the k-th table by position, not by number, so the tables
        // below stand in the order the rows must have.
        const auto models = TableModels();
        const uint32_t tables[] = {10101, 10102, 20101};
        ASSERT_EQ(seen.rows.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(seen.rows[k],
                      CTabList::ModelFor(models, k) + "   " + std::to_string(tables[k]));
        }
        // Cast to size_t, a selection of -1 would index far past the rows, so the test has to stop
        // here first.
        ASSERT_GE(seen.selected, 0);
        // The three spaces are part of the compared ending, so the whole number has to match and
        // not just its last digits.
        EXPECT_TRUE(seen.rows[static_cast<size_t>(seen.selected)].ends_with(
            "   " + std::to_string(current)));
    });
}

// The preselection is searched from the second row on, wrapping to the first; a table
// that is not listed leaves the empty text, which the second row begins with.
TEST(TablePickerTest, PreselectionSearchStartsAtTheSecondRow) {
    // With the rows 10101, 10102 and 20101, the search for 10101 passes rows 1 and 2, wraps and
    // ends on row 0. 20101 is met at row 2, and 99999 matches no number and ends on row 1.
    struct Case {
        uint32_t current;
        int selected;
    } cases[] = {{10101, 0}, {20101, 2}, {99999, 1}};
    for (const Case& c : cases) {
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            ASSERT_NE(dlg.m_query.currentBinyan.load(), 0);
            // Written over the loaded page's value, so the picker can be given a table that no row
            // has. Each case uses a new folder and run, so the next one does not inherit it.
            dlg.m_query.currentTable = c.current;
            const Seen seen =
                OpenPicker(dlg, run, [](CTabList& p) { p.SendCommand(ui::IDCANCEL); });
            EXPECT_EQ(seen.selected, c.selected) << c.current;
        });
    }
}

TEST(TablePickerTest, OkStartsTheVerbsOfTheChosenTable) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        OpenPicker(dlg, run, [](CTabList& p) {
            // Row 2 is table 20101. It replaces the preselection just before Ok, so Ok must take
            // the row selected at that moment.
            p.m_list.SetCurSel(2);
            p.SendCommand(ui::IDOK);
        });
        EXPECT_EQ(dlg.m_query.currentTable.load(), 20101u);
        EXPECT_EQ(dlg.m_query.listKind, QUERY_TABLE_VERBS);
        EXPECT_EQ(dlg.List().EntryCount(), 2u);  // forms 0 and 4 of verb 3
        EXPECT_EQ(dlg.StatusText(), "[ALL FORMS] [VERBS IN ONE TABLE]");
        ExpectFlagsCleared();
    });
}

TEST(TablePickerTest, CancelTheCloseBoxAndEscapeChangeNothingButTheAlignment) {
    // 0 is the Cancel button, 1 the close box and 2 the Escape key. Each gets a run of its own,
    // because even a cancelled picker leaves the list kind and a menu mark behind.
    for (int way : {0, 1, 2}) {
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            // Run before the picker opens, so that the checks at the end can tell two things
            // apart: the menu mark stays, while g_bLeftAlignedList is false once the picker has
            // closed.
            dlg.RunCommand(ID_LEFT_ALIGNED_LIST);
            const uint32_t table = dlg.m_query.currentTable.load();
            // The values are copied because ItemTable points at the list's entries, and the check
            // after closing needs them as they were before.
            const std::vector<uint32_t> entries(dlg.List().ItemTable(),
                                                dlg.List().ItemTable() + dlg.List().EntryCount());
            OpenPicker(dlg, run, [&](CTabList& p) {
                // Another row is selected first, so a close that wrongly acted as Ok would take
                // this row's table.
                p.m_list.SetCurSel(2);
                if (way == 0) {
                    p.SendCommand(ui::IDCANCEL);
                } else if (way == 1) {
                    run.backend.CloseBox(p);
                } else {
                    // The main dialog swallows Escape; the picker's own Escape is Cancel.
                    run.backend.Key(p.m_list, ui::Key::Escape);
                }
                // Checked while the responder is still running, so the end of the dialog must come
                // from the action just above.
                EXPECT_TRUE(p.IsEnded()) << way;
            });
            EXPECT_EQ(dlg.m_query.currentTable.load(), table);
            EXPECT_EQ(std::vector<uint32_t>(dlg.List().ItemTable(),
                                            dlg.List().ItemTable() + dlg.List().EntryCount()),
                      entries);
            EXPECT_EQ(dlg.m_query.listKind, QUERY_TABLE_VERBS);
            EXPECT_TRUE(dlg.GetMenu()->IsChecked(ID_VERBS_IN_ONE_TABLE));
            EXPECT_TRUE(dlg.GetMenu()->IsChecked(ID_LEFT_ALIGNED_LIST));
            ExpectFlagsCleared();
        });
    }
}

TEST(TablePickerTest, ModelsWithTheMarkAreReversedAndRowsPastTheTableEmpty) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // Two models for three tables leave the last row without one, and it starts with the gap.
        // "000" reads the same both ways, so only "=00", which becomes "00=", shows the reversal.
        const std::string_view models[] = {"000", "=00"};
        std::vector<std::string> rows;
        std::vector<std::string> drawn;
        int afterEnd = -1;
        run.backend.SetModalResponder([&](ui::Dialog& dialog) {
            auto& picker = dynamic_cast<CTabList&>(dialog);
            for (int i = 0; i < picker.m_list.GetCount(); ++i) {
                rows.push_back(picker.m_list.GetText(i));
            }
            // GetText gives the row as stored and Rows gives it as painted. They differ in the
            // root letters, so both are collected.
            for (const auto& row : run.backend.Rows(picker.m_list)) {
                ASSERT_EQ(row.texts.size(), 1u);
                EXPECT_NE(row.texts[0].format & ui::DrawFormat::RtlReading, 0u);
                drawn.push_back(row.texts[0].utf8);
            }
            // Home first moves the selection off the last row, so End has to do the work whatever
            // was preselected.
            run.backend.Key(picker.m_list, ui::Key::Home);
            run.backend.Key(picker.m_list, ui::Key::End);
            afterEnd = picker.m_list.GetCurSel();
            picker.SendCommand(ui::IDCANCEL);
        });
        // Built by hand because the command offers no way to pass in other models. DoModal still
        // ends up in the responder set above.
        CTabList picker(dlg, dlg.FontHebrewSmall(), dlg.List(), &dlg, models);
        picker.DoModal();
        EXPECT_EQ(rows, (std::vector<std::string>{"000   10101", "00=   10102", "   20101"}));
        // Drawn right to left, a lozenge for each root letter; the number keeps its digits.
        EXPECT_EQ(drawn, (std::vector<std::string>{"◊◊◊   10101", "◊◊=   10102", "   20101"}));
        EXPECT_EQ(afterEnd, 2);  // the plain list box's End: the last row
        ExpectFlagsCleared();
    });
}

TEST(TablePickerTest, RowsShowTheModelsLettersAndALozengeForEachRootLetter) {
    // The model runs up to the three-space gap, so the single space after the comma belongs to it.
    // Zeros before the gap become lozenges and those in 70001 stay. The literals are split because
    // a hex escape takes in every hex digit after it, and \xFA would swallow the zeros.
    struct Case {
        std::string row;
        std::string shown;
    } cases[] = {
        {"\xE4\xFA"
         "000, \xE9\xFA"
         "000   70001",
         "הת◊◊◊, ית◊◊◊   70001"},
        {" \xF0"
         "00   20100",
         " נ◊◊   20100"},         // a stray leading space stays
        {"\xE0\xE1\xE2", "אבג"},  // no gap: all of it is the model
        {"   30000", "   30000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTabList::DisplayText(c.row), c.shown) << c.shown;
    }
}

TEST(TablePickerTest, TableNumberIsReadAfterTheGap) {
    // Digits in the model do not count, so "000   10101" gives 10101. Without a gap the whole text
    // is read, "42" giving 42, and an empty text gives 0.
    struct Case {
        const char* row;
        uint32_t number;
    } cases[] = {{"000   10101", 10101}, {"00=   20345", 20345}, {"   7", 7}, {"42", 42}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTabList::TableNumberOf(c.row), c.number) << c.row;
    }
}

TEST(TablePickerTest, ThePickerAndTheAboutBoxStandCentredOnTheMainWindow) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        std::vector<ui::Rect> seen;
        // The same responder serves both dialogs, so `seen` holds the picker's rectangle first and
        // the About box's second.
        run.backend.SetModalResponder([&](ui::Dialog& dialog) {
            seen.push_back(dialog.GetWindowRect());
            dialog.SendCommand(ui::IDCANCEL);
        });
        dlg.RunCommand(ID_VERBS_IN_ONE_TABLE);
        dlg.RunCommand(ID_APP_ABOUT);
        run.backend.Settle();
        const ui::Rect main = dlg.GetWindowRect();
        ASSERT_EQ(seen.size(), 2u);
        for (const ui::Rect& r : seen) {
            // The margins on both sides may differ by one pixel, since an odd remainder cannot be
            // halved: 61 spare pixels split into 30 and 31.
            EXPECT_LE(std::abs((r.left - main.left) - (main.right - r.right)), 1);
            EXPECT_LE(std::abs((r.top - main.top) - (main.bottom - r.bottom)), 1);
        }
    });
}

// A double click on a row chooses it, as Ok does; one outside the rows does nothing.
TEST(TablePickerTest, ADoubleClickOnARowChoosesIt) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        std::string chosen;
        run.backend.SetModalResponder([&](ui::Dialog& dialog) {
            auto& picker = dynamic_cast<CTabList&>(dialog);
            // A point two pixels above the bottom edge lies below the three rows, so this double
            // click hits none and must leave the dialog open.
            const ui::Rect below = picker.m_list.GetClientRect();
            picker.m_list.DeliverInput(
                ui::Message::Mouse(ui::MsgId::LButtonDblClk, ui::Point{5, below.bottom - 2}));
            EXPECT_FALSE(dialog.IsEnded());
            // The text is fetched before the double click, which ends the dialog.
            chosen = picker.m_list.GetText(2);
            run.backend.DoubleClickRow(picker.m_list, 2);
        });
        dlg.RunCommand(ID_VERBS_IN_ONE_TABLE);
        run.backend.Settle();
        EXPECT_EQ(dlg.m_query.listKind, QUERY_TABLE_VERBS);
        // The number is what follows the last space: a row ending in "   20101" gives "20101".
        EXPECT_EQ(std::to_string(dlg.m_query.currentTable.load()),
                  chosen.substr(chosen.rfind(' ') + 1));
        ExpectFlagsCleared();
    });
}

}  // namespace
}  // namespace quilmora::app::test
