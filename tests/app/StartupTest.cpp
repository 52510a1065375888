// Start-up, the open-failure path, closing (also while a query runs) and the key filter.

#include <filesystem>

#include "ProgramFixture.h"
#include "resources/DialogResources.h"
#include "ui/Message.h"
#include "ui/UiThread.h"

namespace quilmora::app::test {
namespace {

TEST(StartupTest, StartsWithTheDefaultListAndState) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Built());
    ProgramRun run(folder);
    // The exit code is known only after the dialog has closed, so it is checked outside the body;
    // 0 here contrasts with the -1 of a failed start.
    const int exitCode = run.Run([&](CTarnelDlg& dlg) {
        EXPECT_EQ(g_programDir, folder.Dir());
        EXPECT_EQ(dlg.StatusText(), "[ALL FORMS] [ALPHABETICAL]");
        // Every form below 98: three of verb 1, two of verb 2, two of verb 3.
        EXPECT_EQ(dlg.List().EntryCount(), 7u);
        EXPECT_EQ(dlg.List().GetCurSel(), 0);
        EXPECT_EQ(dlg.SearchBox().m_hKeyboardLayout, ui::kLayoutHebrew);
        EXPECT_EQ(ui::GetKeyboardLayout(), ui::kLayoutHebrew);
        EXPECT_EQ(dlg.m_nUiLanguage, UI_ENGLISH);
        EXPECT_EQ(dlg.m_pageStyle.fontClass, "ar");
        EXPECT_TRUE(dlg.m_pageStyle.small);
        EXPECT_EQ(dlg.FontHebrewSmall().face, "Arial");
        EXPECT_EQ(dlg.FontHebrewSmall().charset, ui::kHebrewCharset);
        EXPECT_EQ(dlg.FontRussianLarge().charset, ui::kRussianCharset);
        // Both scripts share a small and a large size, and zooming in makes rows taller.
        EXPECT_EQ(dlg.FontRussianSmall().height, dlg.FontHebrewSmall().height);
        EXPECT_EQ(dlg.FontRussianLarge().height, dlg.FontHebrewLarge().height);
        EXPECT_GT(dlg.FontHebrewLarge().height, dlg.FontHebrewSmall().height);
        EXPECT_EQ(dlg.List().GetFont(), dlg.FontHebrewSmall());
        // Either argument gives the same icon, the one the minimised window draws.
        EXPECT_EQ(dlg.GetIcon(true), 177);
        EXPECT_EQ(dlg.GetIcon(false), 177);
        // Every anchor the zoom moves names a control of the dialog (0: the dialog itself).
        for (const AnchorEntry& anchor : dlg.Layout().Anchors()) {
            EXPECT_TRUE(anchor.controlId == 0 || dlg.GetDlgItem(anchor.controlId) != nullptr)
                << anchor.controlId;
        }
        // Created by a successful start; the open-failure test checks that a failed one leaves no
        // such folder.
        EXPECT_TRUE(std::filesystem::is_directory(folder.File("query cache")));
        // The next line dereferences this pointer, and front() below needs a navigation, hence
        // ASSERT for both.
        ASSERT_NE(run.backend.BrowserOf(dlg.Browser()), nullptr);
        const auto& navigations = run.backend.BrowserOf(dlg.Browser())->Navigations();
        ASSERT_FALSE(navigations.empty());
        // Searched for as a part of the address, so whatever surrounds the path does not matter.
        EXPECT_NE(navigations.front().find(folder.Dir() + "welcome.htm"), std::string::npos);
        EXPECT_FALSE(dlg.Browser().IsScrollBarVisible());
        // The splash took its 1500 ms on the virtual clock.
        EXPECT_GE(run.backend.Now(), 1500u);
        EXPECT_TRUE(run.backend.MessageBoxes().empty());
        ui::Menu* systemMenu = dlg.GetSystemMenu();
        ASSERT_NE(systemMenu, nullptr);
        // 16 is the command that AboutTest sends as a system command.
        ASSERT_NE(systemMenu->FindById(16), nullptr);
        EXPECT_EQ(systemMenu->FindById(16)->text, "&About Tarnel...");
    });
    EXPECT_EQ(exitCode, 0);
}

struct OpenFailureCase {
    const char* missing;
    // How many files are attempted, the missing one included: without russian.db it is 2, as
    // hebrew.db comes first. OpenFailureOrderTest reads it; the parameterised test uses the name
    // alone.
    size_t tried;
};

