// The menu bar in the three interface languages: texts, marks, availability, the bar's
// direction and the Zoom item.

#include <array>

#include "ProgramFixture.h"
#include "resources/MenuResources.h"
#include "text/CodePage.h"
#include "ui/Encoding.h"
#include "ui/Static.h"
#include "ui/Styles.h"

namespace quilmora::app::test {

using core::ID_APP_ABOUT;
using core::ID_CHECK_UPDATES;
using core::ID_EXIT;
using core::ID_FONT_ARIAL;
using core::ID_FONT_DAVID;
using core::ID_GUIDE_ENGLISH;
using core::ID_GUIDE_HEBREW;
using core::ID_GUIDE_RUSSIAN;
using core::ID_HEBREW_INPUT;
using core::ID_LEFT_ALIGNED_LIST;
using core::ID_RUSSIAN_INPUT;
using core::ID_UI_ENGLISH;
using core::ID_UI_HEBREW;
using core::ID_UI_RUSSIAN;
using core::ID_ZOOM;
using core::IDB_LIST_LABEL;
using core::IDB_LIST_LABEL_HE;
using core::IDB_LIST_LABEL_RU;
using core::IDB_SEARCH_LABEL;
using core::IDB_SEARCH_LABEL_HE;
using core::IDB_SEARCH_LABEL_RU;
using core::IDC_LIST_LABEL;
using core::IDC_SEARCH_LABEL;
using core::IDC_STATUS;
using core::UI_ENGLISH;
using core::UI_HEBREW;
using core::UI_RUSSIAN;

namespace {

// Drops the -1 fillers before the lookup: {0, 2, -1} becomes {0, 2}, the third entry of the first
// submenu, while {0, 0, 0} keeps all three steps. The caller has to check the result for null.
const ui::MenuItem* ItemAtPath(ui::Menu& bar, const std::array<int, 3>& path) {
    std::vector<int> p;
    for (int i : path) {
        if (i >= 0) {
            p.push_back(i);
        }
    }
    return bar.FindByPath(p);
}

// Encodes an expected text the way the menu stores it, so the comparison is made byte for byte.
// For the ASCII captions the choice of page makes no difference, which is why the English case can
// use 1252.
std::string Bytes(const char* utf8, int codePage) {
    std::string out;
    text::FromUtf8(utf8, codePage, out);
    return out;
}

// One interface language with the command that selects it and what the bar should then show. The
// command and the language number must name the same language, since the test uses one to act and
// the other to check.
struct LanguageCase {
    int command;
    uint32_t language;
    // Makes the run start in the language under test, before the command for it is sent.
    uint16_t systemLangId;
    int codePage;
    const char* options;  // bar item 0
    const char* zoomIn;
    const char* zoomOut;
    bool rtlBar;
};

class MenuLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

// Walks one bar through a language command, a zoom, an input change, a second zoom and a return to
// English, checking after each that the texts are right and the user's choices are kept.
TEST_P(MenuLanguageTest, EveryItemTakesTheLanguagesTextAndMarksSurvive) {
    const LanguageCase c = GetParam();
    ProgramFolder folder;
    ProgramRun run(folder, RunOptions{.systemLangId = c.systemLangId});
    run.Run([&](CTarnelDlg& dlg) {
        // David and the left alignment both differ from the resource's starting marks (Arial,
        // unchecked). Had the defaults been used, a rebuild that reset the marks would go
        // unnoticed.
        dlg.RunCommand(ID_FONT_DAVID);
        dlg.RunCommand(ID_LEFT_ALIGNED_LIST);
        dlg.RunCommand(static_cast<unsigned>(c.command));
        run.backend.Settle();
        // Taken once and read after every later rebuild, so the test relies on the bar being
        // changed in place and not replaced by a new object.
        ui::Menu& bar = *dlg.GetMenu();
        EXPECT_EQ(dlg.m_nUiLanguage, c.language);

        for (const resources::MenuText& text : resources::MenuTexts()) {
            // The bytes are compared with MenuTextFor first. The check after it decodes the item
            // with its own code page and compares with the UTF-8 source, which also catches right
            // bytes stored with a wrong page.
            const resources::MenuBytes expected = resources::MenuTextFor(text, c.language);
            const ui::MenuItem* item = ItemAtPath(bar, text.path);
            ASSERT_NE(item, nullptr) << text.english;
            EXPECT_EQ(item->text, expected.bytes) << text.english;
            EXPECT_EQ(ui::BytesToUtf8(item->text, item->codePage), c.language == 2 ? text.russian
                                                                   : c.language == 3
                                                                       ? text.hebrew
                                                                       : text.english);
        }
        EXPECT_EQ(bar.ItemAt(0)->text, Bytes(c.options, c.codePage));
        EXPECT_EQ(bar.FindById(ID_ZOOM)->text, Bytes(c.zoomIn, c.codePage));
        // Font names have no translation record, so they must come through each language
        // unchanged.
        EXPECT_EQ(bar.FindById(137)->text, "Arial");
        EXPECT_EQ(bar.FindById(140)->text, "Miriam");
        // Both flags are expected together, and the comparison is for equality, so a stray extra
        // flag fails too. Only Hebrew sets them; the other two languages leave a plain string
        // item.
        const uint32_t rtl = ui::MenuType::RightOrder | ui::MenuType::RightJustify;
        EXPECT_EQ(bar.ItemAt(0)->type, c.rtlBar ? rtl : ui::MenuType::String);

        // Marks: the language's own item, the font and the alignment kept.
        EXPECT_EQ(bar.IsChecked(ID_UI_ENGLISH), c.language == 1);
        EXPECT_EQ(bar.IsChecked(ID_UI_RUSSIAN), c.language == 2);
        EXPECT_EQ(bar.IsChecked(ID_UI_HEBREW), c.language == 3);
        EXPECT_TRUE(bar.IsChecked(ID_FONT_DAVID));
        EXPECT_FALSE(bar.IsChecked(ID_FONT_ARIAL));
        EXPECT_TRUE(bar.IsChecked(ID_LEFT_ALIGNED_LIST));

        // Zoom and an input-language change rebuild the bar in the same language.
        dlg.RunCommand(ID_ZOOM);
        // The zoom starts a search, and an input-language command is ignored while the worker is
        // busy. Without settling here the Russian input below would have no effect.
        run.backend.Settle();
        // The caption names the next step, so after zooming in it has to offer zooming out.
        EXPECT_EQ(bar.FindById(ID_ZOOM)->text, Bytes(c.zoomOut, c.codePage));
        dlg.RunCommand(ID_RUSSIAN_INPUT);
        run.backend.Settle();
        EXPECT_EQ(bar.IsChecked(ID_UI_HEBREW), c.language == 3);
        EXPECT_EQ(bar.IsChecked(ID_UI_ENGLISH), c.language == 1);
        EXPECT_TRUE(bar.IsChecked(ID_FONT_DAVID));
        EXPECT_TRUE(bar.IsChecked(ID_RUSSIAN_INPUT));
        EXPECT_FALSE(bar.IsChecked(ID_HEBREW_INPUT));
        EXPECT_EQ(bar.ItemAt(0)->type, c.rtlBar ? rtl : ui::MenuType::String);
        dlg.RunCommand(ID_ZOOM);
        run.backend.Settle();
        EXPECT_EQ(bar.FindById(ID_ZOOM)->text, Bytes(c.zoomIn, c.codePage));

        // Back to English puts the bar on the left again.
        dlg.RunCommand(ID_UI_ENGLISH);
        EXPECT_EQ(bar.ItemAt(0)->type, ui::MenuType::String);
        EXPECT_EQ(bar.ItemAt(0)->text, "Options");
    });
}

// Each row's system language matches its command. The Hebrew row expects English zoom captions
// because the Hebrew records hold the English words, yet it is the only one with a right-to-left
// bar.
INSTANTIATE_TEST_SUITE_P(ThreeLanguages, MenuLanguageTest,
                         ::testing::Values(LanguageCase{ID_UI_ENGLISH, 1, 1033, 1252, "Options",
                                                        "Zoom In", "Zoom Out", false},
                                           LanguageCase{ID_UI_RUSSIAN, 2, 1049, 1251, "Настройки",
                                                        "Увеличить", "Уменьшить", false},
                                           LanguageCase{ID_UI_HEBREW, 3, 1037, 1255, "אפשרויות",
                                                        "Zoom In", "Zoom Out", true}));

// Every interface language can be chosen on any system; the system's language only picks
// the one a run starts in.
TEST(MenuAvailabilityTest, EveryDialogLanguageCanBeChosenAndTheSystemsIsTheStart) {
    // The first three ids select their own language; 1031 matches none of them and must fall back
    // to English.
    struct Case {
        uint16_t langId;
        uint32_t start;
    } cases[] = {{1033, UI_ENGLISH}, {1049, UI_RUSSIAN}, {1037, UI_HEBREW}, {1031, UI_ENGLISH}};
    for (const Case& c : cases) {
        // A fresh folder and run for each case, because the system language is read as a run
        // starts and settings must not carry over.
        ProgramFolder folder;
        ProgramRun run(folder, RunOptions{.systemLangId = c.langId});
        run.Run([&](CTarnelDlg& dlg) {
            ui::Menu& bar = *dlg.GetMenu();
            EXPECT_EQ(dlg.m_nUiLanguage, c.start) << c.langId;
            for (int id : {ID_UI_ENGLISH, ID_UI_RUSSIAN, ID_UI_HEBREW}) {
                EXPECT_TRUE(bar.IsEnabled(id)) << c.langId << " " << id;
                // Works out the one item that should be marked: for start 3 it is ID_UI_ENGLISH +
                // 2. This needs the three ids to be consecutive and in the order of the language
                // numbers.
                EXPECT_EQ(bar.IsChecked(id), id == ID_UI_ENGLISH + static_cast<int>(c.start) - 1);
            }
            for (int id : {ID_GUIDE_ENGLISH, ID_GUIDE_RUSSIAN, ID_GUIDE_HEBREW, ID_CHECK_UPDATES,
                           ID_APP_ABOUT}) {
                EXPECT_TRUE(bar.IsEnabled(id)) << id;
            }
        });
    }
}

TEST(MenuAvailabilityTest, SearchAndListItemsFollowTheInputLanguage) {
    // The four searches on Hebrew forms, then all five list orders; none of them applies to
    // Russian input.
    const std::array hebrewOnly = {145, 141, 147, 148, 149, 150, 59397, 152, 164};
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        ui::Menu& bar = *dlg.GetMenu();
        // Going back to Hebrew at the end proves that the items are enabled again and not just
        // switched off once.
        for (bool russian : {false, true, false}) {
            dlg.RunCommand(russian ? ID_RUSSIAN_INPUT : ID_HEBREW_INPUT);
            run.backend.Settle();
            for (int id : hebrewOnly) {
                EXPECT_EQ(bar.IsEnabled(id), !russian) << id;
            }
            // The Russian infinitive search is the mirror image, available only under Russian
            // input. All Forms (146) works under both and holds the mark after each switch.
            EXPECT_EQ(bar.IsEnabled(172), russian);
            EXPECT_TRUE(bar.IsEnabled(146));
            EXPECT_TRUE(bar.IsChecked(146));
        }
    });
}

