// The item table's high-water mark: a new list clears only what the last one used, yet every
// entry past a list's count reads 0, whether the list was walked or read from the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/Forms.h"
#include "query/QueryCache.h"
#include "tests/list/ListHarness.h"

namespace quilmora::test {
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
}  // namespace quilmora::test
