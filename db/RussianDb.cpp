/*
 * Loads the group index and the pool of translation rows, then serves both from memory. FindGroup
 * turns a group base into the pool position of the group's first row, and ReadRussianRecord
 * decodes the row there. The row's texts point into the pool, so they do not outlast the next
 * Load.
 */
#include "db/RussianDb.h"

#include <algorithm>

#include "db/IndexSearch.h"
#include "db/Layout.h"
#include "db/RecordTexts.h"

using namespace quilmora::db;

RussianDb::RussianDb(const std::string& path) : m_file(path) {}

RussianDb::~RussianDb() = default;

void RussianDb::Release() {
    m_poolSize = m_groupIndexCount = m_auxBlockSize = m_groupIndexSize = 0;
    m_pool.reset();
    m_auxBlock.reset();
    m_groupIndex.reset();
}

bool RussianDb::Load() {
    Release();
    unsigned char header[kRussianHeaderSize];
    if (!m_file.Rewind() || !m_file.ReadExact(header, sizeof header)) {
        return false;
    }
    m_poolSize = Load32(header);
    m_groupIndexCount = Load32(header + 4);
    m_auxBlockSize = Load32(header + 8);
    m_groupIndexSize = Load32(header + 12);

    const bool sizesAgree = m_groupIndexSize == kGroupIndexEntrySize * uint64_t{m_groupIndexCount};
    const uint64_t announced =
        kRussianHeaderSize + uint64_t{m_auxBlockSize} + m_groupIndexSize + m_poolSize;
    const bool ok =
        sizesAgree && announced <= m_file.Size() && m_file.ReadBlock(m_auxBlock, m_auxBlockSize) &&
        m_file.ReadBlock(m_groupIndex, m_groupIndexSize) && m_file.ReadPool(m_pool, m_poolSize);
    // A block may have failed after others were read, and the header fields are already set, so
    // everything is cleared again.
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

bool RussianDb::ReadRussianRecord(uint32_t position, RussianRecord& view) const {
    if (position >= m_poolSize || m_poolSize - position < kRussianFixedPart) {
        return false;
    }
    const unsigned char* record = m_pool.get() + position;
    const uint16_t length = Load16(record);
    if (length >= kRecordLengthLimit || length < kRussianFixedPart) {
        return false;
    }
    RussianRecord read;
    read.length = length;
    read.groupKey = Load32(record + 2);
    read.hebrewVerbId = Load32(record + 6);
    read.rowFlag = Load16(record + 10);
    // A stored length that runs past the pool is cut, not refused: at position 80 of a 100-byte
    // pool, a length of 40 gives a limit of 20, leaving 8 bytes for both texts and their
    // terminators.
    const size_t limit = std::min<size_t>(length, m_poolSize - position);
    std::string_view* texts[] = {&read.russianText, &read.hebrewText};
    if (!ReadTexts(record, kRussianFixedPart, limit, texts, 2)) {
        return false;
    }
    view = read;
    return true;
}

std::optional<uint32_t> RussianDb::FindGroup(uint32_t groupBase) const {
    // The bisection needs the bases in ascending order; an empty index finds nothing without
    // reading an entry.
    const auto found = FindFirstEqual(m_groupIndexCount, groupBase,
                                      [this](uint32_t i) { return GroupEntryBase(i); });
    if (!found) {
        return std::nullopt;
    }
    return GroupEntryPosition(*found);
}

uint32_t RussianDb::GroupEntryBase(uint32_t i) const {
    return i < m_groupIndexCount ? Load32(m_groupIndex.get() + size_t{i} * kGroupIndexEntrySize)
                                 : 0;
}

// Position 0 is also a valid place in the pool, so the result means something only for an index
// below the count.
uint32_t RussianDb::GroupEntryPosition(uint32_t i) const {
    return i < m_groupIndexCount ? Load32(m_groupIndex.get() + size_t{i} * kGroupIndexEntrySize + 4)
                                 : 0;
}