TEST(MenuMarksTest, RussianInfinitiveGivesWayToAllFormsUnderHebrewInputAndFixedItemsLoseMarks) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        ui::Menu& bar = *dlg.GetMenu();
        // Sets up by hand a state that is wrong for Hebrew input: the mark sits on the disabled
        // Russian search. The rebuild has to move it back to All Forms.
        bar.CheckMenuItem(146, false);
        bar.CheckMenuItem(172, true);
        // These are plain commands, which carry no state, so a rebuild must clear any mark put on
        // them.
        for (int id : {ID_ZOOM, ID_EXIT, ID_GUIDE_RUSSIAN, ID_CHECK_UPDATES, ID_APP_ABOUT}) {
            bar.CheckMenuItem(id, true);
        }
        // Called directly so that the rebuild alone is tested, with no command or search that
        // could set the marks itself.
        dlg.RebuildMenus(UI_ENGLISH);
        EXPECT_FALSE(bar.IsChecked(172));
        EXPECT_TRUE(bar.IsChecked(146));
        for (int id : {ID_ZOOM, ID_EXIT, ID_GUIDE_RUSSIAN, ID_CHECK_UPDATES, ID_APP_ABOUT}) {
            EXPECT_FALSE(bar.IsChecked(id)) << id;
        }

        // Under Russian input the mark of 172 is kept as it was.
        dlg.RunCommand(ID_RUSSIAN_INPUT);
        run.backend.Settle();
        dlg.RunCommand(172);
        run.backend.Settle();
        // Guards the last two checks: unless 172 is marked before the rebuild, they would say
        // nothing about keeping it.
        ASSERT_TRUE(bar.IsChecked(172));
        dlg.RebuildMenus(UI_ENGLISH);
        EXPECT_TRUE(bar.IsChecked(172));
        EXPECT_FALSE(bar.IsChecked(146));
    });
}

