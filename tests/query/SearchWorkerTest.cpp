// Every query kind on the small dictionary, with the lists derived by hand from its records;
// the run's progress, end timer, busy flag and cache use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Globals.h"
#include "query/QueryCache.h"
#include "query/SearchWorker.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/GlobalsGuard.h"

namespace quilmora::query::test {

using core::g_bThumbTracking;
using core::g_bWorkerBusy;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::kItemTableSize;
using core::QUERY_ALL_FORMS;
using core::QUERY_ALL_TABLES;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_BINYAN_VERBS;
using core::QUERY_INFINITIVES;
using core::QUERY_PAST;
using core::QUERY_PRESENT;
using core::QUERY_ROOTS;
using core::QUERY_RUSSIAN_INFINITIVES;
using core::QUERY_RUSSIAN_WORDS;
using core::QUERY_TABLE_VERBS;
using core::TIMER_NO_RESULTS;
using core::TIMER_SHOW_FIRST;
using quilmora::core::INPUT_ENGLISH;
using quilmora::core::QUERY_ENGLISH_WORDS;
using quilmora::test::GlobalsGuard;

namespace {

using Words = std::vector<std::string>;

// One query run: the kind, the settings it may read, and the words in list order. The binyan
// matters to the two binyan kinds and the table to the table verbs kind; the other rows leave them
// 0.
struct KindCase {
    const char* name;
    uint32_t kind;
    uint8_t binyan;
    uint32_t table;
    uint16_t filterForm;
    Words expected;
};

// Alphabetical kinds choose by kind alone, so Roots lists roots while filterForm is 11; the table
// and binyan kinds choose by filterForm. The first digit of a table number is its binyan: 10001
// and 10002 belong to 1, 20005 to 2. In byte order verb 3's "c" comes before its "ca", while the
// all-tables kind goes by table number and puts "da" (10002) ahead of "ca" (20005).
const std::vector<KindCase>& KindCases() {
    static const std::vector<KindCase> cases = {
        // Alphabetical kinds leave out "", "-", the model (98), roots (99) and translations.
        {"AllForms",
         QUERY_ALL_FORMS,
         0,
         0,
         11,
         {"aa", "ab", "ac", "ba", "bb", "bc", "c", "ca", "cc", "da", "db", "ea", "eb"}},
        {"Roots", QUERY_ROOTS, 0, 0, 11, {"root1", "root2", "root3", "root4", "root5"}},
        {"Present", QUERY_PRESENT, 0, 0, 11, {"ac", "bc", "cc"}},
        {"Past", QUERY_PAST, 0, 0, 11, {"ab", "bb", "c", "db", "eb"}},
        {"Infinitives", QUERY_INFINITIVES, 0, 0, 11, {"aa", "ba", "ca", "da", "ea"}},
        // Tables: verb 2 shares table 10001 with verb 1 and is skipped; words of 0 or 1
        // byte are left out; forms follow the verb's record order.
        {"BinyanTablesAllForms", QUERY_BINYAN_TABLES, 1, 0, 11, {"aa", "ab", "ac", "da", "db"}},
        {"BinyanTablesRoot", QUERY_BINYAN_TABLES, 1, 0, 99, {"root1", "root4"}},
        {"BinyanTablesNoBinyan", QUERY_BINYAN_TABLES, 0, 0, 11, {}},
        {"AllTablesAllForms",
         QUERY_ALL_TABLES,
         0,
         0,
         11,
         {"aa", "ab", "ac", "da", "db", "ca", "cc", "ea", "eb"}},
        // Verb 4 has no present form; verb 5's is empty and ends its walk.
        {"AllTablesPresent", QUERY_ALL_TABLES, 0, 0, 21, {"ac", "cc"}},
        {"AllTablesPast", QUERY_ALL_TABLES, 0, 0, 4, {"ab", "db", "eb"}},
        {"BinyanVerbsAllForms",
         QUERY_BINYAN_VERBS,
         1,
         0,
         11,
         {"aa", "ab", "ac", "ba", "bb", "bc", "da", "db"}},
        {"BinyanVerbsPastKeepsOneByteWord", QUERY_BINYAN_VERBS, 2, 0, 4, {"c"}},
        {"TableVerbsAllForms",
         QUERY_TABLE_VERBS,
         0,
         10001,
         11,
         {"aa", "ab", "ac", "ba", "bb", "bc"}},
        {"TableVerbsRoot", QUERY_TABLE_VERBS, 0, 30012, 99, {"root5"}},
        {"TableVerbsNoTable", QUERY_TABLE_VERBS, 0, 0, 11, {}},
    };
    return cases;
}

// SearchWorker is called directly on the test's thread, so its results can be read as soon as it
// returns. In most tests one dialog serves both as the source of settings and as the worker's
// host.
class SearchWorkerTest : public ::testing::Test {
  protected:
    GlobalsGuard globals;
    PlainList list;
    SmallProgram program{"worker", list};
    FakeDialog& dlg = program.dlg;
};

TEST_F(SearchWorkerTest, EveryKindBuildsItsList) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        dlg.m_query.currentBinyan = c.binyan;
        dlg.m_query.currentTable = c.table;
        dlg.m_query.filterForm = c.filterForm;
        dlg.timers.clear();
        // Each run has to replace the list of the one before: the row without a binyan expects
        // nothing right after a run that listed root1 and root4.
        SearchWorker(dlg, dlg, c.kind);
        EXPECT_EQ(program.Words(list.Entries()), c.expected);
        EXPECT_FALSE(g_bWorkerBusy.load());
        const unsigned timer = c.expected.empty() ? TIMER_NO_RESULTS : TIMER_SHOW_FIRST;
        EXPECT_EQ(dlg.timers, (std::vector<std::pair<unsigned, unsigned>>{{timer, 100}}));
        EXPECT_FALSE(dlg.progressShown);
    }
}

