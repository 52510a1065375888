// The search box: the layout check, typing to locate, and the user's clipboard.

#include "ProgramFixture.h"
#include "db/SearchEntry.h"
#include "ui/Clipboard.h"
#include "ui/Services.h"

namespace quilmora::app::test {

using controls::CMyEdit;
using core::g_osFamily;
using core::ID_RUSSIAN_INPUT;
using core::INPUT_ENGLISH;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using db::SearchEntry;

namespace {

// Each switch to the Hebrew, Latin or Russian layout selects that input language; a layout
// of none of them is passed over.
TEST(LayoutCheckTest, EachSwitchSelectsTheLayoutsInputLanguage) {
    // A fourth installed layout that belongs to none of the three input languages, so the program
    // has to settle on another layout itself.
    constexpr uint32_t kGerman = 0x04070407;
    ProgramFolder folder;
    ProgramRun run(folder, RunOptions{.layouts = {ui::kLayoutHebrew, ui::kLayoutUs,
                                                  ui::kLayoutRussian, kGerman}});
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.Focus(dlg.SearchBox());
        // The rows run in one dialog, so a row starts from the state the row before it left, and
        // their order matters. The two kGerman rows depend on this: coming from Hebrew the program
        // ends on Russian, coming from English it ends on Hebrew.
        const struct {
            uint32_t switchTo;
            uint32_t active;  // after the check
            uint16_t mode;
            const char* status;
        } steps[] = {
            {ui::kLayoutUs, ui::kLayoutUs, INPUT_ENGLISH, "[ALL FORMS]"},
            {ui::kLayoutRussian, ui::kLayoutRussian, INPUT_RUSSIAN, "[ALL FORMS]"},
            {ui::kLayoutHebrew, ui::kLayoutHebrew, INPUT_HEBREW, "[ALL FORMS] [ALPHABETICAL]"},
            {kGerman, ui::kLayoutRussian, INPUT_RUSSIAN, "[ALL FORMS]"},  // passed over
            {ui::kLayoutUs, ui::kLayoutUs, INPUT_ENGLISH, "[ALL FORMS]"},
            {kGerman, ui::kLayoutHebrew, INPUT_HEBREW, "[ALL FORMS] [ALPHABETICAL]"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.switchTo);
            run.backend.SwitchLayout(step.switchTo);
            // The check runs while the backend settles, not inside SwitchLayout; without this call
            // the expectations below would read the old language.
            run.backend.Settle();
            // The active layout, the input mode, the layout remembered by the box, its styles and
            // the status text have to change together, with the focus left in the box. In the
            // kGerman rows the active layout differs from the one switched to, because the program
            // moves it on.
            EXPECT_EQ(ui::GetKeyboardLayout(), step.active);
            EXPECT_EQ(InputMode.load(), step.mode);
            EXPECT_EQ(dlg.SearchBox().m_hKeyboardLayout, step.active);
            EXPECT_EQ(dlg.SearchBox().HasHebrewStyles(), step.mode == INPUT_HEBREW);
            EXPECT_TRUE(dlg.SearchBox().HasFocus());
            EXPECT_EQ(dlg.StatusText(), step.status);
        }
    });
}

// Without the English files the Latin layout is a third one: passed over, as before.
TEST(LayoutCheckTest, WithoutEnglishFilesEachSwitchFlipsHebrewAndRussian) {
    ProgramFolder folder;
    // Deleted after the databases are built and before the program starts. Losing this one file
    // turns English off but does not stop the start, unlike hebrew.db, russian.db or rusearch.db.
    folder.Remove("ensearch.db");
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.Focus(dlg.SearchBox());
        // The flips below count from Hebrew, so a different start makes them pointless. A failed
        // ASSERT leaves just this lambda; Run still closes the dialog afterwards.
        ASSERT_EQ(ui::GetKeyboardLayout(), ui::kLayoutHebrew);
        EXPECT_TRUE(dlg.SearchBox().HasHebrewStyles());
        EXPECT_FALSE(dlg.EnglishAvailable());

        run.backend.SwitchLayout(ui::kLayoutUs);  // the next layout after Hebrew
        run.backend.Settle();
        // With English unavailable the Latin layout cannot stay active, so from Hebrew the program
        // lands on Russian. The box has to remember that final layout, not the one the user
        // picked.
        EXPECT_EQ(ui::GetKeyboardLayout(), ui::kLayoutRussian);
        EXPECT_EQ(InputMode.load(), INPUT_RUSSIAN);
        EXPECT_EQ(dlg.SearchBox().m_hKeyboardLayout, ui::kLayoutRussian);
        EXPECT_FALSE(dlg.SearchBox().HasHebrewStyles());
        EXPECT_TRUE(dlg.SearchBox().HasFocus());
        EXPECT_EQ(dlg.StatusText(), "[ALL FORMS]");

        run.backend.SwitchLayout(ui::kLayoutHebrew);  // after Russian the cycle wraps
        run.backend.Settle();
        EXPECT_EQ(ui::GetKeyboardLayout(), ui::kLayoutHebrew);
        EXPECT_EQ(InputMode.load(), INPUT_HEBREW);
        EXPECT_TRUE(dlg.SearchBox().HasHebrewStyles());
        EXPECT_TRUE(dlg.SearchBox().HasFocus());
    });
}