class OpenFailureTest : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailureTest, ShowsTheMessageAndEndsWithMinusOne) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Built());
    folder.Remove(GetParam().missing);
    ProgramRun run(folder);
    // The body runs only from the main loop, so a flag set there shows whether start-up got that
    // far.
    bool mainLoopRan = false;
    const int exitCode = run.Run([&](CTarnelDlg&) { mainLoopRan = true; });
    EXPECT_EQ(exitCode, -1);
    EXPECT_FALSE(mainLoopRan);
    ASSERT_EQ(run.backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(run.backend.MessageBoxes()[0].text, "Unable to open one of program database files!");
    // The same name as the module file that ProgramRun sets.
    EXPECT_EQ(run.backend.MessageBoxes()[0].caption, "Dravon");
    EXPECT_FALSE(std::filesystem::exists(folder.File("query cache")));
}

// The files the program cannot start without, in the order it opens them. ensearch.db is not among
// them, since its absence just turns English off.
INSTANTIATE_TEST_SUITE_P(EachFile, OpenFailureTest,
                         ::testing::Values(OpenFailureCase{"hebrew.db", 1},
                                           OpenFailureCase{"russian.db", 2},
                                           OpenFailureCase{"rusearch.db", 3}));

// The dialog outlives its failed start here, so what it tried can be read.
TEST(OpenFailureOrderTest, LaterFilesAreNotTriedAndNothingStaysLoaded) {
    for (const OpenFailureCase c :
         {OpenFailureCase{"hebrew.db", 1}, OpenFailureCase{"russian.db", 2},
          OpenFailureCase{"rusearch.db", 3}}) {
        ProgramFolder folder;
        folder.Remove(c.missing);
        ProgramRun run(folder);
        // This test creates the dialog without CTarnelApp, so it registers the resources itself.
        // That has to follow the construction of ProgramRun, which clears them.
        resources::RegisterProgramResources();
        CTarnelDlg dlg;
        dlg.DoModal();
        const std::vector<std::string>& tried = dlg.DatabasesTried();
        // Also protects back() below from an empty list.
        ASSERT_EQ(tried.size(), c.tried) << c.missing;
        EXPECT_EQ(tried.back(), folder.File(c.missing));
        EXPECT_EQ(dlg.ExitCode(), -1);
        // Databases opened before the failure have to be released too: without rusearch.db, the
        // Hebrew and Russian ones had already been opened.
        EXPECT_EQ(dlg.m_pHebrewDb, nullptr);
        EXPECT_EQ(dlg.m_pRussianDb, nullptr);
        EXPECT_EQ(dlg.m_pRuSearchDb, nullptr);
    }
}

TEST(CloseTest, CloseReleasesDatabasesAndEndsWithCancel) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // Ends the dialog from inside the body. The object still exists, so its members can be
        // read, and Run sees IsEnded() and does not close it again.
        run.backend.CloseBox(dlg);
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.Result(), ui::IDCANCEL);
        EXPECT_EQ(dlg.m_pHebrewDb, nullptr);
        EXPECT_EQ(dlg.m_pRussianDb, nullptr);
        EXPECT_EQ(dlg.m_pRuSearchDb, nullptr);
        EXPECT_EQ(dlg.List().GetCount(), 0);
    });
}

// Close and Exit arriving while the worker walks the databases wait for it to end.
TEST(CloseTest, CloseAndExitWaitForARunningQuery) {
    // 0 stands for the close box, which is not a command; ID_EXIT goes through RunCommand.
    for (int command : {0, ID_EXIT}) {
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            // No Settle follows, so the closing request arrives before the query has been allowed
            // to finish.
            dlg.RunCommand(145);  // root filter: a new query on the worker
            if (command == 0) {
                run.backend.CloseBox(dlg);
                EXPECT_EQ(dlg.m_pHebrewDb, nullptr);
            } else {
                dlg.RunCommand(static_cast<unsigned>(command));
                EXPECT_NE(dlg.m_pHebrewDb, nullptr);  // Exit skips CloseRoutine
            }
            // Checked with no waiting in between: by the time either call returns, the worker has
            // to be gone, or it could go on using a dialog that has ended.
            EXPECT_FALSE(g_bWorkerBusy);
            EXPECT_EQ(ui::LiveWorkers(), 0);
            EXPECT_TRUE(dlg.IsEnded());
        });
    }
}