TEST_F(SearchWorkerTest, RussianKindsListSearchEntryPositions) {
    SearchWorker(dlg, dlg, QUERY_RUSSIAN_WORDS);
    EXPECT_EQ(list.Entries(), (std::vector<uint32_t>{0, 48, 96, 144}));
    EXPECT_EQ(dlg.progressRange, (std::pair<uint32_t, uint32_t>{0, 3}));
    // Word key 17001 is an infinitive, 17002 is not.
    SearchWorker(dlg, dlg, QUERY_RUSSIAN_INFINITIVES);
    // Positions step by 48 per entry and key 18001 is the third entry, hence 96; 17002 and 19003
    // are walked but not listed.
    EXPECT_EQ(list.Entries(), (std::vector<uint32_t>{0, 96}));
    EXPECT_EQ(dlg.progressRange, (std::pair<uint32_t, uint32_t>{0, 4}));
    // The English list walks the English search entries alike, with their own range.
    SearchWorker(dlg, dlg, QUERY_ENGLISH_WORDS);
    EXPECT_EQ(list.Entries(), (std::vector<uint32_t>{0, 48}));
    EXPECT_EQ(dlg.progressRange, (std::pair<uint32_t, uint32_t>{0, 1}));
}

TEST_F(SearchWorkerTest, ProgressFollowsTheWalk) {
    SearchWorker(dlg, dlg, QUERY_ALL_FORMS);
    const uint32_t records = dlg.m_pHebrewDb->RecordCount();
    EXPECT_EQ(dlg.progressRange, (std::pair<uint32_t, uint32_t>{0, records}));
    // There is one update per record, numbered from 0, so the last position is one below both the
    // count and the top of the range.
    EXPECT_EQ(dlg.progressUpdates.load(), records);
    EXPECT_EQ(dlg.lastProgressPos.load(), records - 1);
    EXPECT_EQ(list.removeCalls.load(), 1);
    EXPECT_EQ(list.countCalls.load(), 1);

    dlg.progressUpdates = 0;
    SearchWorker(dlg, dlg, QUERY_ALL_TABLES);
    const uint32_t tables = dlg.m_pHebrewDb->TableEntryCount();
    // The index has an entry per verb, not per distinct table: the five verbs use four tables,
    // since verbs 1 and 2 share 10001.
    EXPECT_EQ(tables, 5u);
    EXPECT_EQ(dlg.progressRange, (std::pair<uint32_t, uint32_t>{0, tables - 1}));
    EXPECT_EQ(dlg.progressUpdates.load(), tables);
}

