#include "db/RuSearchDb.h"

#include <cstring>

#include "db/Layout.h"

using namespace quilmora::db;

RuSearchDb::RuSearchDb(const std::string& path) : file_(path) {}

RuSearchDb::~RuSearchDb() = default;

void RuSearchDb::Release() {
    poolSize = entryCount = auxBlockSize = 0;
    pool_.reset();
    auxBlock_.reset();
}

bool RuSearchDb::Load() {
    Release();
    unsigned char header[kSearchHeaderSize];
    if (!file_.Rewind() || !file_.ReadExact(header, sizeof header)) {
        return false;
    }
    poolSize = Load32(header);
    entryCount = Load32(header + 4);
    auxBlockSize = Load32(header + 8);

    const bool sizesAgree = poolSize == kSearchEntrySize * uint64_t{entryCount};
    const uint64_t announced = kSearchHeaderSize + uint64_t{auxBlockSize} + poolSize;
    const bool ok = sizesAgree && announced <= file_.Size() &&
                    file_.ReadBlock(auxBlock_, auxBlockSize) && file_.ReadPool(pool_, poolSize);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

bool RuSearchDb::HoldsEntryAt(uint32_t position) const {
    return poolSize >= kSearchEntrySize && position <= poolSize - kSearchEntrySize;
}

bool RuSearchDb::CopySearchEntry(uint32_t position, SearchEntry& buffer) const {
    if (!HoldsEntryAt(position)) {
        return false;
    }
    const unsigned char* entry = pool_.get() + position;
    std::memcpy(buffer.bytes, entry, kSearchEntrySize);
    buffer.wordKey = Load32(entry);
    buffer.form = Load16(entry + 4);
    buffer.listedRowsFlag = Load16(entry + 6);
    return true;
}

bool RuSearchDb::ReadSearchWordKey(uint32_t position, uint32_t& wordKey) const {
    if (!HoldsEntryAt(position)) {
        return false;
    }
    wordKey = Load32(pool_.get() + position);
    return true;
}
