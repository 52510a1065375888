// Sources through the builder and back through the readers: order, indexes and texts.

#include <gtest/gtest.h>

#include <sstream>

#include "../db/ByteFixture.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"
#include "db/Walk.h"
#include "tools/mkdb/Builder.h"
#include "tools/mkdb/Dump.h"

namespace quilmora::mkdb {

using db::HebrewDb;
using db::RuSearchDb;
using db::RussianDb;
using db::RussianRecord;
using db::SearchEntry;
using db::VerbRecord;

namespace {

using db::test::TempDir;

// Out of order on purpose: verbs and forms are sorted by the builder, group rows gathered.
constexpr const char* kSource =
    "# comment\n"
    "\n"
    "V\t9\t99\t10100\tב-ו-א\tבוא\n"
    "V\t9\t0\t10100\tלָבוֹא\tלבוא\t\tto come\n"
    "V\t3\t4\t20300\tכָּתַב\tכתב\r\n"
    "V\t3\t100\t20300\tכָּתַב\t-\tписать\\x01\\x04\n"
    "G\t5\t0\t0\tприходить\n"
    "G\t2\t0\t0\tписать\n"
    "G\t5\t9\t1\tприходить\tלָבוֹא\n"
    "S\t5001\t0\t0\tприходить\n"
    "S\t2001\t4\t1\tтридцать девять байт: ровно 39 букв!!!!\n"
    "EG\t7\t0\t0\tcome\n"
    "EG\t7\t9\t1\tto come (here)\tלָבוֹא\n"
    "ES\t7003\t4\t0\tcame\n"
    "ES\t7001\t0\t0\tcome\n";

// A newline at the very end adds no empty last line, so the result can be compared with a plain
// list of the dump's lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(RoundTripTest, SourcesReadBackThroughTheReadersAndTheDump) {
    TempDir dir;
    const std::string source = dir.Write("demo.tsv", kSource);
    std::vector<SourceError> errors;
    // On failure the first error is printed; the empty check guards the case where the build fails
    // without reporting one.
    ASSERT_TRUE(BuildFromSources({source}, dir.path().string(), errors))
        << (errors.empty() ? "" : errors[0].ToString());

    HebrewDb hebrew(dir.File("hebrew.db"));
    ASSERT_TRUE(hebrew.Load());
    EXPECT_EQ(hebrew.RecordCount(), 4u);
    // Verb 3 comes first, its forms ascending, then verb 9.
    VerbRecord r;
    // Position 0 is the first record in the file. Verb 3, form 4 stands there although the source
    // gives both lines of verb 9 before it.
    ASSERT_TRUE(hebrew.ReadVerbRecord(0, r));
    EXPECT_EQ(r.verbId, 3u);
    EXPECT_EQ(r.formNumber, 4);
    EXPECT_EQ(r.tableNumber, 20300u);
    std::vector<uint16_t> forms;
    db::VerbWalk walk(hebrew, 9);
    // The source lists form 99 before form 0, so the ascending result comes from the builder's
    // sort.
    while (walk.Next(r)) {
        forms.push_back(r.formNumber);
    }
    EXPECT_EQ(forms, (std::vector<uint16_t>{0, 99}));
    // Relies on the last, failing Next leaving r alone: it still holds form 99, whose first text
    // this is.
    EXPECT_EQ(r.firstText, Hebrew("ב-ו-א"));
    // One table entry per verb, ascending by table number.
    ASSERT_EQ(hebrew.TableEntryCount(), 2u);
    // Ordered by table, not by verb: verb 9 with table 10100 comes before verb 3 with 20300, the
    // reverse of the record order.
    EXPECT_EQ(hebrew.TableEntryTable(0), 10100u);
    // The entry points at the verb's first record, here form 0 at byte 64, after the 29 and 35
    // bytes of verb 3.
    EXPECT_EQ(hebrew.TableEntryPosition(0), *hebrew.FindVerb(9));
    EXPECT_EQ(hebrew.TableEntryTable(1), 20300u);
    // Form index ascending by form number.
    for (uint32_t i = 1; i < hebrew.FormEntryCount(); ++i) {
        // Equal neighbours are allowed, since several verbs can have the same form number.
        EXPECT_LE(hebrew.FormEntryForm(i - 1), hebrew.FormEntryForm(i));
    }
    EXPECT_EQ(hebrew.FindFormEntry(99)->index, 2u);  // forms 0, 4, 99, 100
    // Alphabetical index ascending by the list word's bytes: "-" < בוא < כתב < לבוא.
    const std::vector<std::string> sortTexts = {"-", Hebrew("בוא"), Hebrew("כתב"), Hebrew("לבוא")};
    ASSERT_EQ(hebrew.AlphaEntryCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        // The order is that of code page bytes, where "-" lies below the Hebrew letters.
        EXPECT_EQ(hebrew.AlphaEntrySortText(i), sortTexts[i]);
    }

    RussianDb russian(dir.File("russian.db"));
    ASSERT_TRUE(russian.Load());
    // Three G lines make two groups, as the two rows of group 5 are gathered although group 2
    // stands between them in the source.
    EXPECT_EQ(russian.GroupIndexCount(), 2u);
    // A row's key is the group number times 1000 plus its place in the group, so group 5 holds
    // 5000 and 5001 and is looked up by 5000.
    db::GroupWalk group(russian, 5000);
    RussianRecord row;
    ASSERT_TRUE(group.Next(row));
    EXPECT_EQ(row.groupKey, 5000u);
    ASSERT_TRUE(group.Next(row));
    EXPECT_EQ(row.groupKey, 5001u);
    EXPECT_EQ(row.hebrewVerbId, 9u);
    EXPECT_EQ(row.rowFlag, 1);
    EXPECT_FALSE(group.Next(row));

