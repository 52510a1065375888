// The monkey's checks see the faults they are there for: each case breaks one invariant of
// a running program by hand and expects the check to name it.
#include <gtest/gtest.h>

#include <functional>

#include "../app/ProgramFixture.h"
#include "core/Globals.h"
#include "query/QueryCommands.h"
#include "tests/monkey/MonkeyChecks.h"

namespace quilmora::monkey {

using app::CTarnelDlg;
using core::g_bLeftAlignedList;
using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::ID_RUSSIAN_INPUT;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_UI_RUSSIAN;
using core::QUERY_ALL_TABLES;
using query::RefreshStatusLine;

namespace {

using app::test::ProgramFolder;
using app::test::ProgramRun;

struct Breakage {
    const char* name;
    std::function<void(CTarnelDlg&)> breakIt;
    const char* expected;  // a part of the check's answer
};

TEST(MonkeyChecks, NameEachBrokenInvariant) {
    const Breakage cases[] = {
        {"fewer entries than rows", [](CTarnelDlg& d) { d.List().m_nEntryCount = 3; }, "more rows"},
        {"row data not the table's", [](CTarnelDlg& d) { d.List().SetItemData(0, 0xDEAD); },
         "does not show entry"},
        {"status line", [](CTarnelDlg& d) { d.SetStatusText("[ROOT]", 1251); }, "status line"},
        {"interface language mark", [](CTarnelDlg& d) { d.CheckMenuItem(ID_UI_RUSSIAN, true); },
         "Dialog Language"},
        {"input language mark", [](CTarnelDlg& d) { d.CheckMenuItem(ID_RUSSIAN_INPUT, true); },
         "Input Language"},
        {"translations mark", [](CTarnelDlg& d) { d.CheckMenuItem(ID_TRANSLATIONS_ENGLISH, true); },
         "Translations"},
        {"list kind", [](CTarnelDlg& d) { d.m_query.listKind = QUERY_ALL_TABLES; }, "listKind"},
        {"filter caption",
         [](CTarnelDlg& d) {
             d.m_query.filterCaption = "PAST";
             RefreshStatusLine(d, d.CommandHooks());
         },
         "filter caption"},
        {"greying", [](CTarnelDlg& d) { d.GetMenu()->EnableMenuItem(145, false); }, "greyed"},
        {"left alignment", [](CTarnelDlg&) { g_bLeftAlignedList = true; }, "Left Aligned"},
        {"row drawn selected", [](CTarnelDlg& d) { d.List().SetCurSel(-1); }, "drawn selected"},
        {"busy flag", [](CTarnelDlg&) { g_bWorkerBusy = true; }, "busy"},
        {"layout", [](CTarnelDlg& d) { d.SearchBox().m_hKeyboardLayout = ui::kLayoutRussian; },
         "layout"},
    };
    ProgramFolder folder;
    ASSERT_TRUE(folder.Built());
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            CheckModel model;
            ASSERT_EQ(CheckSettled(dlg, run.backend, model), "");
            c.breakIt(dlg);
            EXPECT_NE(CheckSettled(dlg, run.backend, model).find(c.expected), std::string::npos)
                << CheckSettled(dlg, run.backend, model);
            g_bWorkerBusy = false;
        });
    }
}

// A worker that begins while a thumb message is being handled does nothing; after an
// input-language command had emptied the list, the list stays empty until the next search.
// The monkey allows this only when it gave a thumb message while a worker was running.
TEST(MonkeyChecks, QuerySkippedByThumbTrackingIsAllowedOnlyWhenFlagged) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Built());
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        g_bThumbTracking = true;  // the UI thread is inside a thumb message as the worker begins
        dlg.SendCommand(ID_RUSSIAN_INPUT);
        run.backend.Settle();
        g_bThumbTracking = false;
        EXPECT_EQ(dlg.List().GetCount(), 0);
        EXPECT_GT(dlg.List().GetScrollInfo().page, 0);
        CheckModel model;
        EXPECT_NE(CheckSettled(dlg, run.backend, model).find("page of rows"), std::string::npos);
        model.querySkippedByThumb = true;
        EXPECT_EQ(CheckSettled(dlg, run.backend, model), "");
    });
}

TEST(MonkeyChecks, RawTokensAreWholeTokens) {
    const std::pair<const char*, const char*> cases[] = {
        {"<td>p_005</td>", "p_005"},
        {"<td>p_a54x</td>", "p_a54x"},
        {"<td fparam_04>", "fparam_04"},
        {"<th>i_3</th>", "i_3"},
        {"<body class=\"p_font\">", "p_font"},
        {"p_tnum", "p_tnum"},
        {"<td>p_bin</td>", "p_bin"},
        {"<td>p_7</td>", "p_7"},
        {"id=\"tab_3\" scrl_id reloadtab_1:2 top_5 i_8 xp_005", ""},
        {"", ""},
    };
    for (const auto& [html, token] : cases) {
        EXPECT_EQ(FindRawToken(html), token) << html;
    }
}

}  // namespace
}  // namespace quilmora::monkey