// Range, last walked position and the position a cache hit jumps to, for each kind: the
// table kinds jump to T although their range ends at T - 1, the Russian kinds to the last
// entry although kind 10's range ends one past it, and the Hebrew kinds in Russian input
// leave the range as it was.
TEST_F(SearchWorkerTest, ProgressOfEachKindOnAMissAndOnAHit) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    // Without a cache folder the second run of each pair would walk again and the hit column could
    // not be checked.
    ASSERT_FALSE(dlg.m_queryCacheFolder.empty());
    const uint32_t r = dlg.m_pHebrewDb->RecordCount();
    const uint32_t t = dlg.m_pHebrewDb->TableEntryCount();
    const uint32_t w = dlg.m_pRuSearchDb->EntryCount();
    // A value that no walk here sets, so an untouched range can be told from one that was set.
    const std::pair<uint32_t, uint32_t> untouched{~0u, ~0u};
    struct Case {
        uint32_t kind;
        uint16_t input;
        std::pair<uint32_t, uint32_t> range;
        uint32_t lastWalked;
        uint32_t hit;
    };
    // With five table entries a miss makes five updates ending at 4, and a hit makes one at 5.
    // With four Russian entries both end at 3, so only the number of updates tells them apart. In
    // Russian input the roots kind leaves the range alone, but the all-tables kind still sets it.
    const Case cases[] = {
        {QUERY_ALL_FORMS, INPUT_HEBREW, {0, r}, r - 1, r},
        {QUERY_PAST, INPUT_HEBREW, {0, r}, r - 1, r},
        {QUERY_BINYAN_TABLES, INPUT_HEBREW, {0, t - 1}, t - 1, t},
        {QUERY_ALL_TABLES, INPUT_HEBREW, {0, t - 1}, t - 1, t},
        {QUERY_BINYAN_VERBS, INPUT_HEBREW, {0, r}, r - 1, r},
        {QUERY_TABLE_VERBS, INPUT_HEBREW, {0, r}, r - 1, r},
        {QUERY_RUSSIAN_WORDS, INPUT_RUSSIAN, {0, w - 1}, w - 1, w - 1},
        {QUERY_RUSSIAN_INFINITIVES, INPUT_RUSSIAN, {0, w}, w - 1, w - 1},
        {QUERY_ENGLISH_WORDS, INPUT_ENGLISH, {0, 1}, 1, 1},
        {QUERY_ROOTS, INPUT_RUSSIAN, untouched, r - 1, r},
        {QUERY_ALL_TABLES, INPUT_RUSSIAN, {0, t - 1}, t - 1, t},
    };
    dlg.m_query.currentBinyan = 1;
    dlg.m_query.currentTable = 10001;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " input " << c.input);
        InputMode = c.input;
        // The order matters: the first run stores the answer and the second finds it.
        for (bool hit : {false, true}) {
            SCOPED_TRACE(hit ? "hit" : "miss");
            dlg.progressRange = untouched;
            dlg.progressUpdates = 0;
            SearchWorker(dlg, dlg, c.kind);
            EXPECT_EQ(dlg.progressRange, c.range);
            EXPECT_EQ(dlg.lastProgressPos.load(), hit ? c.hit : c.lastWalked);
            EXPECT_EQ(dlg.progressUpdates.load(), hit ? 1u : c.lastWalked + 1);
        }
        // Each row needs an empty cache for its miss. The all-tables kind appears twice, and an
        // answer kept from its Hebrew row could turn the miss of its Russian row into a hit.
        std::filesystem::remove_all(dlg.m_queryCacheFolder);
        dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    }
}

TEST_F(SearchWorkerTest, ThumbTrackingAtTheStartDoesNothing) {
    g_bThumbTracking = true;
    // Set as for a run already started: the worker must release the flag on this early way out
    // too, or later commands would go on being dropped as busy.
    g_bWorkerBusy = true;
    SearchWorker(dlg, dlg, QUERY_ROOTS);
    EXPECT_FALSE(g_bWorkerBusy.load());
    EXPECT_EQ(list.removeCalls.load(), 0);
    EXPECT_EQ(list.countCalls.load(), 0);
    EXPECT_EQ(dlg.progressShows, 0);
    EXPECT_TRUE(dlg.timers.empty());
}

