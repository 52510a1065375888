/*
 * Loads an array of fixed-size entries and copies single ones out by byte position. A successful
 * Load proves that the pool is exactly the entry count times the entry size, which WordKeyAt
 * relies on to read without a bounds test.
 */
#include "db/RuSearchDb.h"

#include <cstring>

#include "db/Layout.h"

namespace quilmora::db {

RuSearchDb::RuSearchDb(const std::string& path) : m_file(path) {}

RuSearchDb::~RuSearchDb() = default;

void RuSearchDb::Release() {
    m_poolSize = m_entryCount = m_auxBlockSize = 0;
    m_pool.reset();
    m_auxBlock.reset();
}

bool RuSearchDb::Load() {
    Release();
    unsigned char header[kSearchHeaderSize];
    if (!m_file.Rewind() || !m_file.ReadExact(header, sizeof header)) {
        return false;
    }
    m_poolSize = Load32(header);
    m_entryCount = Load32(header + 4);
    m_auxBlockSize = Load32(header + 8);

    const bool sizesAgree = m_poolSize == kSearchEntrySize * uint64_t{m_entryCount};
    const uint64_t announced = kSearchHeaderSize + uint64_t{m_auxBlockSize} + m_poolSize;
    const bool ok = sizesAgree && announced <= m_file.Size() &&
                    m_file.ReadBlock(m_auxBlock, m_auxBlockSize) &&
                    m_file.ReadPool(m_pool, m_poolSize);
    if (!ok) {
        Release();
        return false;
    }
    return true;
}

bool RuSearchDb::HoldsEntryAt(uint32_t position) const {
    // The first test keeps the subtraction from wrapping on an empty pool. With two entries, 96
    // bytes, the last position accepted is 48; positions between entry starts pass too.
    return m_poolSize >= kSearchEntrySize && position <= m_poolSize - kSearchEntrySize;
}

bool RuSearchDb::CopySearchEntry(uint32_t position, SearchEntry& buffer) const {
    if (!HoldsEntryAt(position)) {
        return false;
    }
    const unsigned char* entry = m_pool.get() + position;
    std::memcpy(buffer.bytes, entry, kSearchEntrySize);
    buffer.wordKey = Load32(entry);
    buffer.form = Load16(entry + 4);
    buffer.listedRowsFlag = Load16(entry + 6);
    return true;
}

}  // namespace quilmora::db
