// What the layouts cannot hold, checked before anything is laid out, each refusal named
// by the source line of the entry.

#include <limits>
#include <map>
#include <set>
#include <utility>

#include "db/Layout.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::mkdb {

namespace {

using namespace quilmora::db;

constexpr uint32_t kFirstTable = 10000;
constexpr uint32_t kLastTable = 79999;
// The highest group number for which number * factor plus any remainder below the factor fits in
// 32 bits. With a factor of 1000 that is 4294966, giving at most 4294966999; the next number could
// reach 4294967999, above the limit of 4294967295. Hence the - 1.
constexpr uint32_t kLastGroupNumber = std::numeric_limits<uint32_t>::max() / kGroupKeyFactor - 1;

void Refuse(std::vector<SourceError>& errors, const SourcePlace& place, std::string message) {
    errors.push_back({place.file.empty() ? std::string("<dictionary>") : place.file, place.line,
                      std::move(message)});
}

std::string Where(const SourcePlace& place) {
    return place.file.empty() ? std::string("an earlier entry")
                              : place.file + ":" + std::to_string(place.line);
}

// A std::string can carry a zero byte inside, for instance from a \x00 escape in a source.
bool HasZero(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

void ValidateRecords(const Dictionary& d, std::vector<SourceError>& errors) {
    // The pointers lead into d.records, which does not change during the check. The first place of
    // each verb and form is kept, so a third copy is also reported against the first.
    std::map<std::pair<uint32_t, uint16_t>, const SourcePlace*> forms;
    uint64_t poolSize = 0;
    for (const VerbEntry& e : d.records) {
        // The 4 counts one ending zero byte for each of the four texts, empty ones included.
        const size_t length = kVerbFixedPart + e.pageText.size() + e.listWord.size() +
                              e.russianText.size() + e.fourthText.size() + 4;
        // Summed in 64 bits so that the total itself cannot wrap before it is compared with the
        // 32-bit limit below.
        poolSize += length;
        // An entry is not dropped at its first fault: the checks are independent, so one record
        // can give several errors.
        if (length >= kRecordLengthLimit) {
            Refuse(errors, e.place,
                   "record of verb " + std::to_string(e.verbId) + " form " +
                       std::to_string(e.formNumber) + " is " + std::to_string(length) +
                       " bytes; at most 511 are readable");
        }
        if (e.tableNumber < kFirstTable || e.tableNumber > kLastTable) {
            Refuse(errors, e.place,
                   "table number " + std::to_string(e.tableNumber) + " is outside 10000..79999");
        }
        if (HasZero(e.pageText) || HasZero(e.listWord) || HasZero(e.russianText) ||
            HasZero(e.fourthText)) {
            Refuse(errors, e.place, "a text holds a zero byte, which would end it early");
        }
        const auto [it, fresh] = forms.emplace(std::make_pair(e.verbId, e.formNumber), &e.place);
        if (!fresh) {
            Refuse(errors, e.place,
                   "form " + std::to_string(e.formNumber) + " of verb " + std::to_string(e.verbId) +
                       " given twice (first at " + Where(*it->second) + ")");
        }
    }
    if (poolSize > std::numeric_limits<uint32_t>::max()) {
        // The total belongs to no single line, so the place is empty.
        Refuse(errors, {}, "the records do not fit in a 32-bit pool");
    }
}

// Runs once for the Russian rows and once for the English ones, both against the same verb
// records. Rows are counted per call, so a group number used in both lists is not added up.
void ValidateGroups(const Dictionary& d, const std::vector<GroupRow>& rows,
                    std::vector<SourceError>& errors) {
    std::set<uint32_t> verbs;
    for (const VerbEntry& e : d.records) {
        verbs.insert(e.verbId);
    }
    std::map<uint32_t, uint32_t> rowsPerGroup;
    for (const GroupRow& r : rows) {
        // The 2 counts the ending zero bytes of the two texts.
        const size_t length = kRussianFixedPart + r.russianText.size() + r.hebrewText.size() + 2;
        if (length >= kRecordLengthLimit) {
            Refuse(errors, r.place,
                   "row of group " + std::to_string(r.groupNumber) + " is " +
                       std::to_string(length) + " bytes; at most 511 are readable");
        }
        if (r.groupNumber > kLastGroupNumber) {
            Refuse(errors, r.place,
                   "group number " + std::to_string(r.groupNumber) + " is above " +
                       std::to_string(kLastGroupNumber));
        }
        // A new group starts from 0 in the map, so the first row counts as 1; row 1000 passes, and
        // row 1001 and each later one are refused. Rows of a group need not stand together in the
        // source.
        if (++rowsPerGroup[r.groupNumber] > kGroupKeyFactor) {
            Refuse(errors, r.place,
                   "group " + std::to_string(r.groupNumber) + " has more than 1000 rows");
        }
        // Verb id 0 marks a row that stands for no verb, such as a header row.
        if (r.hebrewVerbId != 0 && verbs.count(r.hebrewVerbId) == 0) {
            Refuse(errors, r.place,
                   "row names verb " + std::to_string(r.hebrewVerbId) + ", which has no V record");
        }
        if (HasZero(r.russianText) || HasZero(r.hebrewText)) {
            Refuse(errors, r.place, "a text holds a zero byte, which would end it early");
        }
    }
}

void ValidateSearchWords(const std::vector<SearchWord>& words, std::vector<SourceError>& errors) {
    for (const SearchWord& w : words) {
        // The size must stay below the field size, which leaves a byte for the ending zero: 39
        // bytes pass and 40 are refused.
        if (w.text.size() >= kSearchTextSize) {
            Refuse(errors, w.place,
                   "search text is " + std::to_string(w.text.size()) +
                       " bytes in code page 1251; at most 39 fit");
        }
        if (HasZero(w.text)) {
            Refuse(errors, w.place, "the search text holds a zero byte, which would end it early");
        }
    }
}

}  // namespace

// All passes run even after a refusal, so one call reports the faults of the whole dictionary.
// Only errors added here decide the result.
bool Validate(const Dictionary& dictionary, std::vector<SourceError>& errors) {
    const size_t before = errors.size();
    ValidateRecords(dictionary, errors);
    ValidateGroups(dictionary, dictionary.groupRows, errors);
    ValidateSearchWords(dictionary.searchWords, errors);
    ValidateGroups(dictionary, dictionary.englishRows, errors);
    ValidateSearchWords(dictionary.englishWords, errors);
    return errors.size() == before;
}

}  // namespace quilmora::mkdb
