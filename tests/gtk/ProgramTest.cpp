// The program in its real window: the page area on WebKit, links, the list, typing under
// keyboard groups, zoom, the page's context menu and what a page's script can reach.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>

#include "GtkHarness.h"
#include "core/Globals.h"
#include "db/SearchEntry.h"
#include "list/CODListBox.h"
#include "resources/KeyboardLayout.h"
#include "ui/Encoding.h"
#include "ui/Services.h"
#include "ui/gtk/MenuBar.h"
#include "ui/gtk/Peers.h"
#include "ui/gtk/XkbLayouts.h"

namespace quilmora::gtk::test {

using app::CTarnelDlg;
using core::g_bLeftAlignedList;
using core::g_bTablePickerOpen;
using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::ID_CHECK_UPDATES;
using core::ID_FONT_ARIAL;
using core::ID_FONT_DAVID;
using core::ID_FONT_MIRIAM;
using core::ID_FONT_TIMES;
using core::ID_GUIDE_ENGLISH;
using core::ID_GUIDE_HEBREW;
using core::ID_GUIDE_RUSSIAN;
using core::ID_HEBREW_KEYBOARD;
using core::ID_RUSSIAN_INPUT;
using core::ID_TRANSLATIONS_ENGLISH;
using core::ID_UI_ENGLISH;
using core::ID_UI_HEBREW;
using core::ID_VERBS_IN_ONE_TABLE;
using core::ID_ZOOM;
using core::IDC_KEY_FIRST;
using core::INPUT_ENGLISH;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::QUERY_TABLE_VERBS;
using db::SearchEntry;
using list::CODListBox;

namespace {

// These numbers are the places of the layouts in the list us,il,ru that SetUp asks for; a change
// of that order has to be made in both.
constexpr int kGroupUs = 0;
constexpr int kGroupHebrew = 1;
constexpr int kGroupRussian = 2;

class DesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // Asked before anything touches the X server, since without a display the layouts cannot
        // be set. A skip in SetUp also keeps the test body from running.
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // The layouts belong to the X server and outlast a program run, so they are set afresh
        // before a test rather than taken as found.
        ASSERT_TRUE(XkbLayoutsAre("us,il,ru"));
    }
};

std::string BodyHtml(CTarnelDlg& dlg) {
    return Eval(dlg, "document.body.innerHTML");
}

TEST_F(DesktopProgram, StartUpShowsTheFirstEntrysPageInTheStartDocument) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        // The splash was on the screen, painted, when the start-up wait began.
        EXPECT_EQ(backend.Waits(), 1);
        EXPECT_EQ(backend.WaitsAfterPaint(), 1);
        ASSERT_TRUE(WaitForVerbPage(dlg));
        EXPECT_EQ(dlg.List().GetCurSel(), 0);
        // The start document's own content has to be gone, which shows that the body was replaced
        // and not added to.
        EXPECT_EQ(Eval(dlg, "document.getElementById('welcome') === null"), "true");
        // The page was written into welcome.htm, whose head (the selection shim) stays.
        EXPECT_EQ(Eval(dlg, "location.pathname.endsWith('/welcome.htm') && location.hash === ''"),
                  "true");
        EXPECT_EQ(Eval(dlg, "typeof document.selection.createRange"), "function");
        EXPECT_FALSE(ListWordAt(dlg, 0).empty());
        // A sizing frame with icon 177 in every size.
        GtkWindow* window = GTK_WINDOW(ui::gtk::PeerOf(dlg)->Widget());
        EXPECT_TRUE(gtk_window_get_resizable(window));
        GList* icons = gtk_window_get_icon_list(window);
        EXPECT_EQ(g_list_length(icons), 4u);
        // Only the list is freed; the icons in it still belong to the window.
        g_list_free(icons);
    });
}

TEST_F(DesktopProgram, AMissingDatabaseEndsStartUpWithTheMessageBox) {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it. The
    // new folder is empty, so start-up finds no database there.
    char folder[] = "/tmp/quilmora-gtk-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::vector<Backend::MessageBoxRecord> boxes;
    bool bodyRan = false;
    const int code = RunProgramIn(
        std::string(folder) + "/", [&](CTarnelDlg&, Backend&) { bodyRan = true; }, &boxes);
    // The program's own failure code, distinct from the -100 that the harness returns when the
    // backend cannot be installed.
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(bodyRan);  // the main window never showed
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open one of program database files!");
    EXPECT_EQ(boxes[0].caption, "Dravon");
    std::filesystem::remove_all(folder);
}

TEST_F(DesktopProgram, TheGuideAndTheUpdatePageOpenWithTheDesktopsHandler) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        dlg.PostCommand(ID_GUIDE_RUSSIAN);
        // The requests are gathered in order, so waiting for the count to grow by one after a
        // command ties the newest entry to that command. The run started with an empty list, hence
        // the index 0 below.
        ASSERT_TRUE(WaitFor([] { return ShellRequests().size() == 1; }));
        EXPECT_EQ(ShellRequests()[0], "file://" + std::string(QUILMORA_PROGRAM_DIR) + "/index.htm");
        dlg.PostCommand(ID_CHECK_UPDATES);
        ASSERT_TRUE(WaitFor([] { return ShellRequests().size() == 2; }));
        EXPECT_TRUE(ShellRequests()[1].starts_with("http")) << ShellRequests()[1];
        EXPECT_TRUE(ShellRequests()[1].ends_with("/new.php")) << ShellRequests()[1];
        dlg.PostCommand(ID_GUIDE_ENGLISH);
        ASSERT_TRUE(WaitFor([] { return ShellRequests().size() == 3; }));
        EXPECT_EQ(ShellRequests()[2],
                  "file://" + std::string(QUILMORA_PROGRAM_DIR) + "/index-en.htm");
        dlg.PostCommand(ID_GUIDE_HEBREW);
        ASSERT_TRUE(WaitFor([] { return ShellRequests().size() == 4; }));
        EXPECT_EQ(ShellRequests()[3],
                  "file://" + std::string(QUILMORA_PROGRAM_DIR) + "/index-he.htm");
    });
}

TEST_F(DesktopProgram, ClickingABinyanLinkShowsTheOtherBinyanAndKeepsTheDocument) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        const std::string url = Eval(dlg, "document.URL");
        const std::string before = BodyHtml(dlg);
        // The name is read before the click, because afterwards the page is a different one and
        // the name is needed to find the same binyan there.
        const std::string target =
            Eval(dlg, "document.querySelector('a[href*=\"command_\"] span.gray').textContent");
        ASSERT_FALSE(target.empty());
        int x = 0;
        int y = 0;
        ASSERT_TRUE(ElementCentre(dlg, "a[href*=\"command_\"] span.gray", x, y));
        MoveAndClick(x, y);
        // The click travels through the X server and the page's process, so its effect is waited
        // for by comparing with the body saved beforehand.
        ASSERT_TRUE(WaitFor([&] { return BodyHtml(dlg) != before; }));
        // The binyan that was gray is now the shown one (orange).
        EXPECT_EQ(
            Eval(dlg,
                 "Array.from(document.querySelectorAll('span.orange')).some(function(s){return "
                 "s.textContent === " +
                     std::string("'") + target + "';})"),
            "true");
        // An unchanged address shows that the new page was written into the same document and not
        // reached by loading another one.
        EXPECT_EQ(Eval(dlg, "document.URL"), url);
    });
}

