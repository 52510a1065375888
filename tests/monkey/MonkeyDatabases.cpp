/*
 * Makes the two program folders the monkey runs on and gathers typing words for them. The demo
 * dictionary is parsed and compiled anew on each call; the large one is generated from a
 * fixed-seed number sequence, written to a kept folder guarded by a version stamp, and copied from
 * there into a folder of the running process. In both cases the words come from the dictionary in
 * memory. A failure ends the work early and leaves its reason in the error field, so callers must
 * look there before using the folder.
 */
#include "tests/monkey/MonkeyDatabases.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "text/CodePage.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::monkey {
namespace {

namespace fs = std::filesystem;

// Raise when the generated content changes, so kept folders are rebuilt.
constexpr const char* kLargeVersion = "monkey-large 2";
constexpr const char* kStampName = "monkey-large.version";

// LargeFormCount multiplies the length of this list, 26, by the verb count. With one form fewer
// the total would be exactly 210000 and no longer above the cap.
constexpr unsigned kForms[] = {0,  1,  2,  3,  4,  5,  6,  8,  9,  11, 12, 13, 14,
                               15, 16, 17, 19, 20, 21, 22, 23, 24, 31, 32, 33, 34};
// Forms the usual conjugation leaves out: gaps of the template and the additional forms.
constexpr unsigned kRareForms[] = {7, 10, 18, 25, 30, 35, 49, 50, 55, 60, 71, 84, 85, 90, 97};
constexpr unsigned kLargeVerbs = 8400;  // 26 forms each: 218400, above the 210000 cap
constexpr unsigned kLargeSearchWords = 20000;

// The same bytes on every run.
class Lcg {
  public:
    // Drops the low 33 bits, which repeat with short periods in such a generator, and folds the
    // other 31 into 0..bound-1; bound must not be zero. A draw added, removed or moved changes
    // what later callers get, and so the generated content from there on.
    unsigned Next(unsigned bound) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((m_state >> 33) % bound);
    }

  private:
    unsigned long long m_state = 0x4D4F4E4BULL;
};

// Letters are the 27 bytes 0xE0 to 0xFA of the Hebrew code page, final forms included. With
// points, about two letters in three are followed by one of ten point bytes, so the word can be
// longer than the letter count; without points its length in bytes equals the count.
std::string HebrewWord(Lcg& r, unsigned letters, bool pointed) {
    std::string w;
    for (unsigned i = 0; i < letters; ++i) {
        w += static_cast<char>(0xE0 + r.Next(27));
        if (pointed && r.Next(3) != 0) {
            w += static_cast<char>(0xC0 + r.Next(10));
        }
    }
    return w;
}

// Bytes 0xC0 to 0xFF are the Russian letters except yo, which sits apart at 0xB8 in the code page
// and gets about one turn in forty.
std::string RussianWord(Lcg& r, unsigned letters) {
    std::string w;
    for (unsigned i = 0; i < letters; ++i) {
        w += r.Next(40) == 0 ? '\xB8' : static_cast<char>(0xC0 + r.Next(64));
    }
    return w;
}

// A page text with the page markers (gray 0xD0, orange 0xCE) and the characters the
// markup writes specially ('0', '=').
std::string MarkedText(Lcg& r) {
    // The last literal is split because a hex escape takes in every hex digit after it: written
    // together, the 0 would be read as part of the escape.
    return "\xD0" + HebrewWord(r, 2, true) + "\xD0=" + HebrewWord(r, 2, false) +
           "\xCE"
           "0\xCE";
}