    std::ostringstream dump;
    std::string error;
    ASSERT_TRUE(DumpDatabases(dir.path().string(), dump, error)) << error;
    // Hebrew records come in alphabetical index order, hence positions 29, 101, 0, 64. Positions
    // add up from lengths: 29 + 35 = 64, 64 + 37 = 101. Groups ascend by key, while search words
    // keep the source's order in slots of 48 bytes, so 5001 precedes 2001. One raw string needs
    // the j delimiter because its text contains a closing parenthesis followed by a quote, which
    // would end a plain one.
    const std::vector<std::string> expected = {
        R"({"file":"hebrew.db","pos":29,"length":35,"verb":3,"form":100,"table":20300,"first":"כָּתַב","second":"-","third":"писать\u0001\u0004","fourth":""})",
        R"({"file":"hebrew.db","pos":101,"length":28,"verb":9,"form":99,"table":10100,"first":"ב-ו-א","second":"בוא","third":"","fourth":""})",
        R"({"file":"hebrew.db","pos":0,"length":29,"verb":3,"form":4,"table":20300,"first":"כָּתַב","second":"כתב","third":"","fourth":""})",
        R"({"file":"hebrew.db","pos":64,"length":37,"verb":9,"form":0,"table":10100,"first":"לָבוֹא","second":"לבוא","third":"","fourth":"to come"})",
        R"({"file":"russian.db","group":2000,"pos":0,"rows":[{"pos":0,"length":20,"key":2000,"verb":0,"flag":0,"russian":"писать","hebrew":""}]})",
        R"({"file":"russian.db","group":5000,"pos":20,"rows":[{"pos":20,"length":23,"key":5000,"verb":0,"flag":0,"russian":"приходить","hebrew":""},{"pos":43,"length":29,"key":5001,"verb":9,"flag":1,"russian":"приходить","hebrew":"לָבוֹא"}]})",
        R"({"file":"rusearch.db","pos":0,"key":5001,"form":0,"flag":0,"text":"приходить"})",
        R"({"file":"rusearch.db","pos":48,"key":2001,"form":4,"flag":1,"text":"тридцать девять байт: ровно 39 букв!!!!"})",
        R"j({"file":"english.db","group":7000,"pos":0,"rows":[{"pos":0,"length":18,"key":7000,"verb":0,"flag":0,"english":"come","hebrew":""},{"pos":18,"length":34,"key":7001,"verb":9,"flag":1,"english":"to come (here)","hebrew":"לָבוֹא"}]})j",
        R"({"file":"ensearch.db","pos":0,"key":7003,"form":4,"flag":0,"text":"came"})",
        R"({"file":"ensearch.db","pos":48,"key":7001,"form":0,"flag":0,"text":"come"})",
    };
    // Comparing whole lists checks the order and the number of lines as well as their content.
    EXPECT_EQ(Lines(dump.str()), expected);
}

TEST(RoundTripTest, DictionaryMadeInCodeBuildsImagesWithoutWriting) {
    Dictionary d;
    // The empty third text holds its place so that the last argument lands in the fourth.
    d.records.push_back(Verb(1, 0, 10000, "לִכְתּוֹב", "לכתוב", "", "כתב"));
    d.records.push_back(Verb(2, 0, 10000, std::string(491, 'a')));  // 511 bytes, the largest
    d.searchWords.push_back(Word(1001, 0, 0, "писать"));
    d.searchAux = "aux";
    DatabaseImages images;
    std::vector<SourceError> errors;
    // The images are built in memory; the test writes them out itself below, because the readers
    // open files.
    ASSERT_TRUE(BuildImages(d, images, errors));

    TempDir dir;
    HebrewDb hebrew(dir.Write("hebrew.db", images.hebrew));
    ASSERT_TRUE(hebrew.Load());
    VerbRecord r;
    ASSERT_TRUE(hebrew.ReadVerbRecord(*hebrew.FindVerb(1), r));
    EXPECT_EQ(r.secondText, Hebrew("לכתוב"));
    EXPECT_EQ(r.fourthText, Hebrew("כתב"));
    ASSERT_TRUE(hebrew.ReadVerbRecord(*hebrew.FindVerb(2), r));
    // 491 letters and the 20 bytes every record needs give 511, so the largest record survives
    // reading as well as building.
    EXPECT_EQ(r.length, 511);
    RuSearchDb search(dir.Write("rusearch.db", images.rusearch));
    ASSERT_TRUE(search.Load());
    // The size is that of the three bytes put in searchAux.
    EXPECT_EQ(search.AuxBlockSize(), 3u);
    SearchEntry e;
    ASSERT_TRUE(search.CopySearchEntry(0, e));
    EXPECT_EQ(e.Text(), Russian("писать"));
    RussianDb russian(dir.Write("russian.db", images.russian));
    // The dictionary has no Russian rows, yet its image must load as a valid empty database in
    // which a group lookup finds nothing.
    EXPECT_TRUE(russian.Load());
    EXPECT_FALSE(russian.FindGroup(1000));
}

}  // namespace
}  // namespace quilmora::mkdb