TEST_F(DesktopProgram, ATranslationRowShowsItsVerbAndKeepsTheBoxScrolled) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        dlg.PostCommand(ID_RUSSIAN_INPUT);
        ASSERT_TRUE(
            WaitFor([] { return InputMode.load() == INPUT_RUSSIAN && !g_bWorkerBusy.load(); }));
        // More than 20 pixels have to be hidden before the box counts as scrolling: contents of
        // 300 in a box of 200 do, contents of 215 do not.
        const char* scrollable =
            "(function(){var b=document.getElementById('scrl_id');"
            "return !!b && b.scrollHeight > b.clientHeight + 20;})()";
        ASSERT_TRUE(
            WaitFor([&] { return Eval(dlg, "!!document.getElementById('scrl_id')") == "true"; }));
        // A word of five verbs, zoomed in: more rows than its box shows.
        dlg.PostCommand(ID_ZOOM);
        // The zoom command may start the worker, and the search that follows should meet a program
        // at rest.
        ASSERT_TRUE(WaitFor([] { return !g_bWorkerBusy.load(); }));
        Pump(300);
        dlg.SearchBox().ReplaceAll("собирать");
        ASSERT_TRUE(WaitFor([&] { return Eval(dlg, scrollable) == "true"; }))
            << "no scrolling translation box";
        // The browser cuts a value beyond the end down to the furthest position, so the number
        // read back next is the real end of the box. A result of 0 would mean that there was
        // nothing to scroll.
        Eval(dlg, "document.getElementById('scrl_id').scrollTop = 1e6");
        const std::string scrolled =
            Eval(dlg, "String(document.getElementById('scrl_id').scrollTop)");
        ASSERT_NE(scrolled, "0");
        // The last row of the box, as the person sees it.
        const std::string pick = "#scrl_id table:last-of-type td";
        int x = 0;
        int y = 0;
        ASSERT_TRUE(ElementCentre(dlg, pick, x, y));
        const std::string before = BodyHtml(dlg);
        MoveAndClick(x, y);
        ASSERT_TRUE(WaitFor([&] { return BodyHtml(dlg) != before; }));
        // The new page brings a box of its own, whose position may be set after the body has
        // changed, so the old value is waited for and not read once.
        ASSERT_TRUE(WaitFor([&] {
            return Eval(dlg, "String(document.getElementById('scrl_id').scrollTop)") == scrolled;
        }));
        EXPECT_EQ(Eval(dlg, "location.hash"), "");
        // The click has to be remembered as one on a translation row, not merely to have changed
        // the page.
        EXPECT_NE(dlg.m_savedRowLink.find("reloadtab_"), std::string::npos);
    });
}

TEST_F(DesktopProgram, TypingAHebrewWordUnderTheHebrewGroupPositionsTheList) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // In code page 1255 a letter is one byte, so three bytes of the list's word are three
        // letters to type.
        const std::string word = ListWordAt(dlg, 7);
        ASSERT_GE(word.size(), 3u);
        const std::string prefix = word.substr(0, 3);
        backend.Layouts()->LockGroupAsPerson(kGroupHebrew);
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        // Keys sent through the X server go to whatever has the focus, so typing must not start
        // before the box has it.
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().HasFocus(); }));
        // Hebrew input: the box reads right to left, its text at the right edge.
        GtkWidget* entry = ui::gtk::PeerOf(dlg.SearchBox())->Widget();
        EXPECT_EQ(gtk_widget_get_direction(entry), GTK_TEXT_DIR_RTL);
        EXPECT_EQ(gtk_entry_get_alignment(GTK_ENTRY(entry)), 0.0f);  // mirrored: the right edge
        const std::string before = BodyHtml(dlg);
        for (char c : prefix) {
            const std::string utf8 = ui::BytesToUtf8(std::string(1, c), 1255);
            // The decoding on the next line holds only for two-byte sequences, which is what
            // Hebrew letters have in UTF-8.
            ASSERT_EQ(utf8.size(), 2u);
            // Puts the two bytes together into a code point: aleph is D7 90, so 17 hex shifted by
            // six bits gives 5C0, and 10 hex added to it makes 5D0.
            const auto cp = static_cast<unsigned long>(((utf8[0] & 0x1F) << 6) | (utf8[1] & 0x3F));
            // The X symbols of the Hebrew letters stand in the same order as their code points, so
            // the distance from aleph carries over: bet is one further in both.
            const unsigned keycode = KeycodeFor(XK_hebrew_aleph + (cp - 0x5D0), kGroupHebrew);
            ASSERT_NE(keycode, 0u);
            TapKeycode(keycode);
            Pump(30);
        }
        ASSERT_TRUE(
            WaitFor([&] { return dlg.SearchBox().GetText() == ui::BytesToUtf8(prefix, 1255); }));
        // Both sides are code page 1255 bytes, so they compare without conversion. The list
        // follows the text with a delay, hence the wait.
        ASSERT_TRUE(
            WaitFor([&] { return ListWordAt(dlg, dlg.List().GetCurSel()).starts_with(prefix); }));
        EXPECT_EQ(InputMode.load(), INPUT_HEBREW);
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) != before; }));
    });
}

// Types one key for each byte, so the input has to be Hebrew letters in code page 1255. The Hebrew
// group must be locked already and the search box focused, because only key codes are sent and the
// active group decides what they type.
void TypeHebrewLetters(const std::string& cp1255) {
    for (char c : cp1255) {
        const std::string utf8 = ui::BytesToUtf8(std::string(1, c), 1255);
        const auto cp = static_cast<unsigned long>(((utf8[0] & 0x1F) << 6) | (utf8[1] & 0x3F));
        TapKeycode(KeycodeFor(XK_hebrew_aleph + (cp - 0x5D0), kGroupHebrew));
        // Serves the program between two letters, so that it handles them one by one.
        Pump(30);
    }
}

bool EntryLooksInError(CTarnelDlg& dlg) {
    GtkWidget* entry = ui::gtk::PeerOf(dlg.SearchBox())->Widget();
    // The error look is a style class on the entry, so it can be read without looking at colours,
    // which depend on the theme.
    return gtk_style_context_has_class(gtk_widget_get_style_context(entry), GTK_STYLE_CLASS_ERROR);
}

TEST_F(DesktopProgram, AWordThatNothingBeginsWithGivesTheSearchBoxTheErrorLook) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        const std::string word = ListWordAt(dlg, 5);
        ASSERT_GE(word.size(), 2u);
        backend.Layouts()->LockGroupAsPerson(kGroupHebrew);
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().HasFocus(); }));
        // The two letters begin a word that is in the list, so the box must look normal here. This
        // makes the later change attributable to the four letters added.
        TypeHebrewLetters(word.substr(0, 2));
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().GetLength() == 2; }));
        EXPECT_FALSE(EntryLooksInError(dlg));
        // Remembered while the text still matches; a failed search has to leave the selection on
        // this row.
        const int row = dlg.List().GetCurSel();
        TypeHebrewLetters("\xE6\xE6\xE6\xE6");  // zayin four times: no verb begins so
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().GetLength() == 6; }));
        EXPECT_TRUE(WaitFor([&] { return EntryLooksInError(dlg); }));
        EXPECT_EQ(dlg.List().GetCurSel(), row);  // the list stays where it was
        for (int i = 0; i < 4; ++i) {
            // The group given here only says where to look the key up. It does not switch the
            // keyboard, so the Hebrew group stays active while the four letters are taken back.
            TapKeycode(KeycodeFor(XK_BackSpace, kGroupUs));
            Pump(30);
        }
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().GetLength() == 2; }));
        // The two letters that are left match again, so the error look has to go by itself without
        // a new search word.
        EXPECT_TRUE(WaitFor([&] { return !EntryLooksInError(dlg); }));
    });
}