mkdb::Dictionary LargeDictionary() {
    Lcg r;
    mkdb::Dictionary d;
    // The 7 is the most extra records one verb can get: three rare forms, then 98, 99, 100 and
    // 101.
    d.records.reserve(kLargeVerbs * (std::size(kForms) + 7));
    for (unsigned v = 1; v <= kLargeVerbs; ++v) {
        // Gives 10000 to 70086: verb 1 gets 20001, verb 7 gets 10007. RandomLink draws table
        // numbers from an overlapping range.
        const uint32_t table = 10000 * (1 + v % 7) + v % 87;
        const std::string root = HebrewWord(r, 3, false);
        for (const unsigned form : kForms) {
            mkdb::VerbEntry e;
            e.verbId = v;
            e.formNumber = static_cast<uint16_t>(form);
            e.tableNumber = table;
            const unsigned letters = 3 + r.Next(5);
            e.pageText = HebrewWord(r, letters, true);
            // Drawn afresh with the same letter count, so the list word is not the page text
            // without its points.
            e.listWord = HebrewWord(r, letters, false);
            if (v % 97 == 0) {
                // A coloured tail, as some list words carry.
                e.listWord += "\x01";
                e.listWord += static_cast<char>(2 + r.Next(5));
                e.listWord += HebrewWord(r, 2, false);
            }
            if (v % 11 == 0 && form == 4) {
                e.pageText = MarkedText(r);
            }
            d.records.push_back(std::move(e));
        }
        if (v % 5 == 0) {
            for (unsigned k = 0; k < 3; ++k) {
                mkdb::VerbEntry e;
                e.verbId = v;
                // The three picks lie 5 apart in a list of 15, so they differ: verb 5 takes
                // indexes 1, 6 and 11, which are forms 10, 49 and 84. With a list of 10 the third
                // pick would repeat the first.
                e.formNumber =
                    static_cast<uint16_t>(kRareForms[(v / 5 + k * 5) % std::size(kRareForms)]);
                e.tableNumber = table;
                e.pageText = HebrewWord(r, 5, true);
                e.listWord = HebrewWord(r, 5, false);
                d.records.push_back(std::move(e));
            }
        }
        mkdb::VerbEntry model;
        model.verbId = v;
        model.formNumber = 98;
        model.tableNumber = table;
        model.listWord = v % 13 == 0 ? "=00" : "0" + HebrewWord(r, 1, false) + "00";
        d.records.push_back(model);
        mkdb::VerbEntry rootRecord = model;
        rootRecord.formNumber = 99;
        // Relies on the root being exactly three one-byte letters.
        rootRecord.pageText = {root[0], '-', root[1], '-', root[2]};
        rootRecord.listWord = root;
        d.records.push_back(rootRecord);
        mkdb::VerbEntry line = model;
        line.formNumber = 100;
        line.pageText = HebrewWord(r, 4, true);
        line.listWord = "-";
        line.russianText = RussianWord(r, 6 + r.Next(10));
        d.records.push_back(line);
        if (v % 3 == 0) {
            // Reuses the record just stored, so form 101 keeps the list word "-" and the verb and
            // table numbers.
            line.formNumber = 101;
            line.pageText = MarkedText(r);
            line.russianText = RussianWord(r, 8);
            d.records.push_back(line);
        }
        d.groupRows.push_back({v, 0, 0, RussianWord(r, 7), "", {}});
        d.groupRows.push_back({v, v, 1, RussianWord(r, 9), HebrewWord(r, 5, true), {}});
        // The second number stays within 1..8400 and differs from v, unlike in the row above: v =
        // 1 gives 8, v = 1200 gives 1.
        d.groupRows.push_back(
            {v, 1 + (v * 7) % kLargeVerbs, 1, RussianWord(r, 5), HebrewWord(r, 4, true), {}});
    }
    for (unsigned k = 0; k < kLargeSearchWords; ++k) {
        const unsigned group = 1 + k % kLargeVerbs;
        // The first number is unique: group 1 gets 1001, 1002 and 1003 from k = 0, 8400 and 16800.
        // The serial part must stay below 1000, or it would run into the next group's numbers.
        d.searchWords.push_back({group * 1000 + 1 + k / kLargeVerbs,
                                 static_cast<uint16_t>(k % 25),
                                 static_cast<uint16_t>(k % 2),
                                 RussianWord(r, 3 + r.Next(20)),
                                 {}});
    }
    return d;
}

