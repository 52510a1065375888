// The search and list commands: queries started, order of changes, check marks, captions
// by interface language and the status line.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "query/QueryCommands.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/GlobalsGuard.h"
#include "text/CodePage.h"

namespace quilmora::query::test {

using core::FILTER_ALL_FORMS;
using core::g_bWorkerBusy;
using core::ID_COPY_PAGE_TEXT;
using core::ID_FILTER_ALL_FORMS;
using core::ID_FILTER_INFINITIVE;
using core::ID_FILTER_PAST;
using core::ID_FILTER_PRESENT;
using core::ID_FILTER_ROOT;
using core::ID_FILTER_RUSSIAN_INFINITIVE;
using core::ID_TABLES_BY_NUMBER;
using core::ID_TABLES_CURRENT_BINYAN;
using core::ID_VERBS_ALPHABETICAL;
using core::ID_VERBS_IN_ONE_BINYAN;
using core::ID_VERBS_IN_ONE_TABLE;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::QUERY_ALL_FORMS;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_TABLE_VERBS;
using core::UI_ENGLISH;
using core::UI_HEBREW;
using core::UI_RUSSIAN;
using quilmora::core::INPUT_ENGLISH;
using quilmora::test::GlobalsGuard;

namespace {

// The commands run for real through OnQueryCommand, while the two hooks that would start a search
// or open the table picker are replaced by recorders, so no worker thread runs here. Check marks
// and status text still go through the dialog's own hooks into dlg.checks and dlg.statusText.
class QueryCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first: it replaces the whole hook set and would wipe out recorders assigned
        // before it.
        hooks = dlg.CommandHooks();
        hooks.startQuery = [this](uint32_t kind) {
            // filterForm must already be set when the worker starts.
            started.push_back({kind, dlg.m_query.filterForm.load()});
        };
        // Copying listKind inside the hook shows what the picker finds on opening; a look after
        // the command could not tell whether it was set before or after.
        hooks.runTablePicker = [this] {
            ++pickerRuns;
            pickerSawListKind = dlg.m_query.listKind;
        };
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
    void Run(unsigned id) { ASSERT_TRUE(OnQueryCommand(dlg, id, hooks)); }
    // Decodes with the code page that came in the same hook call as the bytes, so expectations can
    // be UTF-8 for each interface language.
    std::string Status() const { return text::ToUtf8(dlg.statusText, dlg.statusCodePage); }