TEST_F(DesktopProgram, KeysTypedRightAfterAGroupSwitchAreSearchedInTheNewLanguage) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        ASSERT_TRUE(
            WaitFor([&] { return dlg.SearchBox().HasFocus() && backend.ProgramIsActive(); }));
        // The person switches and types at once, before the layout check has run.
        backend.Layouts()->LockGroupAsPerson(kGroupRussian);
        for (unsigned long keysym :
             {0UL + XK_Cyrillic_pe, 0UL + XK_Cyrillic_i, 0UL + XK_Cyrillic_es}) {
            // No pause between the keys, unlike in the other typing tests: the three presses are
            // sent in one go, so the first may reach the program before it has noticed the new
            // group.
            TapKeycode(KeycodeFor(keysym, kGroupRussian));
        }
        // The mode is waited for first, since the text and the list below only make sense once the
        // input language is Russian.
        ASSERT_TRUE(WaitFor([] { return InputMode.load() == INPUT_RUSSIAN; }));
        EXPECT_TRUE(WaitFor([&] { return dlg.SearchBox().GetText() == "пис"; }));
        EXPECT_TRUE(WaitFor([&] {
            std::string_view text;
            SearchEntry scratch;
            const int row = dlg.List().GetCurSel();
            // The order matters: while the worker is busy the list may be changing, and a row
            // below 0 means no selection, so both are ruled out before the entry is read. Its text
            // is in code page 1251 and is converted before comparing.
            return !g_bWorkerBusy.load() && row >= 0 &&
                   dlg.List().EntryText(dlg.List().GetItemData(row), text, scratch) &&
                   ui::BytesToUtf8(text, 1251).starts_with("пис");
        }));
        EXPECT_TRUE(dlg.SearchMatched());
    });
}

// English: the Latin group, the word typed with real keys, its word page with the Hebrew
// verb; then English translations on a Hebrew verb page.
TEST_F(DesktopProgram, TypingAnEnglishWordUnderTheLatinGroupShowsItsHebrewVerbs) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        // Focus alone is not enough for the group switch below; the program also has to be the
        // active one.
        ASSERT_TRUE(
            WaitFor([&] { return dlg.SearchBox().HasFocus() && backend.ProgramIsActive(); }));
        backend.Layouts()->LockGroupAsPerson(kGroupUs);
        ASSERT_TRUE(WaitFor([] { return InputMode.load() == INPUT_ENGLISH; }));
        // Building the list may take longer than the usual five seconds, so this wait allows ten.
        ASSERT_TRUE(WaitFor([] { return !g_bWorkerBusy.load(); }, 10000));
        // The word page has to be up before typing, so that the page found later is an answer to
        // the typed word and not to the switch of language.
        ASSERT_TRUE(WaitFor([&] { return BodyHtml(dlg).find("reloadtab") != std::string::npos; }));
        GtkWidget* entry = ui::gtk::PeerOf(dlg.SearchBox())->Widget();
        EXPECT_EQ(gtk_widget_get_direction(entry), GTK_TEXT_DIR_LTR);
        for (const int key : {XK_w, XK_r, XK_i, XK_t, XK_e}) {
            // The Latin group is active, so the code found for a letter in that group types the
            // same letter.
            TapKeycode(KeycodeFor(static_cast<unsigned long>(key), kGroupUs));
            Pump(30);
        }
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().GetText() == "write"; }));
        // In English input ListWordAt reads the search entry behind the row, so this compares the
        // whole word and not just its beginning.
        ASSERT_TRUE(WaitFor([&] { return ListWordAt(dlg, dlg.List().GetCurSel()) == "write"; }));
        // The document gives the page's references back as characters.
        const std::string verb = "לִכְתֹּב";
        EXPECT_TRUE(WaitFor([&] {
            // Read once for both searches, so the English word and the Hebrew verb are found in
            // the same state of the page.
            const std::string html = BodyHtml(dlg);
            return html.find("<i>write</i>") != std::string::npos &&
                   html.find(verb) != std::string::npos;
        })) << BodyHtml(dlg).substr(0, 2000);

        backend.Layouts()->LockGroupAsPerson(kGroupHebrew);
        // Translations into English are shown on a verb page, so the test first goes back to
        // Hebrew input and waits for the worker and the page in turn.
        ASSERT_TRUE(WaitFor([] { return InputMode.load() == INPUT_HEBREW; }));
        ASSERT_TRUE(WaitFor([] { return !g_bWorkerBusy.load(); }, 10000));
        ASSERT_TRUE(WaitForVerbPage(dlg));
        dlg.PostCommand(ID_TRANSLATIONS_ENGLISH);
        EXPECT_TRUE(WaitFor([&] {
            return BodyHtml(dlg).find("<div align=\"left\" dir=\"ltr\">to ") != std::string::npos;
        })) << BodyHtml(dlg).substr(0, 3000);
    });
}

TEST_F(DesktopProgram, CtrlVPastesTheClipboardIntoTheSearchBox) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // The list gives code page bytes while the clipboard takes UTF-8, hence the conversion;
        // the same one is made below before the row is compared.
        const std::string word = ui::BytesToUtf8(ListWordAt(dlg, 4), 1255);
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), word.c_str(), -1);
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().HasFocus(); }));
        // The two keys are looked up in the Latin group, but no group is locked here, so the
        // shortcut has to work under the one that start-up chose.
        PressKeys({KeycodeFor(XK_Control_L, 0), KeycodeFor(XK_v, 0)});
        ASSERT_TRUE(WaitFor([&] { return dlg.SearchBox().GetText() == word; }));
        EXPECT_TRUE(WaitFor([&] {
            return ui::BytesToUtf8(ListWordAt(dlg, dlg.List().GetCurSel()), 1255) == word;
        }));
        // The user's clipboard is left as it was.
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        EXPECT_EQ(std::string(text != nullptr ? text : ""), word);
        // The clipboard hands over a copy that the caller frees; it may be null when there is no
        // text, which g_free accepts.
        g_free(text);
    });
}

TEST_F(DesktopProgram, SwitchingTheKeyboardGroupFlipsTheInputLanguage) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // Start-up selected the Hebrew group.
        EXPECT_EQ(ui::GetKeyboardLayout(), ui::kLayoutHebrew);
        int x = 0;
        int y = 0;
        RootOfClient(dlg.SearchBox(), 10, 5, x, y);
        MoveAndClick(x, y);
        ASSERT_TRUE(
            WaitFor([&] { return dlg.SearchBox().HasFocus() && backend.ProgramIsActive(); }));
        backend.Layouts()->LockGroupAsPerson(kGroupRussian);
        EXPECT_TRUE(WaitFor([] { return InputMode.load() == INPUT_RUSSIAN; }));
        // Not a check, so the result is dropped: the worker is only given time to finish before
        // the next switch, so that one change of language does not run into another.
        WaitFor([] { return !g_bWorkerBusy.load(); });
        backend.Layouts()->LockGroupAsPerson(kGroupHebrew);
        EXPECT_TRUE(WaitFor([] { return InputMode.load() == INPUT_HEBREW; }));
        WaitFor([] { return !g_bWorkerBusy.load(); });
        // The Latin group selects English input.
        backend.Layouts()->LockGroupAsPerson(kGroupUs);
        // The mode and the layout are waited for separately, because the program may notice them
        // at different moments.
        EXPECT_TRUE(WaitFor([] { return InputMode.load() == INPUT_ENGLISH; }));
        EXPECT_TRUE(WaitFor([] { return ui::GetKeyboardLayout() == ui::kLayoutUs; }));
        WaitFor([] { return !g_bWorkerBusy.load(); });
        // With the page focused the switch counts the same.
        ASSERT_TRUE(ElementCentre(dlg, "td", x, y));
        // The click moves the focus from the search box into the page, so the last switch arrives
        // while a different part of the window has the keyboard.
        MoveAndClick(x, y);
        ASSERT_TRUE(WaitFor([&] { return dlg.Browser().HasFocus(); }));
        backend.Layouts()->LockGroupAsPerson(kGroupHebrew);
        EXPECT_TRUE(WaitFor([] { return InputMode.load() == INPUT_HEBREW; }));
    });
}