// Typing material: a spread of the dictionary's own words, in UTF-8.
void CollectWords(const mkdb::Dictionary& d, MonkeyFolder& folder) {
    // The large dictionary has 251440 records, so every 628th is taken, about 400 in all. The
    // lower bound of 1 keeps the loop moving when there are fewer than 400 records.
    const size_t step = std::max<size_t>(1, d.records.size() / 400);
    for (size_t i = 0; i < d.records.size(); i += step) {
        const mkdb::VerbEntry& e = d.records[i];
        folder.hebrewWords.push_back(text::ToUtf8(e.listWord, text::kHebrewCodePage));
        folder.hebrewWords.push_back(text::ToUtf8(e.pageText, text::kHebrewCodePage));
        if (!e.russianText.empty()) {
            folder.russianWords.push_back(text::ToUtf8(e.russianText, text::kRussianCodePage));
        }
    }
    const size_t wordStep = std::max<size_t>(1, d.searchWords.size() / 200);
    for (size_t i = 0; i < d.searchWords.size(); i += wordStep) {
        folder.russianWords.push_back(text::ToUtf8(d.searchWords[i].text, text::kRussianCodePage));
    }
}

std::string DataDir() {
    return std::string(QUILMORA_MONKEY_DATA_DIR);
}

// A folder of this process, so that runs in parallel never share a query cache.
std::string RunFolder(const std::string& name) {
    // A later process may get the same id, so leftovers are removed first. A second call with the
    // same name in one process empties the folder the first call returned.
    const fs::path dir = fs::path(DataDir()) / (name + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir.string() + "/";
}

bool CopyWelcome(const std::string& dir) {
    std::error_code error;
    fs::copy_file(fs::path(QUILMORA_SOURCE_DIR) / "share/welcome.htm",
                  fs::path(dir) / "welcome.htm", fs::copy_options::overwrite_existing, error);
    return !error;
}

std::string ErrorsText(const std::vector<mkdb::SourceError>& errors) {
    std::string text;
    for (const auto& e : errors) {
        text += e.ToString() + "\n";
    }
    return text;
}

}  // namespace

MonkeyFolder DemoFolder() {
    MonkeyFolder folder;
    folder.dir = RunFolder("demo");
    std::vector<mkdb::SourceError> errors;
    mkdb::Dictionary dictionary;
    const std::string source = std::string(QUILMORA_SOURCE_DIR) + "/data/demo.tsv";
    // The steps depend on each other in this order, and the first failure stops the rest.
    if (!mkdb::ParseSourceFiles({source}, dictionary, errors) ||
        !mkdb::WriteDatabases(dictionary, folder.dir, errors) || !CopyWelcome(folder.dir)) {
        folder.error = "demo databases: " + ErrorsText(errors);
        return folder;
    }
    CollectWords(dictionary, folder);
    return folder;
}

MonkeyFolder LargeFolder() {
    MonkeyFolder folder;
    // Generated even when the kept databases are reused, because CollectWords needs it. Changed
    // content without a new version string would give words that do not match those databases.
    const mkdb::Dictionary dictionary = LargeDictionary();
    const fs::path kept = fs::path(DataDir()) / "large";
    std::string version;
    // With no stamp file the version stays empty, which differs from the current one and leads to
    // a build.
    std::getline(std::ifstream(kept / kStampName), version);
    if (version != kLargeVersion) {
        std::vector<mkdb::SourceError> errors;
        if (!mkdb::WriteDatabases(dictionary, kept.string(), errors)) {
            folder.error = "large databases: " + ErrorsText(errors);
            return folder;
        }
        // Written after the databases succeed, so a failed build is not taken for a finished one
        // on the next run.
        std::ofstream(kept / kStampName) << kLargeVersion << "\n";
    }
    folder.dir = RunFolder("large");
    for (const char* name : {"hebrew.db", "russian.db", "rusearch.db"}) {
        std::error_code error;
        // The program works on copies, so what it writes to its folder does not reach the kept
        // databases.
        fs::copy_file(kept / name, fs::path(folder.dir) / name, error);
        if (error) {
            folder.error = std::string("copying ") + name + ": " + error.message();
            return folder;
        }
    }
    if (!CopyWelcome(folder.dir)) {
        folder.error = "copying welcome.htm";
        return folder;
    }
    CollectWords(dictionary, folder);
    return folder;
}

unsigned LargeFormCount() {
    return kLargeVerbs * static_cast<unsigned>(std::size(kForms));
}

}  // namespace quilmora::monkey