// InputMode is shared by the whole program, so a switch has to change it whichever window has the
// focus.
TEST(LayoutCheckTest, ASwitchInTheListOrThePageIsCaughtToo) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        // The casts give the two window types a common pointer type for the list. Both targets
        // share one run, so the second starts in the language the first left.
        for (ui::Window* target :
             {static_cast<ui::Window*>(&dlg.List()), static_cast<ui::Window*>(&dlg.Browser())}) {
            // Read afresh for each target, so the switch below is a real change: Hebrew to Russian
            // for the list, then Russian back to Hebrew for the page.
            const bool wasHebrew = InputMode.load() == INPUT_HEBREW;
            run.backend.Focus(*target);
            run.backend.SwitchLayout(wasHebrew ? ui::kLayoutRussian : ui::kLayoutHebrew);
            run.backend.Settle();
            EXPECT_EQ(InputMode.load(), wasHebrew ? INPUT_RUSSIAN : INPUT_HEBREW);
        }
    });
}

// What stays in the box is the run of Russian letters at the end of its text: "נכпис" leaves
// "пис", while "נכпис1" ends in a digit and leaves nothing.
TEST(LayoutCheckTest, KeysTypedBeforeTheCheckRunsAreSearchedInTheNewLanguage) {
    struct Case {
        const char* before;  // the box's text when the program learns of the switch
        const char* typed;   // its text when the check runs
        const char* kept;    // its text once the new list is shown
    } cases[] = {
        {"", "пис", "пис"},   {"נכ", "נכпис", "пис"},  // added after the old text
        {"נכ", "пис", "пис"},                          // typed over the old text
        {"пи", "пис", "пис"},  // the first keys came before the program saw the switch
        {"נכ", "נכ", ""},      // nothing typed: the input command empties the box
        {"נכ", "נכпис1", ""},  // the text does not end in Russian letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh program for each case, because the one before ended in Russian input and this
        // one has to start in Hebrew.
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            run.backend.Focus(dlg.SearchBox());
            run.backend.Type(dlg.SearchBox(), c.before);
            run.backend.SwitchLayout(ui::kLayoutRussian);
            // Type sets the box's whole text, so a case that adds letters repeats the old ones.
            // The call has to stand between SwitchLayout and Settle: that gap, with the layout
            // changed and the check still to come, is what the test is about.
            run.backend.Type(dlg.SearchBox(), c.typed);
            run.backend.Settle();
            EXPECT_EQ(InputMode.load(), INPUT_RUSSIAN);
            EXPECT_EQ(dlg.SearchBox().GetText(), c.kept);
            // An emptied box counts as matched as well, so this holds for the cases that keep
            // nothing.
            EXPECT_TRUE(dlg.SearchMatched());
            if (*c.kept != '\0') {
                std::string_view text;
                SearchEntry scratch;
                ASSERT_TRUE(dlg.List().EntryText(dlg.List().GetItemData(dlg.List().GetCurSel()),
                                                 text, scratch));
                // List texts are in the database's encoding, so the UTF-8 text is converted before
                // comparing. A prefix is enough, since "пис" selects a longer word.
                EXPECT_TRUE(text.starts_with(mkdb::Russian(c.kept)));
            }
        });
    }
}