TEST_F(DesktopProgram, TheListsThumbDragsTheRowsAndThePageFollowsOnRelease) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        CODListBox& list = dlg.List();
        ASSERT_TRUE(list.IsScrollBarVisible());
        const ui::Rect client = list.GetClientRect();
        const int barX = client.Width() + 8;  // the bar stands right of the client area
        // Filled for three different points in this test: the thumb here and a row of the list for
        // the wheel later.
        int x = 0;
        int y = 0;
        RootOfClient(list, barX, 17 + 3, x, y);  // on the thumb, just below the up arrow
        // The page and the first word are saved before the drag, as both are compared while the
        // button is down: the word has to change and the page has to stay.
        const std::string page = BodyHtml(dlg);
        const std::string firstWord = ListWordAt(dlg, 0);
        // The pointer moves 120 pixels down in eight steps, and the checks run before the button
        // is let go.
        XTestDrag(x, y, x, y + 120, [&] {
            // While the thumb is held the rows follow it and the page stays.
            EXPECT_GT(list.GetScrollInfo().pos, 0);
            EXPECT_NE(ListWordAt(dlg, 0), firstWord);
            EXPECT_EQ(BodyHtml(dlg), page);
        });
        // Letting go ends the drag, and only then may the page change to that of the new
        // selection.
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) != page; }));
        EXPECT_FALSE(g_bThumbTracking.load());
        // The wheel: one notch moves the selection one row.
        const int selected = list.GetCurSel();
        RootOfClient(list, 20, 20, x, y);
        // X reports a wheel notch downwards as a click of button 5, so the ordinary click helper
        // can turn the wheel.
        MoveAndClick(x, y, 5);
        EXPECT_TRUE(WaitFor([&] { return list.GetCurSel() == selected + 1; }));
    });
}

// Used to tell in which half of the menu bar an item stands.
int AllocX(GtkWidget* w) {
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    return a.x;
}

// The GTK item of the menu bar whose label reads `label` (mnemonic marks left out).
GtkWidget* FindMenuItem(GtkWidget* shell, const std::string& label) {
    // Searches depth first and stops at the first match, so of two items with the same label the
    // one earlier in the menus is found. Without a match the result is null, which callers check
    // where the label may be missing.
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next) {
        GtkWidget* item = GTK_WIDGET(c->data);
        GtkWidget* child = GTK_IS_BIN(item) ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
        if (child != nullptr && GTK_IS_LABEL(child) &&
            label == gtk_label_get_text(GTK_LABEL(child))) {
            // The item is returned and not its label, since activation, check marks and
            // sensitivity belong to the item.
            found = item;
        } else if (GTK_IS_MENU_ITEM(item) &&
                   gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) != nullptr) {
            // A submenu is not a child of the item in the container's sense, so it has to be
            // fetched and searched on its own.
            found = FindMenuItem(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)), label);
        }
    }
    // The list of children is a new one made for the caller; the widgets in it stay with their
    // container.
    g_list_free(children);
    return found;
}

// Exit, Zoom, About and the guides are plain commands; the options carry a check box and
// the exclusive choices a radio mark.
TEST_F(DesktopProgram, OnlyItemsThatCanBeCheckedShowAMark) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        GtkWidget* bar = ui::gtk::MenuBarOf(dlg);
        ASSERT_NE(bar, nullptr);
        // The three looks an item can have. Two questions to the toolkit tell them apart, because
        // a radio item is also a check item there.
        enum class Shown { Plain, Check, Radio };
        const std::pair<const char*, Shown> cases[] = {
            {"Exit", Shown::Plain},
            {"Zoom In", Shown::Plain},
            {"About...", Shown::Plain},
            {"User's Guide (Russian)...", Shown::Plain},
            {"Check for updates...", Shown::Plain},
            {"Left Aligned List", Shown::Check},
            {"Show Transcription", Shown::Check},
            {"Print...", Shown::Plain},
            {"Arial", Shown::Radio},
            {"English", Shown::Radio},
            {"All Forms", Shown::Radio},
            {"Verbs In An Alphabetical Order", Shown::Radio},
        };
        for (const auto& [label, shown] : cases) {
            GtkWidget* item = FindMenuItem(bar, label);
            ASSERT_NE(item, nullptr) << label;
            const bool check = GTK_IS_CHECK_MENU_ITEM(item);
            // Plain items must not be check items at all; the question of how the mark is drawn is
            // asked only of those that are.
            EXPECT_EQ(check, shown != Shown::Plain) << label;
            if (check) {
                EXPECT_EQ(gtk_check_menu_item_get_draw_as_radio(GTK_CHECK_MENU_ITEM(item)),
                          shown == Shown::Radio)
                    << label;
            }
        }
        // A check box item's command arrives, and its mark follows the model.
        auto* aligned = GTK_CHECK_MENU_ITEM(FindMenuItem(bar, "Left Aligned List"));
        // Switched on and off again: the first pass expects the option to start switched off, and
        // the second brings it back to where it was.
        for (const bool on : {true, false}) {
            gtk_menu_item_activate(GTK_MENU_ITEM(aligned));
            ASSERT_TRUE(WaitFor([&] { return g_bLeftAlignedList.load() == on; }));
            // Brings the marks in line with the model now, so that the next line does not depend
            // on when the bar would be refreshed by itself.
            dlg.DrawMenuBar();
            EXPECT_EQ(gtk_check_menu_item_get_active(aligned), on);
        }
    });
}

