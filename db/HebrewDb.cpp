/*
 * Loads the header, four indexes and record pool into memory, then answers lookups from those
 * buffers. An index lookup such as FindVerb yields a byte position in the pool, and ReadVerbRecord
 * decodes the record there. Record texts and sort texts are views into the buffers, so a further
 * Load, which begins with Release, invalidates earlier ones. Until a Load succeeds the sizes are
 * zero, and the bounds tests fail on them before a buffer is touched.
 */
#include "db/HebrewDb.h"

#include <algorithm>
#include <cstring>

#include "db/IndexSearch.h"
#include "db/Layout.h"
#include "db/RecordTexts.h"

using namespace quilmora::db;

HebrewDb::HebrewDb(const std::string& path) : m_file(path) {}

HebrewDb::~HebrewDb() = default;

void HebrewDb::Release() {
    m_poolSize = m_recordCount = m_verbIndexSize = m_formIndexSize = m_tableIndexSize =
        m_alphaIndexSize = 0;
    m_pool.reset();
    m_verbIndex.reset();
    m_formIndex.reset();
    m_tableIndex.reset();
    m_alphaIndex.reset();
}

bool HebrewDb::Load() {
    Release();
    unsigned char header[kHebrewHeaderSize];
    if (!m_file.Rewind() || !m_file.ReadExact(header, sizeof header)) {
        return false;
    }
    m_poolSize = Load32(header);
    m_recordCount = Load32(header + 4);
    m_verbIndexSize = Load32(header + 8);
    m_formIndexSize = Load32(header + 12);
    m_tableIndexSize = Load32(header + 16);
    m_alphaIndexSize = Load32(header + 20);

    // Widened to 64 bits so that the products below cannot wrap: 0x20000001 records times 8 would
    // otherwise come out as 8 and agree with a one-entry verb index.
    const uint64_t n = m_recordCount;
    // Three of the indexes hold one entry per record, so 3 records need 24, 18 and 60 bytes. The
    // table index has its own entry count and need only be a whole number of entries.
    const bool sizesAgree = m_verbIndexSize == kVerbIndexEntrySize * n &&
                            m_formIndexSize == kFormIndexEntrySize * n &&
                            m_alphaIndexSize == kAlphaIndexEntrySize * n &&
                            m_tableIndexSize % kTableIndexEntrySize == 0;
    const uint64_t announced = kHebrewHeaderSize + uint64_t{m_verbIndexSize} + m_formIndexSize +
                               m_tableIndexSize + m_alphaIndexSize + m_poolSize;
    // Blocks are read in file order; the pool comes last and is unscrambled as it is read.
    const bool ok = sizesAgree && announced <= m_file.Size() &&
                    m_file.ReadBlock(m_verbIndex, m_verbIndexSize) &&
                    m_file.ReadBlock(m_formIndex, m_formIndexSize) &&
                    m_file.ReadBlock(m_tableIndex, m_tableIndexSize) &&
                    m_file.ReadBlock(m_alphaIndex, m_alphaIndexSize) &&
                    m_file.ReadPool(m_pool, m_poolSize);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

bool HebrewDb::ReadVerbRecord(uint32_t position, VerbRecord& view) const {
    size_t limit = 0;
    const unsigned char* record = RecordAt(position, limit);
    if (record == nullptr) {
        return false;
    }
    // Decoded into a local first, so a record with a missing terminator leaves the caller's view
    // as it was.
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
    // The key and a terminator must both fit: with a 3-byte first text, start is 16 + 3 + 1 = 20,
    // and a limit of 30 admits keys of up to 9 bytes. This also keeps the Whole test's read at
    // start + key.size() below the limit.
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
    // Compared again on the decoded text, which ends at its first zero: a key with a zero byte
    // inside could pass the quick test by running on into the third text.
    const bool matches =
        match == TextMatch::Prefix ? read.secondText.starts_with(key) : read.secondText == key;
    if (matches) {
        view = read;
    }
    return matches;
}

uint32_t HebrewDb::VerbEntryCount() const {
    return m_verbIndexSize / kVerbIndexEntrySize;
}

// Needs the index sorted by verb id. For ids 5, 7, 7, 9 the bisection for 7 lands on entry 2 and
// steps back to entry 1, whose position is returned.
std::optional<uint32_t> HebrewDb::FindVerb(uint32_t verbId) const {
    const unsigned char* index = m_verbIndex.get();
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
    return m_formIndexSize / kFormIndexEntrySize;
}

// The 0 given past the end is also the infinitive's form number, so a walk must stop at
// FormEntryCount() and not at a 0.
uint16_t HebrewDb::FormEntryForm(uint32_t i) const {
    return i < FormEntryCount() ? Load16(m_formIndex.get() + size_t{i} * kFormIndexEntrySize) : 0;
}

uint32_t HebrewDb::FormEntryPosition(uint32_t i) const {
    return i < FormEntryCount() ? Load32(m_formIndex.get() + size_t{i} * kFormIndexEntrySize + 2)
                                : 0;
}

uint32_t HebrewDb::TableEntryCount() const {
    return m_tableIndexSize / kTableIndexEntrySize;
}

uint32_t HebrewDb::TableEntryTable(uint32_t i) const {
    return i < TableEntryCount() ? Load32(m_tableIndex.get() + size_t{i} * kTableIndexEntrySize)
                                 : 0;
}

uint32_t HebrewDb::TableEntryPosition(uint32_t i) const {
    return i < TableEntryCount() ? Load32(m_tableIndex.get() + size_t{i} * kTableIndexEntrySize + 4)
                                 : 0;
}

std::string_view HebrewDb::AlphaEntrySortText(uint32_t i) const {
    if (i >= AlphaEntryCount()) {
        return {};
    }
    const char* text =
        reinterpret_cast<const char*>(m_alphaIndex.get()) + size_t{i} * kAlphaIndexEntrySize;
    // A sort text that fills its 16 bytes has no terminator; the search stops there so that the
    // view does not run into the position stored next.
    const void* end = std::memchr(text, 0, kSortTextSize);
    return {text, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text)
                                 : kSortTextSize};
}
