#pragma once
// rusearch.db: the Russian words of the Russian lists, an array of 48-byte entries.

#include <cstdint>
#include <string>

#include "db/DbFile.h"
#include "db/Layout.h"
#include "db/SearchEntry.h"

namespace quilmora::db {

class RuSearchDb {
  public:
    explicit RuSearchDb(const std::string& path);
    ~RuSearchDb();
    RuSearchDb(const RuSearchDb&) = delete;
    RuSearchDb& operator=(const RuSearchDb&) = delete;

    // Reads and checks the whole file; on failure the reader is left empty.
    bool Load();
    // The size and modification time of the file Load read, taken from the open file.
    const FileIdentity& Identity() const { return m_file.Identity(); }

    // The header as read.
    uint32_t PoolSize() const { return m_poolSize; }
    uint32_t EntryCount() const { return m_entryCount; }
    uint32_t AuxBlockSize() const { return m_auxBlockSize; }

    // Copies the 48 bytes at the position; fails when they do not lie wholly in the pool.
    bool CopySearchEntry(uint32_t position, SearchEntry& buffer) const;
    // The word key of entry `index` < EntryCount(), read in place: Load made sure that every
    // entry lies in the pool, so a walk over all of them needs no test per entry, and the
    // Russian walks test only the key, not a copy of all 48 bytes.
    uint32_t WordKeyAt(uint32_t index) const {
        return Load32(m_pool.get() + kSearchEntrySize * index);
    }

  private:
    // The header as read.
    uint32_t m_poolSize = 0;
    uint32_t m_entryCount = 0;
    uint32_t m_auxBlockSize = 0;
    void Release();
    // Whether all 48 bytes of an entry at the position lie in the pool.
    bool HoldsEntryAt(uint32_t position) const;

    Buffer m_pool;
    Buffer m_auxBlock;
    DbFile m_file;
};

}  // namespace quilmora::db
