// The item table's high-water mark: a new list clears only what the last one used, yet every
// entry past a list's count reads 0, whether the list was walked or read from the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/Forms.h"
#include "query/QueryCache.h"
#include "tests/list/ListHarness.h"

namespace quilmora::list::test {

using query::test::FreshFolder;
using query::test::SmallDictionary;

using core::kItemTableSize;
using core::QUERY_ALL_FORMS;
using core::QUERY_BINYAN_TABLES;
using core::QUERY_ROOTS;
using db::kFirstTranslationForm;
using query::PrepareQueryCache;
using query::SearchWorker;

namespace {

// How many entries from `from` on are not 0 (the whole table is looked at).
long NonZeroFrom(CODListBox& list, uint32_t from) {
    const uint32_t* table = list.ItemTable();
    return std::count_if(table + from, table + kItemTableSize, [](uint32_t v) { return v != 0; });
}

TEST(ItemTableTest, SetEntryZeroClearsWhatTheLastListUsed) {
    ListHarness h;
    h.Fill(1000);
    EXPECT_EQ(h.list.UsedEntries(), 1000u);
    h.Fill(3);
    EXPECT_EQ(h.list.UsedEntries(), 3u);
    EXPECT_EQ(h.list.ItemTable()[2], ListHarness::Value(2));
    EXPECT_EQ(NonZeroFrom(h.list, 3), 0);
    // An entry written far out raises the mark to it.
    h.list.SetEntry(0, 1);
    h.list.SetEntry(kItemTableSize - 1, 9);
    EXPECT_EQ(h.list.UsedEntries(), kItemTableSize);
    h.Fill(1);
    EXPECT_EQ(NonZeroFrom(h.list, 1), 0);
}

// The walks hand entries over in batches: the table and its mark end as one SetEntry call
// per entry leaves them, the clear at index 0 and the table's end included.
TEST(ItemTableTest, SetEntriesActsAsSetEntryOnEachEntry) {
    ListHarness h;
    h.Fill(1000);
    std::vector<uint32_t> values(300);
    for (uint32_t i = 0; i < values.size(); ++i) {
        values[i] = 7000 + i;
    }
    h.list.SetEntries(0, values.data(), 256);
    h.list.SetEntries(256, values.data() + 256, 44);
    EXPECT_EQ(h.list.UsedEntries(), 300u);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), h.list.ItemTable()));
    EXPECT_EQ(NonZeroFrom(h.list, 300), 0);
    h.list.SetEntries(kItemTableSize - 2, values.data(), 5);
    EXPECT_EQ(h.list.UsedEntries(), kItemTableSize);
    EXPECT_EQ(h.list.ItemTable()[kItemTableSize - 1], 7001u);
    h.list.SetEntries(0, values.data(), 1);
    EXPECT_EQ(NonZeroFrom(h.list, 1), 0);
}

// Long and short lists in turn, walked (a miss) and then read back (a hit), and finally a
// list with no entries: after each the entries past the count are 0 and the mark is the count.
TEST(ItemTableTest, WalksAndCacheHitsLeaveNothingPastTheCount) {
    ListHarness h;
    const std::string folder = FreshFolder("itemtable");
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(SmallDictionary(), folder, errors));
    ASSERT_TRUE(h.dlg.LoadFrom(folder));
    h.dlg.m_queryCacheFolder = PrepareQueryCache(folder, {});
    ASSERT_FALSE(h.dlg.m_queryCacheFolder.empty());
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t count;
    };
    const Case cases[] = {
        {"all forms, walked", QUERY_ALL_FORMS, 13},
        {"roots, walked", QUERY_ROOTS, 5},
        {"all forms, from the cache", QUERY_ALL_FORMS, 13},
        {"roots, from the cache", QUERY_ROOTS, 5},
        {"binyan 2 tables, walked", QUERY_BINYAN_TABLES, 0},
    };
    // The alphabetical kinds read neither; binyan 2's one table has no first translation.
    h.dlg.m_query.currentBinyan = 2;
    h.dlg.m_query.filterForm = kFirstTranslationForm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchWorker(h.dlg, h.dlg, c.kind);
        h.backend.RunPending();
        EXPECT_EQ(h.list.m_nEntryCount, c.count);
        EXPECT_EQ(h.list.UsedEntries(), c.count);
        if (c.count > 0) {
            EXPECT_NE(h.list.ItemTable()[c.count - 1], 0u);
        }
        EXPECT_EQ(NonZeroFrom(h.list, c.count), 0);
    }
}

}  // namespace
}  // namespace quilmora::list::test
