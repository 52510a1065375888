// Quick locate: the first entry that begins with the key becomes the top row and is
// selected, unless it lies in the last screenful.
#include <gtest/gtest.h>

#include <cstdio>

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
        const int shown = p.h.dlg.shownEntries;
        p.h.list.LocateEntry(c.key);
        EXPECT_EQ(p.h.Top(), c.top);
        EXPECT_EQ(p.h.list.GetCurSel(), c.sel);
        // The caller shows the page; locating itself shows none.
        EXPECT_EQ(p.h.dlg.shownEntries, shown);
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
    InputMode = INPUT_HEBREW;
}

}  // namespace
}  // namespace quilmora::test
