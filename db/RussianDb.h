#pragma once
// russian.db: the Russian translation groups and the index of their first rows.

#include <cstdint>
#include <optional>
#include <string>

#include "db/DbFile.h"
#include "db/RussianRecord.h"

class RussianDb {
  public:
    explicit RussianDb(const std::string& path);
    ~RussianDb();
    RussianDb(const RussianDb&) = delete;
    RussianDb& operator=(const RussianDb&) = delete;

    // Reads and checks the whole file; on failure the reader is left empty.
    bool Load();
    // The size and modification time of the file Load read, taken from the open file.
    const quilmora::db::FileIdentity& Identity() const { return m_file.Identity(); }

    // The header as read.
    uint32_t PoolSize() const { return m_poolSize; }
    uint32_t GroupIndexCount() const { return m_groupIndexCount; }
    uint32_t AuxBlockSize() const { return m_auxBlockSize; }
    uint32_t GroupIndexSize() const { return m_groupIndexSize; }

    bool ReadRussianRecord(uint32_t position, RussianRecord& view) const;

    // Position of the first row of the group (group number x 1000).
    std::optional<uint32_t> FindGroup(uint32_t groupBase) const;

    // Entry accessors of the group index; an index past the end yields 0.
    uint32_t GroupEntryBase(uint32_t i) const;
    uint32_t GroupEntryPosition(uint32_t i) const;

  private:
    // The header as read.
    uint32_t m_poolSize = 0;
    uint32_t m_groupIndexCount = 0;
    uint32_t m_auxBlockSize = 0;
    uint32_t m_groupIndexSize = 0;
    void Release();

    quilmora::db::Buffer m_pool;
    quilmora::db::Buffer m_auxBlock;
    quilmora::db::Buffer m_groupIndex;
    quilmora::db::DbFile m_file;
};
