// Loading the three files: header fields, unscrambling, and the single failure path.

#include <gtest/gtest.h>

#include <functional>

#include "ByteFixture.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"
#include "db/Scramble.h"

namespace quilmora::db::test {
namespace {

// Two records of verb 7, form 0 at position 0 and form 99 right behind it. The first is 16 + 5 + 4
// + 1 + 1 = 27 bytes long, so `pb` is 27. Both share table 10100, which has one index entry
// pointing at the first.
HebrewFile TwoRecordHebrew() {
    HebrewFile f;
    const std::string a = VerbRec(7, 0, 10100, {"\xEB\xFA\xE5\xE1", "\xEB\xFA\xE1", "", ""});
    const std::string b = VerbRec(7, 99, 10100, {"root", "key", "", "gloss"});
    f.pool = a + b;
    const auto pb = static_cast<uint32_t>(a.size());
    f.verbIndex = {{7, 0}, {7, pb}};
    f.formIndex = {{0, 0}, {99, pb}};
    f.tableIndex = {{10100, 0}};
    f.alphaIndex = {{"\xEB\xFA\xE1", 0}, {"key", pb}};
    return f;
}

TEST(LoadTest, HebrewHeaderRecordsAndIndexesAsWritten) {
    TempDir dir;
    const HebrewFile f = TwoRecordHebrew();
    HebrewDb db(dir.Write("hebrew.db", f.Build()));
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(db.PoolSize(), f.pool.size());
    EXPECT_EQ(db.RecordCount(), 2u);
    // Two records give 8 x 2, 6 x 2 and 20 x 2 bytes for the verb, form and alpha indexes; the
    // single table entry gives 8.
    EXPECT_EQ(db.VerbIndexSize(), 16u);
    EXPECT_EQ(db.FormIndexSize(), 12u);
    EXPECT_EQ(db.TableIndexSize(), 8u);
    EXPECT_EQ(db.AlphaIndexSize(), 40u);

    VerbRecord r;
    ASSERT_TRUE(db.ReadVerbRecord(0, r));
    EXPECT_EQ(r.length, 16 + 5 + 4 + 1 + 1);
    EXPECT_EQ(r.reserved, 0xA5A5A5A5u);
    EXPECT_EQ(r.verbId, 7u);
    EXPECT_EQ(r.formNumber, 0);
    EXPECT_EQ(r.tableNumber, 10100u);
    EXPECT_EQ(r.firstText, "\xEB\xFA\xE5\xE1");
    EXPECT_EQ(r.secondText, "\xEB\xFA\xE1");
    EXPECT_EQ(r.thirdText, "");
    // The first record starts at 0, so its length is also the position of the second.
    ASSERT_TRUE(db.ReadVerbRecord(r.length, r));
    EXPECT_EQ(r.formNumber, 99);
    EXPECT_EQ(r.fourthText, "gloss");

    EXPECT_EQ(db.TableEntryCount(), 1u);
    EXPECT_EQ(db.TableEntryTable(0), 10100u);
    EXPECT_EQ(db.AlphaEntryCount(), 2u);
    EXPECT_EQ(db.AlphaEntrySortText(1), "key");
    EXPECT_EQ(db.AlphaEntryPosition(1), 27u);
    EXPECT_EQ(db.FormEntryForm(1), 99);
}

TEST(LoadTest, RussianAndSearchWithAndWithoutAuxBlock) {
    // The explicit length 9 keeps the zero byte inside the text, which would otherwise end at
    // "aux". A reader that took the block for a zero-terminated text would look for the rest in
    // the wrong place.
    for (const std::string& aux : {std::string(), std::string("aux\0block", 9)}) {
        TempDir dir;
        RussianFile rf;
        rf.pool = RusRec(3000, 7, 0, "\xEF\xE8\xF1\xE0\xF2\xFC", "");
        rf.groupIndex = {{3000, 0}};
        rf.aux = aux;
        RussianDb rdb(dir.Write("russian.db", rf.Build()));
        ASSERT_TRUE(rdb.Load());
        EXPECT_EQ(rdb.AuxBlockSize(), aux.size());
        RussianRecord rr;
        ASSERT_TRUE(rdb.ReadRussianRecord(0, rr));
        EXPECT_EQ(rr.groupKey, 3000u);
        EXPECT_EQ(rr.hebrewVerbId, 7u);
        EXPECT_EQ(rr.russianText, "\xEF\xE8\xF1\xE0\xF2\xFC");

        RuSearchDb sdb(
            dir.Write("rusearch.db", SearchFile({SearchEntryBytes(3001, 4, 1, "word")}, aux)));
        ASSERT_TRUE(sdb.Load());
        EXPECT_EQ(sdb.EntryCount(), 1u);
        SearchEntry e;
        ASSERT_TRUE(sdb.CopySearchEntry(0, e));
        EXPECT_EQ(e.wordKey, 3001u);
        EXPECT_EQ(e.form, 4);
        EXPECT_EQ(e.listedRowsFlag, 1);
        EXPECT_EQ(e.Text(), "word");
    }
}

// The file is a 24-byte header of zeros and nothing else. Key 0 is looked up because it would
// match a zero-filled entry if one were read by mistake.
TEST(LoadTest, EmptyDatabaseLoadsAndFindsNothing) {
    TempDir dir;
    HebrewDb db(dir.Write("hebrew.db", HebrewFile{}.Build()));
    ASSERT_TRUE(db.Load());
    VerbRecord r;
    EXPECT_FALSE(db.ReadVerbRecord(0, r));
    EXPECT_FALSE(db.FindVerb(0));
    EXPECT_FALSE(db.FindFormEntry(0));
    EXPECT_EQ(db.AlphaEntryCount(), 0u);
}

TEST(ScrambleTest, KeyBytesByOffsetAndInvolution) {
    // Zero bytes XORed with the key give the key itself, so the key bytes can be checked directly.
    std::string bytes(600, '\0');
    ScramblePool(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x5B);  // 1 x K
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xB6);  // 2 x K, low 8 bits
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0x11);  // 3 x K = 0x111
    EXPECT_EQ(bytes[256], bytes[0]);                        // the key repeats every 256 offsets
    EXPECT_EQ(bytes[599], bytes[599 - 512]);

