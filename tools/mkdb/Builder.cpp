// Lays a dictionary out in the database layouts. Records are sorted by verb id and
// form number (the walk of a verb relies on it), indexes are sorted stably, and every pool
// is scrambled last.

#include "tools/mkdb/Builder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>

#include "db/Layout.h"
#include "db/Scramble.h"
#include "db/SearchEntry.h"

namespace quilmora::mkdb {

using db::ScramblePool;

namespace {

using namespace quilmora::db;

// Fields are appended back to back with no padding, so the order of calls is the layout. Raw adds
// no terminator, unlike Text, and suits fixed-width fields and finished blocks.
class Writer {
  public:
    void U16(uint16_t v) {
        unsigned char b[2];
        Store16(b, v);
        m_bytes.append(reinterpret_cast<const char*>(b), 2);
    }
    void U32(uint32_t v) {
        unsigned char b[4];
        Store32(b, v);
        m_bytes.append(reinterpret_cast<const char*>(b), 4);
    }
    void Text(const std::string& text) {
        m_bytes += text;
        m_bytes += '\0';
    }
    void Raw(const std::string& bytes) { m_bytes += bytes; }
    size_t size() const { return m_bytes.size(); }
    std::string& bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

size_t RecordLength(const VerbEntry& e) {
    // The 4 counts the terminators Text adds to the four strings: lengths 3, 5, 0 and 2 add 14 to
    // the fixed part. A string added to the record in HebrewImage must be counted here too.
    return kVerbFixedPart + e.pageText.size() + e.listWord.size() + e.russianText.size() +
           e.fourthText.size() + 4;
}

size_t RowLength(const GroupRow& r) {
    return kRussianFixedPart + r.russianText.size() + r.hebrewText.size() + 2;
}

void Scramble(std::string& pool) {
    ScramblePool(reinterpret_cast<unsigned char*>(pool.data()), pool.size());
}

uint32_t Size32(size_t size) {
    return static_cast<uint32_t>(size);
}

// Record order in the pool: verbs ascending, each verb's records by form number.
std::vector<size_t> RecordOrder(const Dictionary& d) {
    // Sorts indexes rather than records, leaving the dictionary untouched. Records (verb 7, form
    // 2), (verb 3, form 1), (verb 7, form 1) give the order 1, 2, 0.
    std::vector<size_t> order(d.records.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&d](size_t a, size_t b) {
        const VerbEntry& x = d.records[a];
        const VerbEntry& y = d.records[b];
        return x.verbId != y.verbId ? x.verbId < y.verbId : x.formNumber < y.formNumber;
    });
    return order;
}

// Two numberings meet here: i is a place in d.records, while k is a place in the sorted order. The
// index vectors below hold k, so record(k) and positions[k] refer to the same record.
std::string HebrewImage(const Dictionary& d) {
    const std::vector<size_t> order = RecordOrder(d);
    Writer pool;
    std::vector<uint32_t> positions;
    positions.reserve(order.size());
    for (size_t i : order) {
        const VerbEntry& e = d.records[i];
        // Taken before the record is appended, so it is the record's starting offset. It counts
        // from the start of the pool, not of the file, and the first is 0.
        positions.push_back(Size32(pool.size()));
        pool.U16(static_cast<uint16_t>(RecordLength(e)));
        pool.U32(e.reserved);
        pool.U32(e.verbId);
        pool.U16(e.formNumber);
        pool.U32(e.tableNumber);
        pool.Text(e.pageText);
        pool.Text(e.listWord);
        pool.Text(e.russianText);
        pool.Text(e.fourthText);
    }
    const auto record = [&](size_t k) -> const VerbEntry& { return d.records[order[k]]; };
    const size_t n = order.size();

    std::vector<size_t> byForm(n);
    std::iota(byForm.begin(), byForm.end(), size_t{0});
    // Records with equal form numbers stay in pool order, that is, by ascending verb id.
    std::stable_sort(byForm.begin(), byForm.end(), [&](size_t a, size_t b) {
        return record(a).formNumber < record(b).formNumber;
    });

    // One table entry per verb, at the verb's first record.
    std::vector<size_t> verbStarts;
    for (size_t k = 0; k < n; ++k) {
        // Comparing neighbours is enough because the pool order keeps a verb's records together:
        // verb ids 3, 3, 7 give starts 0 and 2. The test for k == 0 guards the look back.
        if (k == 0 || record(k).verbId != record(k - 1).verbId) {
            verbStarts.push_back(k);
        }
    }
    std::stable_sort(verbStarts.begin(), verbStarts.end(), [&](size_t a, size_t b) {
        return record(a).tableNumber < record(b).tableNumber;
    });

    std::vector<std::string> sortTexts(n);
    for (size_t k = 0; k < n; ++k) {
        // Cuts or zero-pads every word to one width, so memcmp can read kSortTextSize bytes and
        // the index entries have equal length. Words that agree over that width tie and keep pool
        // order.
        sortTexts[k] = record(k).listWord.substr(0, kSortTextSize);
        sortTexts[k].resize(kSortTextSize, '\0');
    }
    std::vector<size_t> byText(n);
    std::iota(byText.begin(), byText.end(), size_t{0});
    std::stable_sort(byText.begin(), byText.end(), [&](size_t a, size_t b) {
        return std::memcmp(sortTexts[a].data(), sortTexts[b].data(), kSortTextSize) < 0;
    });

    Writer file;
    file.U32(Size32(pool.size()));
    file.U32(Size32(n));
    // The four index sizes are in bytes and are computed before the entries are written, so the
    // entry constants must match what the loops below write. A verb entry, for instance, is two
    // 32-bit values, 8 bytes.
    file.U32(Size32(n * kVerbIndexEntrySize));
    file.U32(Size32(n * kFormIndexEntrySize));
    file.U32(Size32(verbStarts.size() * kTableIndexEntrySize));
    file.U32(Size32(n * kAlphaIndexEntrySize));
    for (size_t k = 0; k < n; ++k) {
        file.U32(record(k).verbId);
        file.U32(positions[k]);
    }
    for (size_t k : byForm) {
        file.U16(record(k).formNumber);
        file.U32(positions[k]);
    }
    for (size_t k : verbStarts) {
        file.U32(record(k).tableNumber);
        file.U32(positions[k]);
    }
    for (size_t k : byText) {
        file.Raw(sortTexts[k]);
        file.U32(positions[k]);
    }
    // Only the pool is scrambled; the header and indexes stay plain. It happens in place, so the
    // offsets already written still hold.
    Scramble(pool.bytes());
    file.Raw(pool.bytes());
    // bytes() returns a reference, so without the move the whole image would be copied.
    return std::move(file.bytes());
}

// russian.db, or english.db from the English rows.
std::string GroupImage(const std::vector<GroupRow>& groupRows, const std::string& aux) {
    // Rows keep source order within their group; groups stand in ascending number.
    std::map<uint32_t, std::vector<const GroupRow*>> groups;
    // The map iterates in ascending group number, and push_back keeps source order inside a group.
    // The pointers refer to groupRows, which outlives them.
    for (const GroupRow& r : groupRows) {
        groups[r.groupNumber].push_back(&r);
    }
    Writer pool;
    Writer index;
    for (const auto& [number, rows] : groups) {
        // Row keys count up from this base: the third row of group 5 gets 5 * kGroupKeyFactor + 2.
        // A group must have no more than kGroupKeyFactor rows, or its keys would run into the next
        // group's.
        const uint32_t base = number * kGroupKeyFactor;
        index.U32(base);
        // Read before the group's rows are appended, so the entry points at its first row. The
        // other rows have no index entry.
        index.U32(Size32(pool.size()));
        for (size_t n = 0; n < rows.size(); ++n) {
            const GroupRow& r = *rows[n];
            pool.U16(static_cast<uint16_t>(RowLength(r)));
            pool.U32(base + static_cast<uint32_t>(n));
            pool.U32(r.hebrewVerbId);
            pool.U16(r.rowFlag);
            pool.Text(r.russianText);
            pool.Text(r.hebrewText);
        }
    }
    Writer file;
    file.U32(Size32(pool.size()));
    // This counts groups, not rows, and so equals the number of index entries.
    file.U32(Size32(groups.size()));
    file.U32(Size32(aux.size()));
    file.U32(Size32(index.size()));
    file.Raw(aux);
    file.Raw(index.bytes());
    Scramble(pool.bytes());
    file.Raw(pool.bytes());
    return std::move(file.bytes());
}

// rusearch.db, or ensearch.db from the English words.
std::string SearchImage(const std::vector<SearchWord>& words, const std::string& aux) {
    // Words stay in source order and get no index. Each record has the same length, 8 bytes of
    // numbers plus kSearchTextSize of text.
    Writer pool;
    for (const SearchWord& w : words) {
        pool.U32(w.wordKey);
        pool.U16(w.form);
        pool.U16(w.listedRowsFlag);
        std::string text = w.text;
        // Pads short text with zeros. Text that fills the field has no terminator, so its end is
        // known only from the field width.
        text.resize(kSearchTextSize, '\0');
        pool.Raw(text);
    }
    Writer file;
    file.U32(Size32(pool.size()));
    file.U32(Size32(words.size()));
    file.U32(Size32(aux.size()));
    file.Raw(aux);
    Scramble(pool.bytes());
    file.Raw(pool.bytes());
    return std::move(file.bytes());
}

}  // namespace

bool BuildImages(const Dictionary& dictionary, DatabaseImages& images,
                 std::vector<SourceError>& errors) {
    // Validation must come first: the layout functions narrow record lengths to 16 bits and cut
    // long search text without reporting it. On refusal, images is left as it was.
    if (!Validate(dictionary, errors)) {
        return false;
    }
    images.hebrew = HebrewImage(dictionary);
    images.russian = GroupImage(dictionary.groupRows, dictionary.russianAux);
    images.rusearch = SearchImage(dictionary.searchWords, dictionary.searchAux);
    // English rows use the same GroupRow fields as the Russian ones, so their text travels in
    // russianText.
    images.english = GroupImage(dictionary.englishRows, dictionary.englishAux);
    images.ensearch = SearchImage(dictionary.englishWords, dictionary.englishSearchAux);
    return true;
}

}  // namespace quilmora::mkdb
