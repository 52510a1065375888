// The table models come from the first verb of each table, in ascending table order.

#include <gtest/gtest.h>

#include "../db/ByteFixture.h"
#include "controls/AnchorLayout.h"
#include "db/HebrewDb.h"
#include "tools/mkdb/Builder.h"
#include "tools/tablemodels/TableModelsGen.h"

using quilmora::controls::ANCHOR_GROW_DOWN;
using quilmora::controls::ANCHOR_GROW_RIGHT;
using quilmora::controls::ANCHOR_MOVE_DOWN;
using quilmora::controls::ANCHOR_MOVE_RIGHT;
using quilmora::controls::AnchorLayout;
using quilmora::db::HebrewDb;

namespace {

namespace mk = quilmora::mkdb;

TEST(TableModelsGenTest, OneModelPerTableFromItsFirstVerb) {
    mk::Dictionary d;
    // Verbs 1 and 3 share table 10200, verb 2 has 10100 and verb 4 has 30100, so four verbs give
    // three models. 10100 must come out first although its verb is written second. Record 98
    // carries the model, and verb 4 has no such record.
    d.records = {
        mk::Verb(1, 0, 10200, "", "א"),     mk::Verb(1, 98, 10200, "", "=00"),
        mk::Verb(1, 99, 10200, "", "א"),    mk::Verb(2, 0, 10100, "", "ב"),
        mk::Verb(2, 98, 10100, "", "00ו0"), mk::Verb(2, 99, 10100, "", "ב"),
        mk::Verb(3, 0, 10200, "", "ג"),     mk::Verb(3, 98, 10200, "", "other"),
        mk::Verb(3, 99, 10200, "", "ג"),    mk::Verb(4, 0, 30100, "", "ד"),
        mk::Verb(4, 99, 30100, "", "ד"),
    };
    quilmora::db::test::TempDir dir;
    std::vector<mk::SourceError> errors;
    ASSERT_TRUE(mk::WriteDatabases(d, dir.path().string(), errors))
        << (errors.empty() ? "" : errors[0].ToString());
    HebrewDb db(dir.File("hebrew.db"));
    ASSERT_TRUE(db.Load());
    const std::vector<std::string> models = quilmora::tablemodels::CollectTableModels(db);
    ASSERT_EQ(models.size(), 3u);
    // The expected text passes through mk::Hebrew because the database does not hold the UTF-8 of
    // this source.
    EXPECT_EQ(models[0], mk::Hebrew("00ו0"));
    EXPECT_TRUE(models[1] == "=00" || models[1] == "other");
    EXPECT_EQ(models[2], "");  // a verb without a model record

    const std::string source = quilmora::tablemodels::TableModelsSource(models);
    EXPECT_NE(source.find("TableModels()"), std::string::npos);
    // The generated source spells a model as hex escapes: "=00" is 3D 30 30 in ASCII. The doubled
    // backslashes search for real backslashes in that text.
    EXPECT_NE(source.find("\\x3D\\x30\\x30"), std::string::npos);
}

// Each step is 5 to the right and 7 down. Growing shifts one edge, so the right edge goes from 110
// to 115; moving shifts both, so left becomes 15 as well. With move and grow together the right
// edge still shifts only once, to 115 and not 120.
TEST(AnchorStepTest, FlagsMoveOrGrowEdges) {
    const quilmora::ui::Rect r{10, 20, 110, 70};
    struct Case {
        uint16_t flags;
        quilmora::ui::Rect expected;
    } cases[] = {
        {0, {10, 20, 110, 70}},
        {ANCHOR_GROW_RIGHT, {10, 20, 115, 70}},
        {ANCHOR_GROW_DOWN, {10, 20, 110, 77}},
        {ANCHOR_MOVE_RIGHT, {15, 20, 115, 70}},
        {ANCHOR_MOVE_DOWN, {10, 27, 110, 77}},
        {ANCHOR_MOVE_RIGHT | ANCHOR_GROW_RIGHT | ANCHOR_GROW_DOWN, {15, 20, 115, 77}},
        {ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN, {15, 27, 115, 77}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnchorLayout::Stepped(r, c.flags, 5, 7), c.expected) << c.flags;
        // The opposite step must restore the start exactly, so repeated resizing does not make a
        // control drift.
        const quilmora::ui::Rect back = AnchorLayout::Stepped(c.expected, c.flags, -5, -7);
        EXPECT_EQ(back, r) << c.flags;
    }
}

}  // namespace