// The captions change language with the next search or list command, not with the menus.
TEST(MenuLanguageCommandTest, RenamesTheStatusLineAndTheLabels) {
    // Starts in Russian, so the first case confirms the starting language and the next two are
    // real changes. All three share one run, each beginning from the language left by the one
    // before.
    ProgramFolder folder;
    ProgramRun run(folder, RunOptions{.systemLangId = 1049});
    run.Run([&](CTarnelDlg& dlg) {
        struct Case {
            int command;
            const char* status;
            bool rtl;
            int searchLabel;
            int listLabel;
        } cases[] = {
            {ID_UI_RUSSIAN, "[ВСЕ ФОРМЫ] [АЛФАВИТНЫЙ]", false, IDB_SEARCH_LABEL_RU,
             IDB_LIST_LABEL_RU},
            {ID_UI_HEBREW, "[כל הצורות] [אלפביתי]", true, IDB_SEARCH_LABEL_HE, IDB_LIST_LABEL_HE},
            {ID_UI_ENGLISH, "[ALL FORMS] [ALPHABETICAL]", false, IDB_SEARCH_LABEL, IDB_LIST_LABEL},
        };
        for (const Case& c : cases) {
            // Adds the expected status text to any failure message, which shows the case that
            // failed.
            SCOPED_TRACE(c.status);
            dlg.RunCommand(static_cast<unsigned>(c.command));
            run.backend.Settle();
            EXPECT_EQ(dlg.StatusText(), c.status);
            // Picks out the one style bit, so other extended styles on the control do not matter.
            EXPECT_EQ((dlg.GetDlgItem(IDC_STATUS)->GetExStyle() & ui::ExStyle::RtlReading) != 0,
                      c.rtl);
            // A cast to a reference throws if the control is not a static, so the test fails there
            // instead of reading through a null pointer.
            EXPECT_EQ(dynamic_cast<ui::Static&>(*dlg.GetDlgItem(IDC_SEARCH_LABEL)).GetBitmap(),
                      c.searchLabel);
            EXPECT_EQ(dynamic_cast<ui::Static&>(*dlg.GetDlgItem(IDC_LIST_LABEL)).GetBitmap(),
                      c.listLabel);
        }
    });
}

TEST(MenuAvailabilityTest, AnUnknownLanguageOnlyStoresItself) {
    ProgramFolder folder;
    ProgramRun run(folder);
    run.Run([&](CTarnelDlg& dlg) {
        ui::Menu& bar = *dlg.GetMenu();
        // Taken after the window has opened, so the drawing done at start-up is not counted.
        const int draws = run.backend.MenuBarDraws();
        dlg.RebuildMenus(7);
        // The number is stored even though no menu text belongs to it. Texts and marks stay as
        // they were, and the bar is still drawn exactly once.
        EXPECT_EQ(dlg.m_nUiLanguage, 7u);
        EXPECT_EQ(bar.ItemAt(0)->text, "Options");
        EXPECT_TRUE(bar.IsChecked(ID_UI_ENGLISH));
        EXPECT_EQ(run.backend.MenuBarDraws(), draws + 1);
    });
}

}  // namespace
}  // namespace quilmora::app::test