// The Latin layout: the keys typed before the check are English letters, kept and searched.
TEST(LayoutCheckTest, LatinKeysTypedBeforeTheCheckAreSearchedInEnglish) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.Focus(dlg.SearchBox());
        run.backend.Type(dlg.SearchBox(), "נכ");
        run.backend.SwitchLayout(ui::kLayoutUs);
        // The Hebrew letters are the old text and "wri" the new keys; the check drops the first
        // part and searches for the second.
        run.backend.Type(dlg.SearchBox(), "נכwri");
        run.backend.Settle();
        EXPECT_EQ(InputMode.load(), INPUT_ENGLISH);
        EXPECT_EQ(dlg.SearchBox().GetText(), "wri");
        EXPECT_TRUE(dlg.SearchMatched());
        std::string_view text;
        SearchEntry scratch;
        ASSERT_TRUE(
            dlg.List().EntryText(dlg.List().GetItemData(dlg.List().GetCurSel()), text, scratch));
        // Both "write" and "writes" begin with "wri"; the search stops at the first of them.
        EXPECT_EQ(text, "write");
    });
    // A hyphen belongs to an English run, but a digit does not: one at the very end leaves the run
    // empty, whatever letters precede it.
    EXPECT_EQ(CMyEdit::TrailingRunIn("пис write-up", INPUT_ENGLISH), "write-up");
    EXPECT_EQ(CMyEdit::TrailingRunIn("write1", INPUT_ENGLISH), "");
}

// The run is fixed by the end of the text: a last character outside the language gives an empty
// run. Spaces and hyphens inside a run are kept, while a leading space is dropped, so " пис" gives
// "пис".
TEST(SearchKeyTest, TheTrailingRunOfALanguagesLetters) {
    struct Case {
        const char* text;
        bool hebrew;
        const char* run;
    } cases[] = {
        {"כתבпис", false, "пис"},
        {"писכָּתַב", true, "כָּתַב"},  // points belong to the word
        {"пис ать-ся", false, "пис ать-ся"},
        {" пис", false, "пис"},
        {"пис1", false, ""},
        {"כתב", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMyEdit::TrailingRunOf(c.text, c.hebrew), c.run) << c.text;
    }
}

TEST(TypingTest, AMissTakesTheErrorLookUntilTheTextMatchesAgain) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        const struct {
            const char* text;
            bool found;
        } steps[] = {{"נכ", true}, {"נכזזז", false}, {"נכ", true}, {"זזז", false}, {"", true}};
        // One dialog takes the steps in turn, so the error look has to go away again as well as
        // appear. After the last miss, "" clears it although there is nothing to find.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.text);
            run.backend.Type(dlg.SearchBox(), step.text);
            run.backend.Settle();
            EXPECT_EQ(dlg.SearchMatched(), step.found);
            EXPECT_EQ(dlg.SearchBox().HasErrorLook(), !step.found);
        }
    });
}

TEST(TypingTest, PointedHebrewLocatesTheSameEntryAsUnpointed) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.Type(dlg.SearchBox(), "נכ");
        run.backend.Settle();
        const int plainRow = dlg.List().GetCurSel();
        // Entries are compared by item data, which names the entry itself and not its place in the
        // list.
        const uint32_t plainEntry = dlg.List().GetItemData(plainRow);
        run.backend.Type(dlg.SearchBox(), "");
        // Moves the selection off the entry found before; otherwise the second search could do
        // nothing and still pass.
        dlg.List().SetCurSel(0);
        run.backend.Type(dlg.SearchBox(), "נִכְ");
        run.backend.Settle();
        EXPECT_EQ(dlg.List().GetItemData(dlg.List().GetCurSel()), plainEntry);
        // Guards the test itself: if the entry were the one in the first row, the reset to row 0
        // would prove nothing.
        EXPECT_NE(plainEntry, dlg.List().ItemTable()[0]);
    });
}

TEST(TypingTest, ClearingTheBoxLeavesTheList) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        run.backend.Type(dlg.SearchBox(), "נכ");
        const int row = dlg.List().GetCurSel();
        // The scroll position is recorded besides the row, since a list could keep its selection
        // and still jump.
        const int top = dlg.List().GetScrollInfo().pos;
        run.backend.Type(dlg.SearchBox(), "");
        EXPECT_EQ(dlg.List().GetCurSel(), row);
        EXPECT_EQ(dlg.List().GetScrollInfo().pos, top);
    });
}

TEST(TypingTest, RussianWordsAreLocatedInRussianInput) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        dlg.RunCommand(ID_RUSSIAN_INPUT);
        // The command changes the list as well as the mode, so it has to finish before the typing
        // starts.
        run.backend.Settle();
        run.backend.Type(dlg.SearchBox(), "пис");
        // No Settle after Type: the list is already on the word when Type returns.
        ASSERT_GE(dlg.List().GetCurSel(), 0);
        std::string_view text;
        SearchEntry scratch;
        ASSERT_TRUE(
            dlg.List().EntryText(dlg.List().GetItemData(dlg.List().GetCurSel()), text, scratch));
        EXPECT_EQ(text, mkdb::Russian("писать"));
    });
}