TEST_F(DesktopProgram, TheMenuBarShowsTheModelAndReadsRightToLeftInHebrew) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        GtkWidget* bar = ui::gtk::MenuBarOf(dlg);
        ASSERT_NE(bar, nullptr);
        GtkWidget* zoom = FindMenuItem(bar, "Zoom In");
        ASSERT_NE(zoom, nullptr);
        GtkWidget* exit = FindMenuItem(bar, "Exit");
        ASSERT_NE(exit, nullptr);
        // The hint after the tab is the accelerator label; greyed and checked items follow the
        // model.
        guint key = 0;
        GdkModifierType mods{};
        gtk_accel_label_get_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(exit))), &key, &mods);
        EXPECT_EQ(key, static_cast<guint>(GDK_KEY_F4));
        EXPECT_EQ(mods, GDK_MOD1_MASK);
        EXPECT_TRUE(gtk_widget_get_sensitive(FindMenuItem(bar, "User's Guide (Hebrew)...")));
        EXPECT_TRUE(gtk_widget_get_sensitive(FindMenuItem(bar, "User's Guide (English)...")));
        EXPECT_TRUE(
            gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(FindMenuItem(bar, "All Forms"))));
        // Choosing an item is the dialog's command; the bar is rewritten in place.
        gtk_menu_item_activate(GTK_MENU_ITEM(zoom));
        // The label itself changes with the zoom, so the wait is for an item with the new wording
        // to turn up.
        ASSERT_TRUE(WaitFor([&] { return FindMenuItem(bar, "Zoom Out") != nullptr; }));
        // The same widget as before: the bar was updated and not replaced, so the pointer kept by
        // this test stays good.
        EXPECT_EQ(ui::gtk::MenuBarOf(dlg), bar);
        WaitFor([] { return !g_bWorkerBusy.load(); });
        // Half of this width is the dividing line for the checks below: the Options item stands
        // left of it in English and right of it in Hebrew.
        const int width = gtk_widget_get_allocated_width(bar);
        GtkWidget* first = FindMenuItem(bar, "Options");
        ASSERT_NE(first, nullptr);
        EXPECT_LT(AllocX(first), width / 2);
        dlg.PostCommand(ID_UI_HEBREW);
        ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_direction(bar) == GTK_TEXT_DIR_RTL; }));
        // The direction changes before the items have been laid out anew, so their places are read
        // only after a pause.
        Pump(200);
        GtkWidget* options =
            FindMenuItem(bar, ui::BytesToUtf8("\xe0\xf4\xf9\xf8\xe5\xe9\xe5\xfa", 1255));
        ASSERT_NE(options, nullptr);
        EXPECT_GT(AllocX(options), width / 2);  // items from the right edge
        // Back to English, to see that the mirroring is undone as well.
        dlg.PostCommand(ID_UI_ENGLISH);
        ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_direction(bar) == GTK_TEXT_DIR_LTR; }));
        Pump(200);
        EXPECT_LT(AllocX(FindMenuItem(bar, "Options")), width / 2);
    });
}

TEST_F(DesktopProgram, AltSpaceOpensTheSystemMenuWithTheAboutItem) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        struct Seen {
            std::vector<std::string> items;
            std::string aboutTitle;
        } seen;
        // Both the menu and the About box run loops of their own: look from inside them.
        const guint watcher = g_timeout_add(
            30,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Seen*>(data);
                // The watcher works in two stages. As long as no items have been seen it waits for
                // the menu, and once they have been it looks for the About box, which the chosen
                // item opens.
                if (s->items.empty()) {
                    s->items = ui::gtk::OpenPopupItems();
                    if (!s->items.empty()) {
                        // The About item is the last one, so its index is one less than the count;
                        // the test for an empty list above keeps that from becoming -1.
                        ui::gtk::ChooseOpenPopupItem(static_cast<int>(s->items.size()) - 1);
                    }
                    // Stays installed after choosing, as the second stage has yet to see the box.
                    return G_SOURCE_CONTINUE;
                }
                GList* tops = gtk_window_list_toplevels();
                for (GList* t = tops; t != nullptr; t = t->next) {
                    GtkWindow* w = GTK_WINDOW(t->data);
                    const char* title = gtk_window_get_title(w);
                    // Top-level windows that are not shown or have no title are passed over; the
                    // null test has to come before the string is made.
                    if (gtk_widget_get_mapped(GTK_WIDGET(w)) && title != nullptr &&
                        std::string(title) == "About Quilmora") {
                        s->aboutTitle = title;
                        // The box runs a loop of its own, so unless it is closed from here the
                        // test would not get on.
                        gtk_window_close(w);
                    }
                }
                g_list_free(tops);
                return s->aboutTitle.empty() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
            },
            &seen);
        const unsigned alt = KeycodeFor(XK_Alt_L, 0);
        const unsigned space = KeycodeFor(XK_space, 0);
        PressKeys({alt, space});
        const bool done = WaitFor([&] { return !seen.aboutTitle.empty(); }, 8000);
        // The timer points at a local of this body. After a success it has removed itself, and
        // after a timeout it has to be taken away before the failing check leaves the body.
        if (!done) {
            g_source_remove(watcher);
        }
        ASSERT_TRUE(done);
        ASSERT_FALSE(seen.items.empty());
        EXPECT_EQ(seen.items.back(), "About Tarnel...");
        // Closing the About box must not end the program's own window with it.
        EXPECT_TRUE(WaitFor([&] { return dlg.IsWindowVisible() && !dlg.IsEnded(); }));
    });
}

TEST_F(DesktopProgram, TheFocusedListDrawsTheSelectedRowRightAlignedWithTheOrangeFrame) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        CODListBox& list = dlg.List();
        int x = 0;
        int y = 0;
        RootOfClient(list, 30, 5, x, y);  // row 0
        MoveAndClick(x, y);
        // The row has to be both selected and focused, since the look under test is that of the
        // focused list; the pause after it leaves time for the painting.
        ASSERT_TRUE(WaitFor([&] { return list.HasFocus() && list.GetCurSel() == 0; }));
        Pump(200);
        GtkWidget* widget = ui::gtk::PeerOf(list)->Widget();
        // The picture covers the whole widget with its frame, while row rectangles count from the
        // client area, so the frame's insets are needed to get from one to the other.
        const ui::Rect f = list.FrameInsets();
        const ui::Rect row = list.GetItemRect(0);
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(widget), 0, 0,
                                                     gtk_widget_get_allocated_width(widget),
                                                     gtk_widget_get_allocated_height(widget));
        ASSERT_NE(shot, nullptr);
        const int stride = gdk_pixbuf_get_rowstride(shot);
        const int channels = gdk_pixbuf_get_n_channels(shot);
        const guchar* px = gdk_pixbuf_get_pixels(shot);
        auto at = [&](int cx, int cy) {
            // A row of pixels takes a full stride, which may be longer than width times channels.
            // With insets of 2, the client point 5,3 is read from row 5 and column 7 of the
            // picture.
            const guchar* p = px + (cy + f.top) * stride + (cx + f.left) * channels;
            return ui::Color{p[0], p[1], p[2]};
        };
        const ui::Color orange{255, 174, 0};
        const ui::Color highlight = backend.SystemColor(ui::SysColor::Highlight);
        EXPECT_EQ(at(row.left, row.top + row.Height() / 2), orange);
        // The right edge of a rectangle lies just outside it, so the last column that belongs to
        // the row is one less.
        EXPECT_EQ(at(row.right - 1, row.top + row.Height() / 2), orange);
        EXPECT_EQ(at(row.left + row.Width() / 2, row.top), orange);
        EXPECT_EQ(at(2, row.top + 2), highlight);  // the left of the row is empty selection colour
        // The text stands at the right edge: text pixels (not the highlight) only in the right
        // half.
        int leftText = 0;
        int rightText = 0;
        // Two pixels are left out on each side, so that the orange frame is not counted as text.
        for (int cy = row.top + 2; cy < row.bottom - 2; ++cy) {
            for (int cx = 2; cx < row.right - 2; ++cx) {
                if (!(at(cx, cy) == highlight)) {
                    (cx < row.Width() / 2 ? leftText : rightText)++;
                }
            }
        }
        // The picture belongs to the test and is let go before the last checks; the two counts no
        // longer need it.
        g_object_unref(shot);
        EXPECT_EQ(leftText, 0);
        // More than a few stray pixels are asked for, so that a text really has been drawn.
        EXPECT_GT(rightText, 20);
    });
}

