// Record reads never leave the pool or the record, whatever the bytes say.

#include <gtest/gtest.h>

#include <random>

#include "ByteFixture.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"

namespace quilmora::db::test {

namespace {

// A pool holding the given bytes; the indexes are not needed to read records.
HebrewDb& LoadPool(TempDir& dir, const std::string& pool, std::unique_ptr<HebrewDb>& db) {
    HebrewFile f;
    f.pool = pool;
    db = std::make_unique<HebrewDb>(dir.Write("hebrew.db", f.Build()));
    EXPECT_TRUE(db->Load());
    return *db;
}

TEST(RecordReadTest, StoredLengthLimits) {
    struct Case {
        uint32_t length;
        bool readable;
    };
    const Case cases[] = {{511, true}, {512, false}, {600, false}, {27, true},
                          {26, false}, {15, false},  {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TempDir dir;
        std::string rec = VerbRec(1, 0, 10000, {"abcd", "abc", "", ""}, c.length);  // natural 27
        rec.resize(std::max<size_t>(rec.size(), 600), '\0');
        std::unique_ptr<HebrewDb> holder;
        const HebrewDb& db = LoadPool(dir, rec, holder);
        VerbRecord r;
        EXPECT_EQ(db.ReadVerbRecord(0, r), c.readable);
        if (c.readable) {
            EXPECT_EQ(r.length, c.length);
            EXPECT_EQ(r.secondText, "abc");
        }
    }
}

TEST(RecordReadTest, PositionsAndTextsPastThePoolFail) {
    TempDir dir;
    const std::string whole = VerbRec(1, 0, 10000, {"ab", "c", "", ""});  // 16 + 7 = 23 bytes
    // The last record's fourth terminator is cut off: its texts would run past the pool.
    const std::string cut = VerbRec(2, 0, 10000, {"ab", "c", "", "d"}).substr(0, 16 + 7);
    std::unique_ptr<HebrewDb> holder;
    const HebrewDb& db = LoadPool(dir, whole + cut, holder);
    VerbRecord r;
    EXPECT_TRUE(db.ReadVerbRecord(0, r));
    EXPECT_FALSE(db.ReadVerbRecord(23, r));
    for (uint32_t position :
         {db.PoolSize() - 15, db.PoolSize() - 1, db.PoolSize(), db.PoolSize() + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(db.ReadVerbRecord(position, r));
    }
}

TEST(RecordReadTest, TextsMustEndWithinTheRecordLength) {
    TempDir dir;
    // Stored length 20 while the texts need 27: the texts would run into the next record.
    const std::string rec =
        VerbRec(1, 0, 10000, {"abcd", "abc", "", ""}, 20) + std::string(40, 'x');
    std::unique_ptr<HebrewDb> holder;
    const HebrewDb& db = LoadPool(dir, rec, holder);
    VerbRecord r;
    EXPECT_FALSE(db.ReadVerbRecord(0, r));
}

TEST(RecordReadTest, RussianRecordLimits) {
    struct Case {
        const char* name;
        std::string pool;
        bool readable;
    };
    const Case cases[] = {
        {"plain", RusRec(1000, 1, 0, "ab", "cd"), true},
        {"length 511", RusRec(1000, 1, 0, "ab", "cd", 511) + std::string(511, '\0'), true},
        {"length 512", RusRec(1000, 1, 0, "ab", "cd", 512) + std::string(512, '\0'), false},
        {"below the fixed part", RusRec(1000, 1, 0, "ab", "cd", 11), false},
        {"texts past the length", RusRec(1000, 1, 0, "ab", "cd", 15) + "xxxxxx", false},
        {"texts past the pool", RusRec(1000, 1, 0, "ab", "cd").substr(0, 16), false},
        {"fixed part past the pool", RusRec(1000, 1, 0, "ab", "cd").substr(0, 11), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RussianFile f;
        f.pool = c.pool;
        RussianDb db(dir.Write("russian.db", f.Build()));
        ASSERT_TRUE(db.Load());
        RussianRecord r;
        EXPECT_EQ(db.ReadRussianRecord(0, r), c.readable);
        EXPECT_FALSE(db.ReadRussianRecord(db.PoolSize(), r));
    }
}

TEST(RecordReadTest, SearchEntriesStayInThePoolAndTheirTextInTheEntry) {
    TempDir dir;
    const std::string full(40, '\xE0');  // forty letters, no terminator
    RuSearchDb db(dir.Write("rusearch.db", SearchFile({SearchEntryBytes(2001, 3, 0, full),
                                                       SearchEntryBytes(2002, 0, 1, "short")})));
    ASSERT_TRUE(db.Load());
    SearchEntry e;
    ASSERT_TRUE(db.CopySearchEntry(0, e));
    EXPECT_EQ(e.Text(), full);
    ASSERT_TRUE(db.CopySearchEntry(48, e));
    EXPECT_EQ(e.wordKey, 2002u);
    EXPECT_EQ(e.Text(), "short");
    for (uint32_t position : {49u, 96u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(db.CopySearchEntry(position, e));
    }
    // The key read in place is the key of the copied entry.
    for (uint32_t k = 0; k < db.EntryCount(); ++k) {
        ASSERT_TRUE(db.CopySearchEntry(48 * k, e));
        EXPECT_EQ(db.WordKeyAt(k), e.wordKey);
    }
}

// The matching read decides from a few bytes where it can, but must agree with a full read
// followed by the comparison, at every position (record starts, the middle of records, the
// pool's end) and for keys that run into terminators, lengths and the pool's end.
TEST(RecordReadTest, MatchingReadAgreesWithReadThenCompare) {
    std::mt19937 random(20241);
    const auto pick = [&random](uint32_t n) {
        return static_cast<uint32_t>(std::uniform_int_distribution<uint32_t>(0, n - 1)(random));
    };
    const auto word = [&] {
        std::string w(pick(4), 'a');
        for (char& c : w) {
            c = static_cast<char>('a' + pick(2));
        }
        return w;
    };
    std::string pool;
    for (int i = 0; i < 400; ++i) {
        std::vector<std::string> texts = {word(), word(), word(), word()};
        const uint32_t natural = 16 + 4 +
                                 static_cast<uint32_t>(texts[0].size() + texts[1].size() +
                                                       texts[2].size() + texts[3].size());
        // Mostly true lengths; some too short for the texts, some out of range.
        const uint32_t lengths[] = {natural, natural, natural - pick(6), 16u + pick(3), 512, 15};
        pool += VerbRec(static_cast<uint32_t>(i), static_cast<uint16_t>(pick(100)), 10000, texts,
                        lengths[pick(6)]);
    }
    pool.resize(pool.size() - 3);  // the last record is cut off
    TempDir dir;
    std::unique_ptr<HebrewDb> holder;
    const HebrewDb& db = LoadPool(dir, pool, holder);
    std::vector<std::string> keys = {"", std::string("a\0", 2)};
    for (int i = 0; i < 6; ++i) {
        keys.push_back(word() + word());
    }
    int matches = 0;
    for (uint32_t position = 0; position < db.PoolSize() + 2; ++position) {
        VerbRecord full;
        const bool read = db.ReadVerbRecord(position, full);
        for (const std::string& key : keys) {
            for (const auto match : {HebrewDb::TextMatch::Prefix, HebrewDb::TextMatch::Whole}) {
                const bool expected =
                    read && (match == HebrewDb::TextMatch::Prefix ? full.secondText.starts_with(key)
                                                                  : full.secondText == key);
                VerbRecord view;
                ASSERT_EQ(db.ReadVerbRecordMatching(position, key, match, view), expected)
                    << "position " << position << " key '" << key << "'";
                if (expected) {
                    ++matches;
                    EXPECT_EQ(view.verbId, full.verbId);
                    EXPECT_EQ(view.secondText.data(), full.secondText.data());
                    EXPECT_EQ(view.fourthText, full.fourthText);
                }
            }
        }
    }
    EXPECT_GT(matches, 1000);  // the keys do meet the words
}

// The walks' quick reads must agree with a full read everywhere: numbers wherever a full
// read succeeds, and the list-word test for words that are empty, "-", start with '-', or
// run into the record's length, the eight-byte steps and the pool's end.
TEST(RecordReadTest, NumbersAndListWordAgreeWithAFullRead) {
    std::mt19937 random(4711);
    const auto pick = [&random](uint32_t n) {
        return static_cast<uint32_t>(std::uniform_int_distribution<uint32_t>(0, n - 1)(random));
    };
    const std::string words[] = {"", "-", "-a", "a-", "ab", "abcdefg", "abcdefgh", "abcdefghijk"};
    std::string pool;
    for (int i = 0; i < 600; ++i) {
        std::vector<std::string> texts;
        for (int t = 0; t < 4; ++t) {
            texts.push_back(words[pick(std::size(words))]);
        }
        const uint32_t natural = 16 + 4 +
                                 static_cast<uint32_t>(texts[0].size() + texts[1].size() +
                                                       texts[2].size() + texts[3].size());
        const uint32_t lengths[] = {
            natural, natural, natural + pick(9), natural - pick(9), 16u + pick(3), 511, 512, 15};
        pool += VerbRec(static_cast<uint32_t>(i), static_cast<uint16_t>(pick(100)),
                        10000 + pick(30), texts, lengths[pick(std::size(lengths))]);
    }
    pool.resize(pool.size() - 5);  // the last record is cut off
    TempDir dir;
    std::unique_ptr<HebrewDb> holder;
    const HebrewDb& db = LoadPool(dir, pool, holder);
    int listable = 0;
    int unreadable = 0;
    for (uint32_t position = 0; position < db.PoolSize() + 2; ++position) {
        VerbRecord full;
        const bool read = db.ReadVerbRecord(position, full);
        const bool expected = read && !full.secondText.empty() && full.secondText != "-";
        ASSERT_EQ(db.HasListWord(position), expected) << "position " << position;
        VerbNumbers numbers;
        const bool numbersRead = db.ReadVerbNumbers(position, numbers);
        if (read) {
            ASSERT_TRUE(numbersRead) << "position " << position;
            EXPECT_EQ(numbers.length, full.length);
            EXPECT_EQ(numbers.verbId, full.verbId);
            EXPECT_EQ(numbers.formNumber, full.formNumber);
            EXPECT_EQ(numbers.tableNumber, full.tableNumber);
        }
        listable += expected ? 1 : 0;
        unreadable += numbersRead && !read ? 1 : 0;
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(listable, 200);
    EXPECT_GT(unreadable, 200);
}

}  // namespace
}  // namespace quilmora::db::test
