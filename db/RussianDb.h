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

    // The header as read.
    uint32_t poolSize = 0;
    uint32_t groupIndexCount = 0;
    uint32_t auxBlockSize = 0;
    uint32_t groupIndexSize = 0;

    bool ReadRussianRecord(uint32_t position, RussianRecord& view) const;

    // Position of the first row of the group (group number x 1000).
    std::optional<uint32_t> FindGroup(uint32_t groupBase) const;

    // Entry accessors of the group index; an index past the end yields 0.
    uint32_t GroupEntryBase(uint32_t i) const;
    uint32_t GroupEntryPosition(uint32_t i) const;

  private:
    void Release();

    quilmora::db::Buffer pool_;
    quilmora::db::Buffer auxBlock_;
    quilmora::db::Buffer groupIndex_;
    quilmora::db::DbFile file_;
};