    std::string text = "any pool bytes \x01\x04\xFF";
    const std::string original = text;
    auto* data = reinterpret_cast<unsigned char*>(text.data());
    ScramblePool(data, text.size());
    // Without this check, a function that did nothing would pass the round trip.
    EXPECT_NE(text, original);
    ScramblePool(data, text.size());
    EXPECT_EQ(text, original);
}

// Overwrites a header field in place, low byte first. This works on finished files because only
// the pool is scrambled.
void Patch32(std::string& bytes, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// Every defect fails Load like a missing file, and leaves a reader that reads nothing.
TEST(LoadTest, BadHebrewFilesFailToOpen) {
    const std::string good = TwoRecordHebrew().Build();
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
    };
    // The good file has N = 2, so the sizes at offsets 8, 12, 16 and 20 are 16, 12, 8 and 40. Each
    // patch puts in a value that breaks one rule, such as 18 where 6 x 2 = 12 belongs. The cut to
    // 20 bytes leaves less than the 24-byte header.
    const Case cases[] = {
        {"shorter than its header", [](std::string& b) { b.resize(20); }},
        {"empty file", [](std::string& b) { b.clear(); }},
        {"pool cut short", [](std::string& b) { b.pop_back(); }},
        {"verbIndexSize is not 8 x N", [](std::string& b) { Patch32(b, 8, 8); }},
        {"formIndexSize is not 6 x N", [](std::string& b) { Patch32(b, 12, 18); }},
        {"tableIndexSize not a multiple of 8", [](std::string& b) { Patch32(b, 16, 4); }},
        {"alphaIndexSize is not 20 x N", [](std::string& b) { Patch32(b, 20, 20); }},
        {"pool size beyond the file", [](std::string& b) { Patch32(b, 0, 0xFFFFFFF0); }},
        {"record count that overflows 32 bits",
         [](std::string& b) {
             // 8 x 0x20000000 is 2 to the power of 32, which wraps to 0 in 32 bits. The stored
             // size 0 would agree with that wrapped product, so the check has to multiply in a
             // wider type.
             Patch32(b, 4, 0x20000000);
             Patch32(b, 8, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Each case spoils its own copy, so the defects do not add up.
        std::string bytes = good;
        c.spoil(bytes);
        HebrewDb db(dir.Write("hebrew.db", bytes));
        EXPECT_FALSE(db.Load());
        VerbRecord r;
        EXPECT_FALSE(db.ReadVerbRecord(0, r));
        // Verb 7 is in the good file, so a miss here shows that nothing of the index stayed usable
        // after the failed Load.
        EXPECT_FALSE(db.FindVerb(7));
        EXPECT_EQ(db.AlphaEntryCount(), 0u);
    }
    TempDir dir;
    // File only builds the path and writes nothing, so this reader finds no file at all.
    HebrewDb missing(dir.File("hebrew.db"));
    EXPECT_FALSE(missing.Load());
}

TEST(LoadTest, BadRussianAndSearchFilesFailToOpen) {
    RussianFile rf;
    rf.pool = RusRec(1000, 1, 0, "a", "b");
    rf.groupIndex = {{1000, 0}};
    const std::string goodRussian = rf.Build();
    const std::string goodSearch = SearchFile({SearchEntryBytes(1001, 0, 0, "x")});
    struct Case {
        const char* name;
        bool russian;
        std::function<void(std::string&)> spoil;
    };
    // The russian header has 16 bytes, with the aux size at offset 8 and the index size at 12,
    // which is 8 for one group. The rusearch header has 12 bytes and starts with the pool size, 48
    // for one entry. The cuts to 12 and 8 bytes end inside these headers.
    const Case cases[] = {
        {"russian: shorter than its header", true, [](std::string& b) { b.resize(12); }},
        {"russian: groupIndexSize is not 8 x count", true,
         [](std::string& b) { Patch32(b, 12, 9); }},
        {"russian: aux block beyond the file", true, [](std::string& b) { Patch32(b, 8, 1000); }},
        {"russian: pool cut short", true, [](std::string& b) { b.pop_back(); }},
        {"rusearch: shorter than its header", false, [](std::string& b) { b.resize(8); }},
        {"rusearch: poolSize is not 48 x count", false, [](std::string& b) { Patch32(b, 0, 40); }},
        {"rusearch: pool cut short", false, [](std::string& b) { b.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The flag picks both the file to spoil and the reader that has to refuse it.
        std::string bytes = c.russian ? goodRussian : goodSearch;
        c.spoil(bytes);
        if (c.russian) {
            RussianDb db(dir.Write("russian.db", bytes));
            EXPECT_FALSE(db.Load());
            RussianRecord r;
            EXPECT_FALSE(db.ReadRussianRecord(0, r));
            EXPECT_FALSE(db.FindGroup(1000));
        } else {
            RuSearchDb db(dir.Write("rusearch.db", bytes));
            EXPECT_FALSE(db.Load());
            SearchEntry e;
            EXPECT_FALSE(db.CopySearchEntry(0, e));
        }
    }
}

// Bytes after the pool are not part of any block; they are ignored, as every reader
// reads only what its header announces.
TEST(LoadTest, TrailingBytesAfterThePoolAreIgnored) {
    TempDir dir;
    HebrewDb hdb(dir.Write("hebrew.db", TwoRecordHebrew().Build() + "tail"));
    ASSERT_TRUE(hdb.Load());
    VerbRecord r;
    EXPECT_TRUE(hdb.ReadVerbRecord(0, r));
    RuSearchDb sdb(dir.Write("rusearch.db", SearchFile({SearchEntryBytes(1, 0, 0, "x")}) + "tail"));
    ASSERT_TRUE(sdb.Load());
    // The size comes from the header: one entry of 48 bytes, not the 52 that are left in the file.
    EXPECT_EQ(sdb.PoolSize(), 48u);
}

// Pools are read and unscrambled piece by piece; a pool of several pieces, behind blocks
// of odd sizes, must read back byte for byte to its last entry.
TEST(LoadTest, LargePoolsReadBackWhole) {
    TempDir dir;
    std::vector<std::string> entries;
    // 6007 entries of 48 bytes make a pool of 288336 bytes. Key and text differ from entry to
    // entry, so a piece that is missing, repeated or unscrambled at the wrong offset shows up.
    for (uint32_t k = 0; k < 6007; ++k) {
        entries.push_back(
            SearchEntryBytes(k, static_cast<uint16_t>(k % 97), 0, "w" + std::to_string(k * 7919)));
    }
    // The aux block lies before the pool, which therefore starts at byte 12, 15 or 4105. The key
    // counts from the start of the pool and not of the file, so the shift must not change the
    // result.
    for (const std::string& aux : {std::string(), std::string("odd"), std::string(4093, 'a')}) {
        SCOPED_TRACE(aux.size());
        RuSearchDb db(dir.Write("rusearch.db", SearchFile(entries, aux)));
        ASSERT_TRUE(db.Load());
        SearchEntry e;
        for (uint32_t k = 0; k < entries.size(); ++k) {
            ASSERT_TRUE(db.CopySearchEntry(48 * k, e));
            // All 48 bytes are compared, padding included. ASSERT stops at the first difference
            // instead of reporting thousands.
            ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(e.bytes), 48), entries[k])
                << "entry " << k;
        }
    }
}

}  // namespace
}  // namespace quilmora::db::test
