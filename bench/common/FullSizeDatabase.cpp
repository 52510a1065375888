/*
 * Generates a synthetic dictionary from a seeded number sequence and writes it as the three
 * database files the benchmarks load. One generator is passed through every helper, so each text
 * depends on all the draws before it: adding, dropping or reordering a draw changes everything
 * after it. The finished folder is marked with a version stamp, and a later run that finds the
 * stamp and all three files reuses them.
 */
#include "bench/common/FullSizeDatabase.h"

#include <filesystem>
#include <fstream>

#include "tools/mkdb/Builder.h"

namespace quilmora::bench {

namespace {

// Raise when the generated content changes, so cached folders are rebuilt.
constexpr const char* kVersion = "full-size 1";
constexpr const char* kStampName = "full-size.version";

// Form 22 has to stay in this list: the verb page benchmark looks for it to find its entry record.
constexpr unsigned kForms[] = {0,  1,  2,  3,  4,  5,  6,  8,  9,  11, 12, 13, 14,
                               15, 16, 17, 19, 20, 21, 22, 23, 24, 31, 32, 33, 34};
constexpr unsigned kTranslations = 2;
// 26 forms + 2 + 2 translations = 30 records, so 210000 records make exactly 7000 verbs with no
// remainder.
constexpr unsigned kRecordsPerVerb = std::size(kForms) + 2 + kTranslations;  // + model, root

// A small deterministic generator, so every run builds the same bytes.
class Random {
  public:
    unsigned Next(unsigned bound) {
        // Unsigned overflow wraps, which gives arithmetic modulo 2^64. The result is taken from
        // the high bits because the low bits of such a generator repeat with short periods. The
        // bound must not be zero.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((m_state >> 33) % bound);
    }

  private:
    unsigned long long m_state = 0x5EEDULL;
};

char HebrewLetter(Random& r) {
    // 0xE0 to 0xFA, the Hebrew letters of Windows-1255, final forms included.
    return static_cast<char>(0xE0 + r.Next(27));
}

char HebrewPoint(Random& r) {
    return static_cast<char>(0xC0 + r.Next(10));
}

char RussianLetter(Random& r) {
    return static_cast<char>(0xE0 + r.Next(32));
}

std::string Word(Random& r, unsigned letters, bool pointed) {
    std::string w;
    for (unsigned i = 0; i < letters; ++i) {
        w += HebrewLetter(r);
        // About two letters in three get a point. Unpointed words skip this draw altogether.
        if (pointed && r.Next(3) != 0) {
            w += HebrewPoint(r);
        }
    }
    return w;
}

std::string RussianWord(Random& r, unsigned letters) {
    std::string w;
    for (unsigned i = 0; i < letters; ++i) {
        w += RussianLetter(r);
    }
    return w;
}

}  // namespace

mkdb::Dictionary MakeFullSizeDictionary() {
    Random r;
    mkdb::Dictionary d;
    const unsigned verbs = kFullSizeRecords / kRecordsPerVerb;
    d.records.reserve(kFullSizeRecords);
    for (unsigned v = 1; v <= verbs; ++v) {
        // 7 and 86 share no factor, so the pairs of remainders give 602 different tables over 7000
        // verbs. Verb 3500 gets 10000 + 60 = 10060.
        const unsigned table = 10000 * (1 + v % 7) + v % (kFullSizeTables / 7 + 1);
        const std::string root = Word(r, 3, false);
        for (const unsigned form : kForms) {
            mkdb::VerbEntry e;
            e.verbId = v;
            e.formNumber = static_cast<uint16_t>(form);
            e.tableNumber = table;
            const unsigned letters = 4 + r.Next(4);
            e.pageText = Word(r, letters, true);
            e.listWord = Word(r, letters, false);
            d.records.push_back(std::move(e));
        }
        mkdb::VerbEntry model;
        model.verbId = v;
        model.formNumber = 98;
        model.tableNumber = table;
        model.listWord = "0" + Word(r, 1, false) + "00";
        d.records.push_back(model);
        mkdb::VerbEntry rootRecord = model;
        rootRecord.formNumber = 99;
        rootRecord.pageText = {root[0], '-', root[1], '-', root[2]};
        rootRecord.listWord = root;
        rootRecord.fourthText = "to " + std::string(5 + r.Next(6), 'x');
        d.records.push_back(rootRecord);
        for (unsigned t = 0; t < kTranslations; ++t) {
            mkdb::VerbEntry line = model;
            line.formNumber = static_cast<uint16_t>(100 + t);
            line.pageText = Word(r, 4, true);
            line.listWord = "-";
            line.russianText = RussianWord(r, 6 + r.Next(10));
            d.records.push_back(line);
        }
        // One Russian group per verb: the header row and the verb's row.
        d.groupRows.push_back({v, 0, 0, RussianWord(r, 7), "", {}});
        d.groupRows.push_back({v, v, 1, RussianWord(r, 9), Word(r, 5, true), {}});
    }
    for (unsigned k = 0; k < kFullSizeSearchEntries; ++k) {
        const unsigned group = 1 + k % verbs;
        // Numbers stay unique within a group: with 7000 verbs, k = 0 gives 1001 and k = 7000
        // returns to group 1 with 1002.
        d.searchWords.push_back({group * 1000 + 1 + k / verbs,
                                 static_cast<uint16_t>(k % 25),
                                 static_cast<uint16_t>(k % 2),
                                 RussianWord(r, 5 + r.Next(20)),
                                 {}});
    }
    return d;
}

bool MakeFullSizeDatabase(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path stamp = fs::path(folder) / kStampName;
    std::string version;
    // A missing stamp leaves the version empty, which never matches, so the databases are built.
    std::getline(std::ifstream(stamp), version);
    if (version == kVersion && fs::exists(fs::path(folder) / "hebrew.db") &&
        fs::exists(fs::path(folder) / "russian.db") &&
        fs::exists(fs::path(folder) / "rusearch.db")) {
        return true;
    }
    std::vector<mkdb::SourceError> errors;
    if (!mkdb::WriteDatabases(MakeFullSizeDictionary(), folder, errors)) {
        return false;
    }
    // Stamped only after a successful write, so a failed first build is not mistaken for a
    // complete set.
    std::ofstream(stamp) << kVersion << "\n";
    return true;
}

std::string FullSizeDatabaseFolder() {
    return std::string(QUILMORA_BENCH_DATA_DIR) + "/full-size";
}

}  // namespace quilmora::bench