TEST_F(SearchWorkerTest, SecondRunReadsTheCacheWithoutWalking) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    ASSERT_FALSE(dlg.m_queryCacheFolder.empty());
    SearchWorker(dlg, dlg, QUERY_ROOTS);
    const std::vector<uint32_t> first = list.Entries();
    EXPECT_TRUE(std::filesystem::exists(dlg.m_queryCacheFolder + "/0100000000.cache"));

    list.setEntryCalls = 0;
    dlg.progressUpdates = 0;
    SearchWorker(dlg, dlg, QUERY_ROOTS);
    EXPECT_EQ(list.Entries(), first);
    EXPECT_EQ(list.setEntryCalls.load(), 0);
    // The bar jumps to the end of the walk in one step.
    EXPECT_EQ(dlg.progressUpdates.load(), 1u);
    EXPECT_EQ(dlg.lastProgressPos.load(), dlg.m_pHebrewDb->RecordCount());
}

TEST_F(SearchWorkerTest, EmptyCachedAnswerIsAHitWithNoResults) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    // An empty file is a stored answer with no entries, unlike a missing file. A walk would have
    // listed 13 words, so zero entries shows that the file was used.
    std::ofstream(dlg.m_queryCacheFolder + "/0000000000.cache").close();
    SearchWorker(dlg, dlg, QUERY_ALL_FORMS);
    EXPECT_EQ(list.EntryCount(), 0u);
    EXPECT_EQ(list.setEntryCalls.load(), 0);
    EXPECT_EQ(dlg.timers.back().first, TIMER_NO_RESULTS);
}

TEST_F(SearchWorkerTest, CacheKeyIsTakenWhenTheRunBegins) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    dlg.m_query.currentBinyan = 1;
    dlg.m_query.filterForm = 99;
    SearchWorker(dlg, dlg, QUERY_BINYAN_TABLES);
    // The name carries the key: 05 for the kind, 01 for the binyan and 63, which is 99 in hex, for
    // filterForm. A setting missing from the key would let one query's answer be served for
    // another.
    EXPECT_TRUE(std::filesystem::exists(dlg.m_queryCacheFolder + "/0500000163.cache"));
}

// Another instance stamped the folder for other databases: this run neither trusts an answer
// there nor writes one, for the rest of the run.
TEST_F(SearchWorkerTest, AStampOfOtherDatabasesTurnsTheCacheOffForTheRun) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, "ours");
    dlg.m_queryCacheStamp = "ours";
    SearchWorker(dlg, dlg, QUERY_ROOTS);
    const std::vector<uint32_t> walked = list.Entries();
    const std::string answer = dlg.m_queryCacheFolder + "/0100000000.cache";
    // The second round puts the matching stamp back, yet the cache must stay off: one mismatch
    // disables it for this dialog from then on.
    for (const char* stamp : {"theirs", "ours"}) {
        SCOPED_TRACE(stamp);
        ASSERT_EQ(PrepareQueryCache(program.folder, stamp), dlg.m_queryCacheFolder);
        // Planted after the folder is prepared, so it is there whatever preparing does to old
        // answers. A list read from these bytes would not equal the walked one.
        std::ofstream(answer, std::ios::binary) << std::string(8, '\x01');
        SearchWorker(dlg, dlg, QUERY_ROOTS);
        EXPECT_EQ(list.Entries(), walked);
        // Storing is checked with another kind, because the planted file would hide whether a
        // roots answer had been written.
        SearchWorker(dlg, dlg, QUERY_PAST);
        EXPECT_FALSE(std::filesystem::exists(dlg.m_queryCacheFolder + "/0300000000.cache"));
    }
}