TEST_F(DesktopProgram, ZoomGrowsTheWindowByTheStepAndBack) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        GtkWidget* client = GTK_WIDGET(ui::gtk::PeerOf(dlg)->Container());
        GtkWidget* page = Engine(dlg).Widget();
        // Width and height as one value, so that one comparison covers both.
        auto size = [](GtkWidget* w) {
            return std::pair{gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w)};
        };
        const auto window0 = size(client);
        const auto page0 = size(page);
        dlg.PostCommand(ID_ZOOM);
        ASSERT_TRUE(WaitFor([&] { return size(client) != window0; }));
        // The client area may reach its new size before the page inside it does, so there is a
        // short pause before the two are compared.
        Pump(100);
        // The page area grows by the same 210 by 93 pixels as the window's client area, so it
        // takes up the whole step.
        EXPECT_EQ(size(client), (std::pair{window0.first + 210, window0.second + 93}));
        EXPECT_EQ(size(page), (std::pair{page0.first + 210, page0.second + 93}));
        WaitFor([] { return !g_bWorkerBusy.load(); });
        dlg.PostCommand(ID_ZOOM);
        // The second command undoes the first, and the size has to come back exactly, with no
        // pixel gained or lost on the way.
        ASSERT_TRUE(WaitFor([&] { return size(client) == window0; }));
        Pump(100);
        EXPECT_EQ(size(page), page0);
    });
}

// The window manager (here: the test) resizes the frame: the page area and the list follow,
// as on Zoom, and the framework's rectangles agree with the widgets.
TEST_F(DesktopProgram, APersonsResizeGrowsThePageAreaAndTheList) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        GtkWidget* top = ui::gtk::PeerOf(dlg)->Widget();
        GtkWidget* client = GTK_WIDGET(ui::gtk::PeerOf(dlg)->Container());
        GtkWidget* page = Engine(dlg).Widget();
        auto size = [](GtkWidget* w) {
            return std::pair{gtk_widget_get_allocated_width(w), gtk_widget_get_allocated_height(w)};
        };
        const auto client0 = size(client);
        const auto page0 = size(page);
        const ui::Rect list0 = dlg.List().GetWindowRect();
        // The number of rows that fit into the list, which has to rise when the list becomes
        // taller.
        const int rows0 = dlg.List().GetScrollInfo().page;
        GdkWindow* gdk = gtk_widget_get_window(top);
        gdk_window_resize(gdk, gdk_window_get_width(gdk) + 120, gdk_window_get_height(gdk) + 80);
        ASSERT_TRUE(WaitFor([&] { return size(page) != page0; }));
        Pump(200);
        EXPECT_EQ(size(client), (std::pair{client0.first + 120, client0.second + 80}));
        EXPECT_EQ(size(page), (std::pair{page0.first + 120, page0.second + 80}));
        const ui::Rect client1 = dlg.GetClientRect();
        // The framework keeps rectangles of its own, so they are compared with what the toolkit
        // really gave the widget.
        EXPECT_EQ((std::pair{client1.Width(), client1.Height()}), size(client));
        const ui::Rect list1 = dlg.List().GetWindowRect();
        // The list keeps its distance from the right edge: 120 more pixels of width move it by
        // 120, and 80 more of height make it 80 taller.
        EXPECT_EQ(list1.left, list0.left + 120);
        EXPECT_EQ(list1.Height(), list0.Height() + 80);
        EXPECT_GT(dlg.List().GetScrollInfo().page, rows0);
        // Zoom still adds its step to the size the person chose.
        dlg.PostCommand(ID_ZOOM);
        ASSERT_TRUE(WaitFor([&] { return size(client).first == client0.first + 120 + 210; }));
        Pump(200);
        // Both changes add up: 120 and 210 make 330 in width, and 80 and 93 make 173 in height.
        EXPECT_EQ(size(client), (std::pair{client0.first + 330, client0.second + 173}));
        WaitFor([] { return !g_bWorkerBusy.load(); });
    });
}

// At the size the window opens with, the conjugation table of a verb ends inside the page
// area in every page font, also zoomed (the screen is tall enough here).
TEST_F(DesktopProgram, TheOpeningSizeShowsTheWholeTableInEveryFont) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // The lowest edge of any table, measured from the top of the document, less the height of
        // the window. A table ending at 590 in a window of 600 gives -10 and fits; one ending at
        // 612.4 is rounded up to 613 and gives 13.
        const std::string overflow =
            "(function(){var b=0;document.querySelectorAll('table').forEach(function(t){"
            "b=Math.max(b,t.getBoundingClientRect().bottom+window.scrollY);});"
            "return String(Math.ceil(b)-window.innerHeight);})()";
        // Zooming switches back and forth, so the command is sent only on the second round; the
        // first measures the opening size.
        for (const bool zoomed : {false, true}) {
            if (zoomed) {
                dlg.PostCommand(ID_ZOOM);
                Pump(300);
                WaitFor([] { return !g_bWorkerBusy.load(); });
                ASSERT_TRUE(WaitForVerbPage(dlg));
            }
            for (int font : {ID_FONT_ARIAL, ID_FONT_TIMES, ID_FONT_DAVID, ID_FONT_MIRIAM}) {
                dlg.PostCommand(font);
                Pump(200);
                // Eight places in the list are tried for a font, 25 pages apart, because the
                // length of the table depends on the verb.
                for (int sample = 0; sample < 8; ++sample) {
                    for (int k = 0; k < 25; ++k) {
                        dlg.List().Send(ui::Message::KeyDown(ui::Key::PageDown));
                    }
                    // Zero or less means that nothing reaches below the window. The message names
                    // the font, the zoom and the word in the top row, so that a failure can be
                    // found again.
                    EXPECT_LE(std::atoi(Eval(dlg, overflow).c_str()), 0)
                        << "font " << font << (zoomed ? " zoomed" : "") << ", "
                        << ui::BytesToUtf8(ListWordAt(dlg, 0), 1255);
                }
            }
        }
    });
}

// The binyans that hold the same root read as links; those that do not, as plain names.
TEST_F(DesktopProgram, BinyanLinksLookLikeLinks) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // Gives the computed style, or the word none when nothing matches, so a page without such
        // an element can be told from one with the wrong look.
        const auto style = [&](const std::string& selector, const std::string& property) {
            return Eval(dlg, "(function(){var e=document.querySelector('" + selector +
                                 "');return e?getComputedStyle(e)." + property + ":'none';})()");
        };
        // Not all verbs have another binyan to link to, so the list is paged down until one does,
        // but at most 40 times; the check after the loop catches a search without success.
        for (int k = 0; k < 40 && style("table.bintab a span.gray", "color") == "none"; ++k) {
            dlg.List().Send(ui::Message::KeyDown(ui::Key::PageDown));
        }
        ASSERT_NE(style("table.bintab a span.gray", "color"), "none");
        EXPECT_EQ(style("table.bintab a span.gray", "color"), "rgb(28, 95, 176)");
        EXPECT_EQ(style("table.bintab a span.gray", "textDecorationLine"), "underline");
        // A cell without a link has a colour of its own, so the two kinds of name can be told
        // apart.
        EXPECT_EQ(style("table.bintab td", "color"), "rgb(140, 147, 155)");
        // The page's own marks of a word keep their colour.
        EXPECT_EQ(Eval(dlg,
                       "(function(){var s=document.createElement('span');s.className='gray';"
                       "document.body.appendChild(s);var c=getComputedStyle(s).color;"
                       "s.remove();return c;})()"),
                  "rgb(122, 122, 122)");
    });
}

// A page scrolled down gives way to the next entry's page at its top.
TEST_F(DesktopProgram, ANewEntrysPageStartsAtItsTop) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // The added padding makes the page long enough to be scrolled by 400 pixels, however short
        // its table is.
        Eval(dlg, "document.body.style.paddingBottom='3000px'; window.scrollTo(0, 400);");
        ASSERT_TRUE(WaitFor([&] { return Eval(dlg, "String(window.scrollY)") == "400"; }));
        const std::string before = Eval(dlg, "document.body.innerHTML");
        dlg.List().Send(ui::Message::KeyDown(ui::Key::Down));
        // The position is looked at only after the body has changed; before that it would still be
        // that of the old page.
        ASSERT_TRUE(WaitFor([&] { return Eval(dlg, "document.body.innerHTML") != before; }));
        EXPECT_TRUE(WaitFor([&] { return Eval(dlg, "String(window.scrollY)") == "0"; }));
    });
}

