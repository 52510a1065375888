// Index lookups (first of equal keys) and the walks of one verb and one Russian group.

#include <gtest/gtest.h>

#include "ByteFixture.h"
#include "db/HebrewDb.h"
#include "db/RussianDb.h"
#include "db/Walk.h"

namespace quilmora::db::test {

namespace {

// An index of keys whose positions are 100 + entry index, so a hit names its entry.
std::vector<Entry> KeyedEntries(const std::vector<uint32_t>& keys) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Keys go in as given and must be in ascending order, since the lookups rely on a sorted
        // index.
        entries.push_back({keys[i], static_cast<uint32_t>(100 + i)});
    }
    return entries;
}

// One index and one search in it. `firstEntry` is the lowest entry holding the wanted key, which
// the tests turn into the position 100 + firstEntry.
struct LookupCase {
    const char* name;
    std::vector<uint32_t> keys;
    uint32_t wanted;
    int firstEntry;  // -1: not found
};

// A plain bisection finds some equal entry, not always the first. Among seven equal keys it starts
// at entry 3, yet 0 is expected; for 4 in {1, 4, 4, 4, 4, 4, 8} the answer is 1.
const LookupCase kLookupCases[] = {
    {"empty index", {}, 5, -1},
    {"one entry, hit", {5}, 5, 0},
    {"one entry, miss", {5}, 6, -1},
    {"all equal: bisection lands in the middle", {5, 5, 5, 5, 5, 5, 5}, 5, 0},
    {"equals after the middle", {1, 2, 3, 4, 9, 9, 9, 9}, 9, 4},
    {"equals before the middle", {2, 2, 2, 2, 3, 4, 5, 6, 7}, 2, 0},
    {"run in the middle", {1, 4, 4, 4, 4, 4, 8}, 4, 1},
    {"between keys", {1, 4, 8}, 5, -1},
    {"past the last", {1, 4, 8}, 9, -1},
    {"largest key", {1, 0xFFFFFFFF, 0xFFFFFFFF}, 0xFFFFFFFF, 1},
};

TEST(LookupTest, FindVerbAndFindFormEntryReturnTheFirstEqualEntry) {
    for (const auto& c : kLookupCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        HebrewFile f;
        f.verbIndex = KeyedEntries(c.keys);
        std::vector<uint32_t> forms;
        // The form index stores 16-bit keys, so the largest key becomes 0xFFFF here, and the
        // wanted value is cut the same way below.
        for (uint32_t k : c.keys)
            forms.push_back(k & 0xFFFF);
        f.formIndex = KeyedEntries(forms);
        // Build announces 20 bytes for every verb entry, so the alpha index needs as many entries
        // although this test never reads them.
        f.alphaIndex.assign(c.keys.size(), {"", 0});
        HebrewDb db(dir.Write("hebrew.db", f.Build()));
        ASSERT_TRUE(db.Load());

        const auto verb = db.FindVerb(c.wanted);
        const auto form = db.FindFormEntry(static_cast<uint16_t>(c.wanted & 0xFFFF));
        if (c.firstEntry < 0) {
            EXPECT_FALSE(verb);
            // A wanted key above 0xFFFF is cut for the form lookup, so only smaller ones let a
            // verb miss stand for a form miss too.
            if (c.wanted <= 0xFFFF) {
                EXPECT_FALSE(form);
            }
        } else {
            ASSERT_TRUE(verb);
            EXPECT_EQ(*verb, 100u + static_cast<uint32_t>(c.firstEntry));
            ASSERT_TRUE(form);
            if (c.wanted <= 0xFFFF) {
                EXPECT_EQ(form->index, static_cast<uint32_t>(c.firstEntry));
                // Index and position must name the same entry; with the positions used here they
                // differ by exactly 100.
                EXPECT_EQ(form->position, 100u + form->index);
            }
        }
    }
}

