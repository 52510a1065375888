#include "db/RussianDb.h"

#include <algorithm>

#include "db/IndexSearch.h"
#include "db/Layout.h"
#include "db/RecordTexts.h"

using namespace quilmora::db;

RussianDb::RussianDb(const std::string& path) : file_(path) {}

RussianDb::~RussianDb() = default;

void RussianDb::Release() {
    poolSize = groupIndexCount = auxBlockSize = groupIndexSize = 0;
    pool_.reset();
    auxBlock_.reset();
    groupIndex_.reset();
}

bool RussianDb::Load() {
    Release();
    unsigned char header[kRussianHeaderSize];
    if (!file_.Rewind() || !file_.ReadExact(header, sizeof header)) {
        return false;
    }
    poolSize = Load32(header);
    groupIndexCount = Load32(header + 4);
    auxBlockSize = Load32(header + 8);
    groupIndexSize = Load32(header + 12);

    const bool sizesAgree = groupIndexSize == kGroupIndexEntrySize * uint64_t{groupIndexCount};
    const uint64_t announced =
        kRussianHeaderSize + uint64_t{auxBlockSize} + groupIndexSize + poolSize;
    const bool ok =
        sizesAgree && announced <= file_.Size() && file_.ReadBlock(auxBlock_, auxBlockSize) &&
        file_.ReadBlock(groupIndex_, groupIndexSize) && file_.ReadPool(pool_, poolSize);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

bool RussianDb::ReadRussianRecord(uint32_t position, RussianRecord& view) const {
    if (position >= poolSize || poolSize - position < kRussianFixedPart) {
        return false;
    }
    const unsigned char* record = pool_.get() + position;
    const uint16_t length = Load16(record);
    if (length >= kRecordLengthLimit || length < kRussianFixedPart) {
        return false;
    }
    RussianRecord read;
    read.length = length;
    read.groupKey = Load32(record + 2);
    read.hebrewVerbId = Load32(record + 6);
    read.rowFlag = Load16(record + 10);
    const size_t limit = std::min<size_t>(length, poolSize - position);
    std::string_view* texts[] = {&read.russianText, &read.hebrewText};
    if (!ReadTexts(record, kRussianFixedPart, limit, texts, 2)) {
        return false;
    }
    view = read;
    return true;
}

std::optional<uint32_t> RussianDb::FindGroup(uint32_t groupBase) const {
    const auto found = FindFirstEqual(groupIndexCount, groupBase,
                                      [this](uint32_t i) { return GroupEntryBase(i); });
    if (!found) {
        return std::nullopt;
    }
    return GroupEntryPosition(*found);
}

uint32_t RussianDb::GroupEntryBase(uint32_t i) const {
    return i < groupIndexCount ? Load32(groupIndex_.get() + size_t{i} * kGroupIndexEntrySize) : 0;
}

uint32_t RussianDb::GroupEntryPosition(uint32_t i) const {
    return i < groupIndexCount ? Load32(groupIndex_.get() + size_t{i} * kGroupIndexEntrySize + 4)
                               : 0;
}