// The picker opens over the middle of the window, and a double click on a row chooses it.
TEST_F(DesktopProgram, ThePickerStandsCentredOnTheWindowAndADoubleClickChoosesARow) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // Filled by the timer while the picker runs. The distances start at 1000, far outside the
        // tolerance, so values that were never measured cannot pass.
        struct Seen {
            CTarnelDlg* dlg = nullptr;
            bool done = false;
            int dx = 1000;
            int dy = 1000;
            bool transient = false;
            std::string row;
        } seen;
        seen.dlg = &dlg;
        g_timeout_add(
            700,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Seen*>(data);
                GtkWidget* main = ui::gtk::PeerOf(*s->dlg)->Widget();
                GList* tops = gtk_window_list_toplevels();
                GtkWidget* picker = nullptr;
                for (GList* w = tops; w != nullptr; w = w->next) {
                    // The picker is the mapped top-level window that is not the main one; menus
                    // and tooltips are popup windows and are left out.
                    if (GTK_WIDGET(w->data) != main && gtk_widget_get_mapped(GTK_WIDGET(w->data)) &&
                        gtk_window_get_window_type(GTK_WINDOW(w->data)) == GTK_WINDOW_TOPLEVEL) {
                        picker = GTK_WIDGET(w->data);
                    }
                }
                g_list_free(tops);
                if (picker == nullptr) {
                    // Not open yet: the timer comes round again after another 700 milliseconds.
                    return G_SOURCE_CONTINUE;
                }
                int mx = 0;
                int my = 0;
                int px = 0;
                int py = 0;
                gdk_window_get_origin(gtk_widget_get_window(main), &mx, &my);
                gdk_window_get_origin(gtk_widget_get_window(picker), &px, &py);
                const int mw = gtk_widget_get_allocated_width(main);
                const int mh = gtk_widget_get_allocated_height(main);
                const int pw = gtk_widget_get_allocated_width(picker);
                const int ph = gtk_widget_get_allocated_height(picker);
                // The distance between the two centres. A picker 300 wide at 450 and a main window
                // 800 wide at 200 both have their centre at 600, which gives 0.
                s->dx = (px + pw / 2) - (mx + mw / 2);
                s->dy = (py + ph / 2) - (my + mh / 2);
                s->transient = gtk_window_get_transient_for(GTK_WINDOW(picker)) == GTK_WINDOW(main);
                // Row 2 of the picker's list, double-clicked through the X server.
                for (ui::Window* child : ui::Window::GetFocus()->GetParent()->Children()) {
                    // The list is found by its type among the controls that share a parent with
                    // the focused one, so no control number is needed.
                    if (auto* list = dynamic_cast<ui::ListBox*>(child)) {
                        // Counted from the first visible row, so the row is on the screen and can
                        // be clicked wherever the list is scrolled to.
                        const ui::Rect r = list->GetItemRect(list->GetTopIndex() + 2);
                        // Kept before the clicks, as the picker closes once a row is chosen.
                        s->row = list->GetText(list->GetTopIndex() + 2);
                        int x = 0;
                        int y = 0;
                        RootOfClient(*list, r.left + 20, r.top + r.Height() / 2, x, y);
                        MoveAndClick(x, y);
                        // The second press follows the first after about 120 milliseconds, the two
                        // pauses inside the helper, which is short enough to count as a double
                        // click.
                        MoveAndClick(x, y);
                    }
                }
                s->done = true;
                return G_SOURCE_REMOVE;
            },
            &seen);
        dlg.PostCommand(ID_VERBS_IN_ONE_TABLE);
        ASSERT_TRUE(WaitFor([&] { return seen.done; }, 8000));
        // The flag falls when the picker has closed, and only then is the choice in place to be
        // read.
        ASSERT_TRUE(WaitFor([] { return !g_bTablePickerOpen.load(); }, 3000));
        // Two pixels are allowed, because halving odd sizes and placing the window both round.
        EXPECT_LE(std::abs(seen.dx), 2);
        EXPECT_LE(std::abs(seen.dy), 2);
        EXPECT_TRUE(seen.transient);
        WaitFor([] { return !g_bWorkerBusy.load(); });
        EXPECT_EQ(dlg.m_query.listKind, QUERY_TABLE_VERBS);
        // The number is what follows the last space of the row: a row ending in a space and 12
        // gives 12. It has to equal the table that the query now uses.
        EXPECT_EQ(std::to_string(dlg.m_query.currentTable.load()),
                  seen.row.substr(seen.row.rfind(' ') + 1));
    });
}

// When nothing can open the user's guide, a message box says so.
TEST_F(DesktopProgram, AGuideNothingCanOpenIsSaidInAMessageBox) {
    RunProgram([](CTarnelDlg& dlg, Backend& backend) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // Takes the place of the harness's handler, which accepts any request, so that opening
        // fails here.
        backend.SetShellHandler([](const std::string&) { return false; });
        // Boxes shown earlier in the run are counted first, so the wait below is for a new one.
        const size_t boxes = backend.MessageBoxes().size();
        dlg.PostCommand(ID_GUIDE_RUSSIAN);
        ASSERT_TRUE(WaitFor([&] { return backend.MessageBoxes().size() > boxes; }));
        EXPECT_EQ(backend.MessageBoxes().back().text,
                  "No program on this computer could open the user's guide (index.htm).");
    });
}

TEST_F(DesktopProgram, ARightClickInThePageShowsOnlyTheCopyMenuAndCopies) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        // Selects the contents of the first table cell, the same cell that is clicked later, so
        // that the click falls on the selection.
        Eval(dlg,
             "(function(){var "
             "r=document.createRange();r.selectNodeContents(document.querySelector('td'));"
             "var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
        const std::string selected = Eval(dlg, "String(getSelection())");
        // An empty selection would make the later comparison with the clipboard say nothing.
        ASSERT_FALSE(selected.empty());
        int x = 0;
        int y = 0;
        ASSERT_TRUE(ElementCentre(dlg, "td", x, y));
        // The menu runs its own loop: what is seen in it is looked at from inside that loop.
        struct Seen {
            bool open = false;
            std::vector<std::string> items;
            int popups = 0;
        } seen;
        const guint watcher = g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Seen*>(data);
                // No menu yet, so the timer keeps asking.
                if (ui::gtk::OpenPopupItems().empty()) {
                    return G_SOURCE_CONTINUE;
                }
                s->open = true;
                s->items = ui::gtk::OpenPopupItems();
                GList* tops = gtk_window_list_toplevels();
                for (GList* t = tops; t != nullptr; t = t->next) {
                    // Counts the popup windows on the screen while the menu is open, which is how
                    // a second menu next to the program's own would be seen.
                    if (gtk_window_get_window_type(GTK_WINDOW(t->data)) == GTK_WINDOW_POPUP &&
                        gtk_widget_get_mapped(GTK_WIDGET(t->data))) {
                        ++s->popups;
                    }
                }
                g_list_free(tops);
                // Choosing the item both copies and closes the menu, so the click's handling can
                // come to its end.
                ui::gtk::ChooseOpenPopupItem(0);
                return G_SOURCE_REMOVE;
            },
            &seen);
        MoveAndClick(x, y, 3);
        const bool opened = WaitFor([&] { return seen.open; });
        // As long as no menu has been seen the timer is still installed and points at a local, so
        // it has to go before the check leaves the body.
        if (!opened) {
            g_source_remove(watcher);
        }
        ASSERT_TRUE(opened);
        EXPECT_EQ(seen.items, std::vector<std::string>{"Copy"});
        EXPECT_EQ(seen.popups, 1);  // WebKit's own menu never opened
        // Copying goes through the page's process and finishes later, so the clipboard is read
        // again until it holds the selected text.
        ASSERT_TRUE(WaitFor([&] {
            gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
            const bool copied = text != nullptr && std::string(text) == selected;
            g_free(text);
            return copied;
        }));
    });
}

