// Quick locate: the first entry that begins with the key becomes the top row and is
// selected, unless it lies in the last screenful.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

#include "tests/list/ListHarness.h"

namespace quilmora::test {
namespace {

// A result of `count` entries whose list words are "w000", "w001", ... in order.
struct LocateProgram {
    explicit LocateProgram(uint32_t count) : folder(FreshFolder("locate")) {
        mkdb::Dictionary d;
        for (uint32_t i = 0; i < count; ++i) {
            char word[16];
            std::snprintf(word, sizeof word, "w%03u", i);
            mkdb::VerbEntry e;
            e.verbId = i + 1;
            e.tableNumber = 10001;
            e.listWord = word;
            d.records.push_back(e);
        }
        std::vector<mkdb::SourceError> errors;
        EXPECT_TRUE(mkdb::WriteDatabases(d, folder, errors));
        EXPECT_TRUE(h.dlg.LoadFrom(folder));
        const HebrewDb& db = *h.dlg.m_pHebrewDb;
        for (uint32_t j = 0; j < db.AlphaEntryCount(); ++j) {
            h.list.SetEntry(j, db.AlphaEntryPosition(j));
        }
        h.list.SetEntryCount(count);
    }
    std::string folder;
    ListHarness h;
};

TEST(QuickLocate, MovesTheFoundEntryToTheTopOrTheLastScreenful) {
    struct Case {
        const char* name;
        uint32_t count;
        const char* key;
        int top;
        int sel;
    };
    const Case cases[] = {
        {"entry 0", 100, "w000", 0, 0},
        {"empty key matches entry 0", 100, "", 0, 0},
        {"entry 1", 100, "w001", 1, 0},
        {"entry 95 of 100 with 20 rows", 100, "w095", 80, 15},
        {"first of several matches", 100, "w05", 50, 0},
        {"short list never scrolls", 5, "w003", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocateProgram p(c.count);
        const int shown = p.h.shownEntries;
        p.h.list.LocateEntry(c.key);
        EXPECT_EQ(p.h.Top(), c.top);
        EXPECT_EQ(p.h.list.GetCurSel(), c.sel);
        // The caller shows the page; locating itself shows none.
        EXPECT_EQ(p.h.shownEntries, shown);
        VerbRecord r;
        ASSERT_TRUE(
            p.h.dlg.m_pHebrewDb->ReadVerbRecord(p.h.list.GetItemData(p.h.list.GetCurSel()), r));
        EXPECT_TRUE(std::string_view(r.secondText).starts_with(c.key));
    }
}

TEST(QuickLocate, NoMatchAndOneMoreLetterLeaveTheListWhereItIs) {
    LocateProgram p(100);
    p.h.list.LocateEntry("w04");
    EXPECT_EQ(p.h.Top(), 40);
    EXPECT_EQ(p.h.list.GetCurSel(), 0);
    p.h.list.LocateEntry("w040");
    EXPECT_EQ(p.h.Top(), 40);
    EXPECT_EQ(p.h.list.GetCurSel(), 0);
    p.h.list.SetCurSel(3);
    p.h.list.LocateEntry("x");
    p.h.list.LocateEntry("w0400");
    EXPECT_EQ(p.h.Top(), 40);
    EXPECT_EQ(p.h.list.GetCurSel(), 3);
    EXPECT_EQ(p.h.list.FindFirstEntry("w0400"), -1);
    EXPECT_EQ(p.h.list.FindFirstEntry("w099"), 99);
}

TEST(QuickLocate, RussianEntriesAndUndecodableEntries) {
    LocateProgram p(3);
    mkdb::Dictionary d;
    for (const char* text : {"бежать", "белый", "видеть"}) {
        mkdb::SearchWord w;
        w.wordKey = 1001;
        w.text = mkdb::Russian(text);
        d.searchWords.push_back(w);
    }
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(d, p.folder, errors));
    ASSERT_TRUE(p.h.dlg.LoadFrom(p.folder));
    InputMode = INPUT_RUSSIAN;
    // An entry that cannot be read does not match, even the empty key.
    p.h.list.SetEntry(0, 0xFFFFFF00);
    p.h.list.SetEntry(1, 0);
    p.h.list.SetEntry(2, 48);
    p.h.list.SetEntry(3, 96);
    p.h.list.SetEntryCount(4);
    EXPECT_EQ(p.h.list.FindFirstEntry(""), 1);
    EXPECT_EQ(p.h.list.FindFirstEntry(mkdb::Russian("бел")), 2);
    EXPECT_EQ(p.h.list.FindFirstEntry(mkdb::Russian("в")), 3);
}

// The Hebrew scan asks for records ahead and turns most down on their first bytes; it must
// still find exactly what decoding every entry in list order finds, with undecodable entries
// (outside the pool, inside a record) among them and matches near the end of the table.
TEST(QuickLocate, HebrewScanFindsWhatDecodingEveryEntryFinds) {
    std::mt19937 random(7);
    const auto pick = [&random](uint32_t n) {
        return std::uniform_int_distribution<uint32_t>(0, n - 1)(random);
    };
    mkdb::Dictionary d;
    std::set<std::string> keys = {"", "\xE0\xE0\xE0\xE0\xE0", "z"};
    for (uint32_t i = 0; i < 300; ++i) {
        std::string word(1 + pick(4), '\xE0');
        for (char& c : word) {
            c = static_cast<char>(0xE0 + pick(3));
        }
        for (size_t n = 1; n <= word.size(); ++n) {
            keys.insert(word.substr(0, n));
        }
        mkdb::VerbEntry e;
        e.verbId = i + 1;
        e.tableNumber = 10001;
        e.pageText = std::string(pick(40), '\xE9');
        e.listWord = word;
        d.records.push_back(e);
    }
    LocateProgram p(0);
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(d, p.folder, errors));
    ASSERT_TRUE(p.h.dlg.LoadFrom(p.folder));
    const HebrewDb& db = *p.h.dlg.m_pHebrewDb;
    std::vector<uint32_t> entries;
    for (uint32_t j = 0; j < db.AlphaEntryCount(); ++j) {
        entries.push_back(db.AlphaEntryPosition(j));
        if (pick(10) == 0) {
            entries.push_back(pick(2) == 0 ? 0xFFFFFF00u : db.AlphaEntryPosition(j) + 1 + pick(20));
        }
    }
    std::shuffle(entries.begin(), entries.end(), random);
    for (uint32_t i = 0; i < entries.size(); ++i) {
        p.h.list.SetEntry(i, entries[i]);
    }
    p.h.list.SetEntryCount(static_cast<uint32_t>(entries.size()));
    for (const std::string& key : keys) {
        int32_t expected = -1;
        for (uint32_t i = 0; i < entries.size() && expected < 0; ++i) {
            VerbRecord r;
            if (db.ReadVerbRecord(entries[i], r) && r.secondText.starts_with(key)) {
                expected = static_cast<int32_t>(i);
            }
        }
        EXPECT_EQ(p.h.list.FindFirstEntry(key), expected) << "key of " << key.size() << " bytes";
    }
}

}  // namespace
}  // namespace quilmora::test