// The dialog's worker calls, with the folder stamped for other databases by another instance
// at the walk's first progress step.
struct RestampedDuringTheWalk : core::WorkerHost {
    RestampedDuringTheWalk(FakeDialog& owner, std::string programFolder)
        : dlg(owner), folder(std::move(programFolder)) {}
    core::IResultList& ResultList() override { return dlg.ResultList(); }
    void ShowProgress(bool visible) override { dlg.ShowProgress(visible); }
    void SetProgressRange(uint32_t min, uint32_t max) override { dlg.SetProgressRange(min, max); }
    void SetProgressPos(uint32_t pos) override {
        // Restamps after the run has begun and before it can store its answer. The flag is set
        // only on success, so a failed attempt is repeated at the next step and the test can
        // assert that the restamp happened.
        if (!restamped) {
            restamped = !PrepareQueryCache(folder, "theirs").empty();
        }
        dlg.SetProgressPos(pos);
    }
    void SetDialogTimer(unsigned id, unsigned ms) override { dlg.SetDialogTimer(id, ms); }
    FakeDialog& dlg;
    std::string folder;
    bool restamped = false;
};

TEST_F(SearchWorkerTest, AnAnswerWalkedWhileTheFolderWasRestampedIsNotStored) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, "ours");
    dlg.m_queryCacheStamp = "ours";
    RestampedDuringTheWalk host(dlg, program.folder);
    SearchWorker(dlg, host, QUERY_ROOTS);
    ASSERT_TRUE(host.restamped);
    // The changed stamp costs only the stored copy; the list on show is still complete.
    EXPECT_EQ(program.Words(list.Entries()), (Words{"root1", "root2", "root3", "root4", "root5"}));
    EXPECT_FALSE(std::filesystem::exists(dlg.m_queryCacheFolder + "/0100000000.cache"));
    for (const auto& entry : std::filesystem::directory_iterator(dlg.m_queryCacheFolder)) {
        EXPECT_FALSE(IsQueryCacheTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

TEST_F(SearchWorkerTest, AStopRequestAbandonsTheWalkAndKeepsNothing) {
    dlg.m_queryCacheFolder = PrepareQueryCache(program.folder, {});
    dlg.m_bStopRequested = true;
    SearchWorker(dlg, dlg, QUERY_ALL_FORMS);
    // An abandoned run must still release the busy flag, or no later command would start a query.
    EXPECT_FALSE(g_bWorkerBusy.load());
    EXPECT_EQ(list.EntryCount(), 0u);
    EXPECT_EQ(list.setEntryCalls.load(), 0);
    EXPECT_TRUE(dlg.timers.empty());
    // An answer file left here would be a hit for the next run, and even an empty one would then
    // be shown as a query with no results.
    EXPECT_FALSE(std::filesystem::exists(dlg.m_queryCacheFolder + "/0000000000.cache"));
}

TEST(SearchWorkerCapacity, NeverWritesPastTheTable) {
    mkdb::Dictionary d;
    // Rounding down loses fewer than 90 records and the 10 extra verbs add 900, so the dictionary
    // exceeds the table by more than 800 records.
    const uint32_t verbs = kItemTableSize / 90 + 10;
    for (uint32_t v = 1; v <= verbs; ++v) {
        // Forms 0 to 89 stay below 98 and 99, which the all-forms list leaves out, so each record
        // counts toward the limit.
        for (uint16_t f = 0; f < 90; ++f) {
            mkdb::VerbEntry e;
            e.verbId = v;
            e.formNumber = f;
            // The remainder gives 100 different tables once there are 100 verbs. The table walk
            // takes one verb per table, so it lists 100 times 90 words.
            e.tableNumber = 10000 + v % 100;
            e.listWord = "w" + std::to_string(v);
            d.records.push_back(e);
        }
    }
    GlobalsGuard globals;
    PlainList list;
    FakeDialog dlg(list);
    const std::string folder = FreshFolder("capacity");
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(d, folder, errors));
    ASSERT_TRUE(dlg.LoadFrom(folder));
    for (uint32_t kind : {QUERY_ALL_FORMS, QUERY_ALL_TABLES}) {
        SearchWorker(dlg, dlg, kind);
        if (kind == QUERY_ALL_FORMS) {
            // Equality, not just an upper bound: the list must fill to its last slot before the
            // walk stops adding.
            EXPECT_EQ(list.EntryCount(), kItemTableSize);
        } else {
            EXPECT_EQ(list.EntryCount(), 100u * 90u);
        }
        EXPECT_FALSE(list.overflowed.load());
    }
}

}  // namespace
}  // namespace quilmora::query::test