TEST_F(DesktopProgram, TheModelCellReadsRightToLeftAndCopiesAsLettersAndLozenges) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        EXPECT_EQ(Eval(dlg, "getComputedStyle(document.querySelector('td[dir=rtl]')).direction"),
                  "rtl");
        Eval(dlg,
             "(function(){var r=document.createRange();"
             "r.selectNodeContents(document.querySelector('td[dir=rtl]'));"
             "var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
        const std::string selected = Eval(dlg, "String(getSelection())");
        // At least one lozenge must be there, since the pattern below would also accept a text of
        // letters alone.
        EXPECT_NE(selected.find("◊"), std::string::npos) << selected;
        // Nothing but Hebrew letters, lozenges, commas and spaces: no control characters.
        EXPECT_EQ(Eval(dlg, "/^[\\u05D0-\\u05EA\\u25CA, ]+$/.test(String(getSelection()))"), "true")
            << selected;
    });
}

TEST_F(DesktopProgram, ADatabaseTextWithAScriptCannotReachALocalFile) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        const std::string url = Eval(dlg, "document.URL");
        // Tries five ways in one text: a synchronous request, a fetch, a change of address, a
        // frame and, as the start of it, the error handler of an image that cannot load. What the
        // first two obtain goes into the title, where the test can see it.
        const std::string probe =
            "<img src=x onerror=\"document.body.setAttribute('data-ran','1');"
            "try{var r=new XMLHttpRequest();r.open('GET','file:///etc/hostname',false);r.send();"
            "document.title='LEAK:'+r.responseText;}catch(e){}"
            "fetch('file:///etc/hostname').then(function(x){return x.text();})"
            ".then(function(t){document.title='LEAK:'+t;},function(){});"
            "location.href='file:///etc/hostname';\">"
            "<iframe id=f src=\"file:///etc/hostname\"></iframe>";
        dlg.DisplayPage(probe);
        // The mark shows that the script did run. Without it the checks below would pass for a
        // page in which nothing had happened.
        ASSERT_TRUE(
            WaitFor([&] { return Eval(dlg, "document.body.getAttribute('data-ran')") == "1"; }));
        // The fetch and the change of address go on after the script has ended, so they get half a
        // second before their results are looked at.
        Pump(500);
        EXPECT_EQ(Eval(dlg, "document.title.indexOf('LEAK') < 0"), "true");
        // A frame that cannot be reached, one without a body and one without text all count as
        // nothing shown, and so does an access that throws.
        EXPECT_EQ(Eval(dlg,
                       "(function(){try{var d=document.getElementById('f').contentDocument;"
                       "return !d || d.body === null || d.body.innerText.length === "
                       "0;}catch(e){return true;}})()"),
                  "true");
        // The address is the one from before, so the script did not take the window to the file.
        EXPECT_EQ(Eval(dlg, "document.URL"), url);
    });
}

TEST_F(DesktopProgram, AltLeftAndTheMouseSideButtonsGoThroughThePagesAndCtrlPPrints) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        const std::string first = BodyHtml(dlg);
        int x = 0;
        int y = 0;
        // Following a link gives the program two pages to go between; both bodies are kept so that
        // a step back or forward can be recognised exactly.
        ASSERT_TRUE(ElementCentre(dlg, "a[href*=\"command_\"] span.gray", x, y));
        MoveAndClick(x, y);
        ASSERT_TRUE(WaitFor([&] { return BodyHtml(dlg) != first; }));
        const std::string second = BodyHtml(dlg);
        // The keys reach the window's shortcuts wherever the focus is (here: the page).
        PressKeys({KeycodeFor(XK_Alt_L, 0), KeycodeFor(XK_Left, 0)});
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) == first; }));
        PressKeys({KeycodeFor(XK_Alt_L, 0), KeycodeFor(XK_Right, 0)});
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) == second; }));
        // The side buttons over the page, which the browser would otherwise keep.
        int px = 0;
        // The point lies inside the browser's area, so the side buttons arrive over the page and
        // not over the list or the search box.
        int py = 0;
        RootOfClient(dlg.Browser(), 60, 60, px, py);
        // X numbers the side buttons 8 for back and 9 for forward, after the four used by the
        // wheel.
        MoveAndClick(px, py, 8);
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) == first; }));
        MoveAndClick(px, py, 9);
        EXPECT_TRUE(WaitFor([&] { return BodyHtml(dlg) == second; }));
        PressKeys({KeycodeFor(XK_Control_L, 0), KeycodeFor(XK_p, 0)});
        // The request is counted by the engine, so no print dialog has to be looked for.
        EXPECT_TRUE(WaitFor([&] { return Engine(dlg).PrintRequests() == 1; }));
    });
}

TEST_F(DesktopProgram, TheHebrewKeyboardsKeysTypeIntoTheSearchBox) {
    RunProgram([](CTarnelDlg& dlg, Backend&) {
        ASSERT_TRUE(WaitForVerbPage(dlg));
        dlg.PostCommand(ID_HEBREW_KEYBOARD);
        // There is no keyboard window before the command has been handled, so the pointer is
        // tested before it is used.
        ASSERT_TRUE(WaitFor(
            [&] { return dlg.Keyboard() != nullptr && dlg.Keyboard()->IsWindowVisible(); }));
        Pump(500);
        const auto keys = quilmora::resources::HebrewKeyboardKeys();
        for (const char32_t letter : {U'ל', U'מ', U'ד'}) {
            // The key is looked up by the letter it types, so the test does not depend on where
            // the letter stands in the layout.
            const auto key = std::find_if(keys.begin(), keys.end(),
                                          [&](const auto& k) { return k.code == letter; });
            ASSERT_NE(key, keys.end());
            // A key's control number is the first one plus its place in the table: the third key
            // has IDC_KEY_FIRST + 2. The table's order therefore must agree with the numbering of
            // the buttons.
            ui::Window* button =
                dlg.Keyboard()->GetDlgItem(IDC_KEY_FIRST + static_cast<int>(key - keys.begin()));
            ASSERT_NE(button, nullptr);
            int x = 0;
            int y = 0;
            RootOfClient(*button, 6, 6, x, y);
            MoveAndClick(x, y);
            // Gives the letter time to reach the search box before the next key is pressed, so
            // that the three arrive in order.
            Pump(150);
        }
        EXPECT_TRUE(WaitFor([&] { return dlg.SearchBox().GetText() == "למד"; }));
        const std::string selected = ui::BytesToUtf8(ListWordAt(dlg, dlg.List().GetCurSel()), 1255);
        // A search from the end limited to position 0 finds the text only at the very beginning,
        // so this asks whether the selected word starts with the three letters.
        EXPECT_EQ(selected.rfind("למד", 0), 0u) << selected;
    });
}

}  // namespace
}  // namespace quilmora::gtk::test
