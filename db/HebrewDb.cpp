#include "db/HebrewDb.h"

#include <algorithm>
#include <cstring>

#include "db/IndexSearch.h"
#include "db/Layout.h"
#include "db/RecordTexts.h"

using namespace quilmora::db;

HebrewDb::HebrewDb(const std::string& path) : file_(path) {}

HebrewDb::~HebrewDb() = default;

void HebrewDb::Release() {
    poolSize = recordCount = verbIndexSize = formIndexSize = tableIndexSize = alphaIndexSize = 0;
    pool_.reset();
    verbIndex_.reset();
    formIndex_.reset();
    tableIndex_.reset();
    alphaIndex_.reset();
}

bool HebrewDb::Load() {
    Release();
    unsigned char header[kHebrewHeaderSize];
    if (!file_.Rewind() || !file_.ReadExact(header, sizeof header)) {
        return false;
    }
    poolSize = Load32(header);
    recordCount = Load32(header + 4);
    verbIndexSize = Load32(header + 8);
    formIndexSize = Load32(header + 12);
    tableIndexSize = Load32(header + 16);
    alphaIndexSize = Load32(header + 20);

    const uint64_t n = recordCount;
    const bool sizesAgree =
        verbIndexSize == kVerbIndexEntrySize * n && formIndexSize == kFormIndexEntrySize * n &&
        alphaIndexSize == kAlphaIndexEntrySize * n && tableIndexSize % kTableIndexEntrySize == 0;
    const uint64_t announced = kHebrewHeaderSize + uint64_t{verbIndexSize} + formIndexSize +
                               tableIndexSize + alphaIndexSize + poolSize;
    // Blocks are read in file order; the pool comes last and is unscrambled as it is read.
    const bool ok = sizesAgree && announced <= file_.Size() &&
                    file_.ReadBlock(verbIndex_, verbIndexSize) &&
                    file_.ReadBlock(formIndex_, formIndexSize) &&
                    file_.ReadBlock(tableIndex_, tableIndexSize) &&
                    file_.ReadBlock(alphaIndex_, alphaIndexSize) && file_.ReadPool(pool_, poolSize);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

inline const unsigned char* HebrewDb::RecordAt(uint32_t position, size_t& limit) const {
    if (position >= poolSize || poolSize - position < kVerbFixedPart) {
        return nullptr;
    }
    const unsigned char* record = pool_.get() + position;
    const uint16_t length = Load16(record);
    // A length below the fixed part would also make a walk stand still.
    if (length >= kRecordLengthLimit || length < kVerbFixedPart) {
        return nullptr;
    }
    limit = std::min<size_t>(length, poolSize - position);
    return record;
}

bool HebrewDb::ReadVerbRecord(uint32_t position, VerbRecord& view) const {
    size_t limit = 0;
    const unsigned char* record = RecordAt(position, limit);
    if (record == nullptr) {
        return false;
    }
    VerbRecord read;
    read.length = Load16(record);
    read.reserved = Load32(record + 2);
    read.verbId = Load32(record + 6);
    read.formNumber = Load16(record + 10);
    read.tableNumber = Load32(record + 12);
    std::string_view* texts[] = {&read.firstText, &read.secondText, &read.thirdText,
                                 &read.fourthText};
    if (!ReadTexts(record, kVerbFixedPart, limit, texts, 4)) {
        return false;
    }
    view = read;
    return true;
}

bool HebrewDb::ReadVerbRecordMatching(uint32_t position, std::string_view key, TextMatch match,
                                      VerbRecord& view) const {
    size_t limit = 0;
    const unsigned char* record = RecordAt(position, limit);
    if (record == nullptr) {
        return false;
    }
    // A quick test that never turns down a match: where the second text would start, the
    // key's bytes must follow (and, for a whole match, a terminator), all before the limit.
    const void* firstEnd = std::memchr(record + kVerbFixedPart, 0, limit - kVerbFixedPart);
    if (firstEnd == nullptr) {
        return false;
    }
    const auto start =
        static_cast<size_t>(static_cast<const unsigned char*>(firstEnd) - record) + 1;
    if (key.size() >= limit - start ||
        (!key.empty() && (record[start] != static_cast<unsigned char>(key[0]) ||
                          std::memcmp(record + start, key.data(), key.size()) != 0)) ||
        (match == TextMatch::Whole && record[start + key.size()] != 0)) {
        return false;
    }
    VerbRecord read;
    if (!ReadVerbRecord(position, read)) {
        return false;
    }
    const bool matches =
        match == TextMatch::Prefix ? read.secondText.starts_with(key) : read.secondText == key;
    if (matches) {
        view = read;
    }
    return matches;
}

void HebrewDb::PrefetchRecord(uint32_t position) const {
    if (position < poolSize) {
        __builtin_prefetch(pool_.get() + position);
    }
}

uint32_t HebrewDb::VerbEntryCount() const {
    return verbIndexSize / kVerbIndexEntrySize;
}

std::optional<uint32_t> HebrewDb::FindVerb(uint32_t verbId) const {
    const unsigned char* index = verbIndex_.get();
    const auto found = FindFirstEqual(VerbEntryCount(), verbId, [index](uint32_t i) {
        return Load32(index + size_t{i} * kVerbIndexEntrySize);
    });
    if (!found) {
        return std::nullopt;
    }
    return Load32(index + size_t{*found} * kVerbIndexEntrySize + 4);
}

std::optional<HebrewDb::FormEntryHit> HebrewDb::FindFormEntry(uint16_t formNumber) const {
    const auto found = FindFirstEqual(FormEntryCount(), formNumber,
                                      [this](uint32_t i) { return uint32_t{FormEntryForm(i)}; });
    if (!found) {
        return std::nullopt;
    }
    return FormEntryHit{*found, FormEntryPosition(*found)};
}

uint32_t HebrewDb::FormEntryCount() const {
    return formIndexSize / kFormIndexEntrySize;
}

uint16_t HebrewDb::FormEntryForm(uint32_t i) const {
    return i < FormEntryCount() ? Load16(formIndex_.get() + size_t{i} * kFormIndexEntrySize) : 0;
}

uint32_t HebrewDb::FormEntryPosition(uint32_t i) const {
    return i < FormEntryCount() ? Load32(formIndex_.get() + size_t{i} * kFormIndexEntrySize + 2)
                                : 0;
}

uint32_t HebrewDb::TableEntryCount() const {
    return tableIndexSize / kTableIndexEntrySize;
}

uint32_t HebrewDb::TableEntryTable(uint32_t i) const {
    return i < TableEntryCount() ? Load32(tableIndex_.get() + size_t{i} * kTableIndexEntrySize) : 0;
}

uint32_t HebrewDb::TableEntryPosition(uint32_t i) const {
    return i < TableEntryCount() ? Load32(tableIndex_.get() + size_t{i} * kTableIndexEntrySize + 4)
                                 : 0;
}

uint32_t HebrewDb::AlphaEntryCount() const {
    return alphaIndexSize / kAlphaIndexEntrySize;
}

uint32_t HebrewDb::AlphaEntryPosition(uint32_t i) const {
    return i < AlphaEntryCount()
               ? Load32(alphaIndex_.get() + size_t{i} * kAlphaIndexEntrySize + kSortTextSize)
               : 0;
}

std::string_view HebrewDb::AlphaEntrySortText(uint32_t i) const {
    if (i >= AlphaEntryCount()) {
        return {};
    }
    const char* text =
        reinterpret_cast<const char*>(alphaIndex_.get()) + size_t{i} * kAlphaIndexEntrySize;
    const void* end = std::memchr(text, 0, kSortTextSize);
    return {text, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text)
                                 : kSortTextSize};
}