    GlobalsGuard globals;
    PlainList list;
    // Built from list, so list must stay declared above it: members are constructed in declaration
    // order.
    FakeDialog dlg{list};
    QueryCommandHooks hooks;
    struct Started {
        uint32_t kind;
        uint16_t filterForm;
        friend bool operator==(const Started&, const Started&) = default;
    };
    std::vector<Started> started;
    int pickerRuns = 0;
    uint16_t pickerSawListKind = 0;
};

// With listKind 0 a filter command starts its own kind. Under a table or binyan list that list's
// kind is started again and the filter travels in filterForm: root gives {1, 99} from 0 but {5,
// 99} from 5. For all forms, Russian and English input override the list, giving 9 and 11 although
// listKind is 6.
TEST_F(QueryCommandsTest, EachCommandStartsItsQuery) {
    struct Case {
        const char* name;
        uint16_t listKind;  // before the command
        uint16_t input;
        unsigned command;
        Started expected;
    };
    const Case cases[] = {
        {"alphabetical", 6, INPUT_HEBREW, ID_VERBS_ALPHABETICAL, {0, 11}},
        {"current binyan", 0, INPUT_HEBREW, ID_TABLES_CURRENT_BINYAN, {5, 11}},
        {"by number", 0, INPUT_HEBREW, ID_TABLES_BY_NUMBER, {6, 11}},
        {"one binyan", 0, INPUT_HEBREW, ID_VERBS_IN_ONE_BINYAN, {7, 11}},
        {"all forms under tables by number", 6, INPUT_HEBREW, ID_FILTER_ALL_FORMS, {6, 11}},
        {"all forms in Russian input", 6, INPUT_RUSSIAN, ID_FILTER_ALL_FORMS, {9, 11}},
        {"all forms in English input", 6, INPUT_ENGLISH, ID_FILTER_ALL_FORMS, {11, 11}},
        {"root, alphabetical", 0, INPUT_HEBREW, ID_FILTER_ROOT, {1, 99}},
        {"root under current binyan", 5, INPUT_HEBREW, ID_FILTER_ROOT, {5, 99}},
        {"infinitive", 0, INPUT_HEBREW, ID_FILTER_INFINITIVE, {4, 0}},
        {"infinitive under one table", 8, INPUT_HEBREW, ID_FILTER_INFINITIVE, {8, 0}},
        {"present", 0, INPUT_HEBREW, ID_FILTER_PRESENT, {2, 21}},
        {"past", 0, INPUT_HEBREW, ID_FILTER_PAST, {3, 4}},
        {"past under one binyan", 7, INPUT_HEBREW, ID_FILTER_PAST, {7, 4}},
        {"Russian infinitive", 0, INPUT_RUSSIAN, ID_FILTER_RUSSIAN_INFINITIVE, {10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one dialog, and a list command passes on whatever filterForm holds, so a
        // 99 left by an earlier row would show up in place of the expected 11.
        dlg.m_query.filterForm = FILTER_ALL_FORMS;
        dlg.m_query.filterKind = QUERY_ALL_FORMS;
        dlg.m_query.listKind = c.listKind;
        InputMode = c.input;
        // Emptied for each row, so that the comparison below also fails on a second start or on
        // none.
        started.clear();
        Run(c.command);
        EXPECT_EQ(started, std::vector<Started>{c.expected});
    }
}

TEST_F(QueryCommandsTest, RootFilterThenAlphabeticalTwice) {
    Run(ID_FILTER_ROOT);
    Run(ID_VERBS_ALPHABETICAL);
    Run(ID_VERBS_ALPHABETICAL);
    // The first 149 lists roots; it clears filterKind, so the second lists all forms.
    EXPECT_EQ(started,
              (std::vector<Started>{{QUERY_ROOTS, 99}, {QUERY_ROOTS, 99}, {QUERY_ALL_FORMS, 99}}));
    // The alphabetical command resets filterKind but not filterForm or the filter's caption, which
    // is why the third start above still carries 99.
    EXPECT_EQ(Status(), "[ROOT] [ALPHABETICAL]");
    EXPECT_EQ(dlg.m_query.filterKind, QUERY_ALL_FORMS);
}

TEST_F(QueryCommandsTest, TablePickerCancelledStillMovesMarkAndCaption) {
    Run(ID_VERBS_IN_ONE_TABLE);
    EXPECT_EQ(pickerRuns, 1);
    EXPECT_EQ(pickerSawListKind, QUERY_TABLE_VERBS);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(dlg.m_query.listKind, QUERY_TABLE_VERBS);
    EXPECT_EQ(dlg.m_query.listCaption, "VERBS IN ONE TABLE");
    EXPECT_TRUE(dlg.checks[ID_VERBS_IN_ONE_TABLE]);
    EXPECT_FALSE(dlg.checks[ID_VERBS_ALPHABETICAL]);
}

TEST_F(QueryCommandsTest, CheckMarksMoveWithinTheGroupOnly) {
    Run(ID_FILTER_PAST);
    Run(ID_TABLES_BY_NUMBER);
    // One command from each group has run, so the map must hold all eleven ids: equality needs a
    // false written for each unmarked item, and PAST still true after the second command.
    const std::map<unsigned, bool> expected = {
        {ID_FILTER_ALL_FORMS, false},   {ID_FILTER_ROOT, false},
        {ID_FILTER_INFINITIVE, false},  {ID_FILTER_PRESENT, false},
        {ID_FILTER_PAST, true},         {ID_FILTER_RUSSIAN_INFINITIVE, false},
        {ID_VERBS_ALPHABETICAL, false}, {ID_TABLES_CURRENT_BINYAN, false},
        {ID_TABLES_BY_NUMBER, true},    {ID_VERBS_IN_ONE_TABLE, false},
        {ID_VERBS_IN_ONE_BINYAN, false}};
    EXPECT_EQ(dlg.checks, expected);
}

TEST_F(QueryCommandsTest, CaptionsFollowTheInterfaceLanguageOfTheMoment) {
    struct Case {
        uint32_t language;
        unsigned filter;
        unsigned listCommand;
        const char* status;
    };
    const Case cases[] = {
        {UI_ENGLISH, ID_FILTER_PRESENT, ID_TABLES_CURRENT_BINYAN, "[PRESENT] [CURRENT BINYAN]"},
        {UI_HEBREW, ID_FILTER_INFINITIVE, ID_VERBS_IN_ONE_BINYAN,
         "[לפי שם הפועל] [פעלי בניין אחד]"},
        {UI_RUSSIAN, ID_FILTER_PAST, ID_TABLES_BY_NUMBER, "[ПО ПРОШ. ВР.] [ПО НОМЕРАМ]"},
        {UI_RUSSIAN, ID_FILTER_ROOT, ID_VERBS_ALPHABETICAL, "[ПО КОРНЮ] [АЛФАВИТНЫЙ]"},
        {UI_RUSSIAN, ID_FILTER_ALL_FORMS, ID_VERBS_IN_ONE_TABLE, "[ВСЕ ФОРМЫ] [ГЛАГ. ОДНОЙ ТАБЛ.]"},
        {UI_RUSSIAN, ID_FILTER_INFINITIVE, ID_TABLES_CURRENT_BINYAN,
         "[ПО ИНФИНИТИВУ] [ТЕКУЩИЙ БИНЬЯН]"},
        {UI_RUSSIAN, ID_FILTER_PRESENT, ID_VERBS_IN_ONE_BINYAN,
         "[ПО НАСТ. ВР.] [ГЛАГ. ОДНОГО БИН.]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        dlg.m_nUiLanguage = c.language;
        Run(c.filter);
        Run(c.listCommand);
        EXPECT_EQ(Status(), c.status);
    }
    // Captions are 1251 bytes, and a language change alone does not renew them: renaming
    // does, into each language and back.
    EXPECT_EQ(dlg.m_query.filterCaption, "\xCF\xCE \xCD\xC0\xD1\xD2. \xC2\xD0.");
    dlg.m_nUiLanguage = UI_ENGLISH;
    // Works from the stored captions without rebuilding them, so Russian text stays under the
    // English setting and still needs a code page that fits its bytes.
    RefreshStatusLine(dlg, hooks);
    EXPECT_EQ(Status(), "[ПО НАСТ. ВР.] [ГЛАГ. ОДНОГО БИН.]");
    const std::pair<uint32_t, const char*> renamed[] = {
        {UI_ENGLISH, "[PRESENT] [ONE BINYAN VERBS]"},
        {UI_HEBREW, "[לפי הווה] [פעלי בניין אחד]"},
        {UI_RUSSIAN, "[ПО НАСТ. ВР.] [ГЛАГ. ОДНОГО БИН.]"},
    };
    for (const auto& [language, status] : renamed) {
        dlg.m_nUiLanguage = language;
        // Rebuilds the captions from the filter and list still in force, here present and one
        // binyan from the last row. The status line gets them only at the refresh, so the order
        // matters.
        RenameCaptions(dlg);
        RefreshStatusLine(dlg, hooks);
        EXPECT_EQ(Status(), status);
    }
}

TEST_F(QueryCommandsTest, RussianInputShowsOnlyTheFilter) {
    InputMode = INPUT_RUSSIAN;
    // Input language and interface language are separate settings: the input is Russian here, yet
    // the caption is English.
    Run(ID_FILTER_ALL_FORMS);
    EXPECT_EQ(Status(), "[ALL FORMS]");
    Run(ID_FILTER_RUSSIAN_INFINITIVE);
    EXPECT_EQ(Status(), "[INFINITIVE]");
    EXPECT_EQ(dlg.m_query.filterKind, QUERY_RUSSIAN_INFINITIVES);
}

TEST_F(QueryCommandsTest, BusyWorkerDropsEveryCommand) {
    g_bWorkerBusy = true;
    for (unsigned id :
         {ID_VERBS_ALPHABETICAL, ID_TABLES_CURRENT_BINYAN, ID_TABLES_BY_NUMBER,
          ID_VERBS_IN_ONE_TABLE, ID_VERBS_IN_ONE_BINYAN, ID_FILTER_ALL_FORMS, ID_FILTER_ROOT,
          ID_FILTER_INFINITIVE, ID_FILTER_PRESENT, ID_FILTER_PAST, ID_FILTER_RUSSIAN_INFINITIVE}) {
        // Run expects true, so a command dropped because of a busy worker still counts as handled.
        Run(id);
    }
    // Cleared before the last check, so that the false for the copy command comes from its id and
    // not from the busy flag.
    g_bWorkerBusy = false;
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(pickerRuns, 0);
    EXPECT_TRUE(dlg.checks.empty());
    EXPECT_TRUE(dlg.statusText.empty());
    EXPECT_EQ(dlg.m_query.filterForm.load(), FILTER_ALL_FORMS);
    EXPECT_EQ(dlg.m_query.filterCaption, "ALL FORMS");
    EXPECT_FALSE(OnQueryCommand(dlg, ID_COPY_PAGE_TEXT, hooks));
}

}  // namespace
}  // namespace quilmora::query::test