// Typing never uses the clipboard as a go-between.
TEST(TypingTest, TheUsersClipboardIsUntouched) {
    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += "ж";
    }
    // The fourth element keeps its default value, so an empty clipboard is tried too.
    std::vector<ui::ClipboardContent> contents(4);
    contents[0].unicodeText = longText;
    // The length is given explicitly: six plain characters and two bytes above 0x7F, which are
    // text in the code page set below and not valid UTF-8.
    contents[1].text8 = std::string("plain \xE0\xE1", 8);
    contents[1].text8CodePage = 1255;
    contents[2].other = std::string("\x89PNG picture", 12);
    for (const ui::ClipboardContent& content : contents) {
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            ui::Clipboard::SetContent(content);
            run.backend.Type(dlg.SearchBox(), "כת");
            // A second, longer text makes the program search twice before the clipboard is
            // compared.
            run.backend.Type(dlg.SearchBox(), "כתב");
            run.backend.Settle();
            EXPECT_EQ(ui::Clipboard::Content(), content);
            EXPECT_GE(dlg.List().GetCurSel(), 0);
        });
    }
}

// The old family replaces the whole text by the clipboard's (cut to 511 characters); every
// other family inserts at the caret.
TEST(PasteTest, InsertsAtTheCaretOrReplacesTheWholeTextOnTheOldFamily) {
    struct Case {
        const char* family;
        std::string clipboard;
        std::string expected;
    } cases[] = {
        {"2000/XP", "ב", "כבת"},
        {"", "ב", "כבת"},
        {"98/ME", "ב", "ב"},
        {"98/ME", std::string(), std::string()},
    };
    // Twice as many bytes as letters in UTF-8: the expected text is 511 letters but 1022 bytes, so
    // a cut counted in bytes would fail.
    std::string longHebrew;
    std::string cutHebrew;
    for (int i = 0; i < 600; ++i) {
        longHebrew += "ל";
        if (i < 511) {
            cutHebrew += "ל";
        }
    }
    // Index 3 is the second "98/ME" row, left empty in the table and filled here; keep the two in
    // step when adding cases.
    cases[3].clipboard = longHebrew;
    cases[3].expected = cutHebrew;
    for (const Case& c : cases) {
        ProgramFolder folder;
        ProgramRun run(folder);
        run.Run([&](CTarnelDlg& dlg) {
            run.backend.Type(dlg.SearchBox(), "כת");
            // An empty selection after the first letter puts the caret between the two, so
            // inserting "ב" into "כת" gives "כבת", and replacing gives "ב" alone.
            dlg.SearchBox().SetSel(1, 1);
            // Set inside the run, just before the paste, and cleared at the end of the body so
            // that closing the dialog does not see it.
            g_osFamily = c.family;
            ui::ClipboardContent content;
            content.unicodeText = c.clipboard;
            ui::Clipboard::SetContent(content);
            dlg.SearchBox().Send(ui::Message::Of(ui::MsgId::Paste));
            run.backend.Settle();
            EXPECT_EQ(dlg.SearchBox().GetText(), c.expected) << c.family;
            EXPECT_EQ(ui::Clipboard::Content(), content) << c.family;
            g_osFamily.clear();
        });
    }
}

// The mode picks the encoding of the key, but Hebrew points are dropped in Russian mode too: "ab"
// with a point gives "ab". The length limit is the 511 characters of the paste test, so 600
// letters become 511.
TEST(SearchKeyTest, ConvertsCutsAndStripsPoints) {
    struct Case {
        std::string utf8;
        uint16_t mode;
        std::string key;
    } cases[] = {
        {"כָּתַב", INPUT_HEBREW, mkdb::Hebrew("כתב")},
        {"כתב", INPUT_HEBREW, mkdb::Hebrew("כתב")},
        {"писать", INPUT_RUSSIAN, mkdb::Russian("писать")},
        {std::string(600, 'a'), INPUT_RUSSIAN, std::string(511, 'a')},
        {"ab\u05B0", INPUT_RUSSIAN, "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMyEdit::SearchKey(c.utf8, c.mode), c.key) << c.utf8;
    }
}

}  // namespace
}  // namespace quilmora::app::test