TEST(KeyFilterTest, EnterAndEscapeAreSwallowed) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // Gives the box a text and the list a selection, so that a key that clears or moves either
        // would show.
        run.backend.Type(dlg.SearchBox(), "כתב");
        run.backend.Settle();
        const int selected = dlg.List().GetCurSel();
        // Dialogs usually take Enter as OK and Escape as Cancel, and both would end the program
        // here. The keys go to the box and to the list, as either can have the focus.
        for (int key : {ui::Key::Enter, ui::Key::Escape}) {
            run.backend.Key(dlg.SearchBox(), key);
            run.backend.Key(dlg.List(), key);
            run.backend.Settle();
            EXPECT_FALSE(dlg.IsEnded()) << key;
            EXPECT_EQ(dlg.SearchBox().GetText(), "כתב") << key;
            EXPECT_EQ(dlg.List().GetCurSel(), selected) << key;
        }
    });
}

TEST(AboutTest, SystemMenuItemAndCommandOpenTheSameBox) {
    ProgramFolder folder;
    ProgramRun run(folder);
    std::vector<int> opened;
    // Set before the run starts. It answers a modal box at once, so the call that opened it
    // returns, and notes which template was shown.
    run.backend.SetModalResponder([&](ui::Dialog& dialog) {
        opened.push_back(dialog.TemplateId());
        dialog.EndDialog(ui::IDOK);
    });
    run.Run([&](CTarnelDlg& dlg) {
        ui::Message about = ui::Message::Of(ui::MsgId::SysCommand);
        about.sysCommand = 16;
        dlg.Send(about);
        dlg.RunCommand(ID_APP_ABOUT);
        // A system command other than 16 must open nothing; a third number in the list below would
        // give it away.
        ui::Message move = ui::Message::Of(ui::MsgId::SysCommand);
        move.sysCommand = ui::SysCmd::Move;
        dlg.Send(move);
    });
    EXPECT_EQ(opened, (std::vector<int>{100, 100}));
}

TEST(MinimisedPaintTest, DrawsTheIconCentredInTheClientArea) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        dlg.Send(ui::Message::SysCommandMsg(ui::SysCmd::Minimize));
        ASSERT_TRUE(dlg.IsIconic());
        // The icon is drawn in response to painting, so minimising alone would leave nothing to
        // look at.
        run.backend.PaintWindow(dlg);
        const ui::Rect client = dlg.GetClientRect();
        const auto icons = run.backend.IconsDrawn(dlg);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].iconId, 177);
        // The headless icon is 32 pixels square: (width - 32 + 1) / 2.
        EXPECT_EQ(icons[0].x, (client.Width() - 31) / 2);
        EXPECT_EQ(icons[0].y, (client.Height() - 31) / 2);

        dlg.Send(ui::Message::SysCommandMsg(ui::SysCmd::Restore));
        run.backend.PaintWindow(dlg);
        // After the restore a new paint has to come out without the icon, so the earlier drawing
        // does not count.
        EXPECT_TRUE(run.backend.IconsDrawn(dlg).empty());
    });
}

// The separator stays, so a file name can be appended directly; a path without one gives an empty
// folder. Letters outside ASCII pass through unchanged.
TEST(ProgramFolderTest, KeepsEverythingUpToTheLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/opt/quilmora/Dravon", "/opt/quilmora/"},
        {"/Dravon", "/"},
        {"Dravon", ""},
        {"/opt/קילמורה/Dravon", "/opt/קילמורה/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTarnelDlg::ProgramFolderOf(c.path), c.folder) << c.path;
    }
}

// The arguments are the major and minor version. A version outside the two named families gives an
// empty string, which PasteTest shows to paste at the caret just as "2000/XP" does.
TEST(OsFamilyTest, FollowsTheVersionRule) {
    EXPECT_EQ(CTarnelDlg::OsFamilyOf(4, 10), "98/ME");
    EXPECT_EQ(CTarnelDlg::OsFamilyOf(4, 90), "98/ME");
    EXPECT_EQ(CTarnelDlg::OsFamilyOf(5, 1), "2000/XP");
    EXPECT_EQ(CTarnelDlg::OsFamilyOf(6, 3), "");
}

}  // namespace
}  // namespace quilmora::app::test