// The same cases as for the verb and form indexes, so the Russian reader is held to the same rule
// of the first equal entry.
TEST(LookupTest, FindGroupReturnsTheFirstEqualEntry) {
    for (const auto& c : kLookupCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RussianFile f;
        f.groupIndex = KeyedEntries(c.keys);
        RussianDb db(dir.Write("russian.db", f.Build()));
        ASSERT_TRUE(db.Load());
        const auto found = db.FindGroup(c.wanted);
        if (c.firstEntry < 0) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, 100u + static_cast<uint32_t>(c.firstEntry));
        }
    }
}

TEST(LookupTest, VerbWalkReadsOneVerbAndStopsAtTheNextOrAtABadRecord) {
    TempDir dir;
    HebrewFile f;
    const std::string r0 = VerbRec(4, 0, 10000, {"a", "a", "", ""});
    const std::string r1 = VerbRec(4, 1, 10000, {"b", "b", "", ""});
    const std::string r2 = VerbRec(5, 0, 10000, {"c", "c", "", ""});
    const std::string bad = VerbRec(6, 0, 10000, {"d", "d", "", ""}, 600);
    f.pool = r0 + r1 + r2 + VerbRec(6, 0, 10000, {"d", "d", "", ""}) + bad;
    // Each of these records takes 16 + 2 + 2 + 1 + 1 = 22 bytes, so the positions are 22, 44 and
    // 66.
    const auto p1 = static_cast<uint32_t>(r0.size());
    const auto p2 = p1 + static_cast<uint32_t>(r1.size());
    const auto p3 = p2 + static_cast<uint32_t>(r2.size());
    f.verbIndex = {{4, 0}, {4, p1}, {5, p2}, {6, p3}, {6, p3 + 20}};
    // Filler: the form and alpha indexes must have as many entries as the verb index for the
    // announced sizes to fit the file.
    f.formIndex.assign(5, {0, 0});
    f.alphaIndex.assign(5, {"", 0});
    HebrewDb db(dir.Write("hebrew.db", f.Build()));
    ASSERT_TRUE(db.Load());

    // Collects the positions of one verb until Next returns none. The loop tests whether a
    // position came back and not its value, so position 0 does not end it.
    auto positions = [&db](uint32_t verb) {
        std::vector<uint32_t> seen;
        VerbWalk walk(db, verb);
        VerbRecord r;
        while (auto p = walk.Next(r)) {
            EXPECT_EQ(r.verbId, verb);
            seen.push_back(*p);
        }
        return seen;
    };
    EXPECT_EQ(positions(4), (std::vector<uint32_t>{0, p1}));
    EXPECT_EQ(positions(5), (std::vector<uint32_t>{p2}));
    EXPECT_EQ(positions(6), (std::vector<uint32_t>{p3}));  // the record of length 600 ends it
    // Verb 9 has no index entry, so its walk ends before the first record.
    EXPECT_TRUE(positions(9).empty());
}

TEST(LookupTest, GroupWalkReadsTheRowsOfOneGroup) {
    TempDir dir;
    RussianFile f;
    const std::string h = RusRec(2000, 0, 0, "head", "");
    const std::string a = RusRec(2001, 11, 1, "", "row");
    const std::string next = RusRec(3000, 0, 0, "other", "");
    f.pool = h + a + next;
    // Only the first record of each group is indexed. The row with key 2001 has no entry, so the
    // walk must reach it by reading on in the pool after the head.
    f.groupIndex = {{2000, 0}, {3000, static_cast<uint32_t>(h.size() + a.size())}};
    RussianDb db(dir.Write("russian.db", f.Build()));
    ASSERT_TRUE(db.Load());

    GroupWalk walk(db, 2000);
    RussianRecord r;
    ASSERT_TRUE(walk.Next(r));
    EXPECT_EQ(r.russianText, "head");
    ASSERT_TRUE(walk.Next(r));
    EXPECT_EQ(r.hebrewVerbId, 11u);
    EXPECT_EQ(r.hebrewText, "row");
    // The next record has key 3000 and belongs to another group, so the walk ends there. The
    // repeated call checks that an ended walk stays ended.
    EXPECT_FALSE(walk.Next(r));
    EXPECT_FALSE(walk.Next(r));
}

}  // namespace
}  // namespace quilmora::db::test
