#pragma once
// The walks over consecutive records: all records of one verb, all rows of one Russian
// group. Each stops at the first record that cannot be read or that belongs elsewhere.

#include <cstdint>
#include <optional>

#include "db/HebrewDb.h"
#include "db/RussianDb.h"

namespace quilmora::db {

class VerbWalk {
  public:
    VerbWalk(const HebrewDb& db, uint32_t verbId);
    // Reads the next record of the verb; its position, or nothing at the walk's end.
    std::optional<uint32_t> Next(VerbRecord& view);

  private:
    const HebrewDb& m_db;
    uint32_t m_verbId;
    std::optional<uint32_t> m_position;
};

class GroupWalk {
  public:
    GroupWalk(const RussianDb& db, uint32_t groupBase);
    std::optional<uint32_t> Next(RussianRecord& view);

  private:
    const RussianDb& m_db;
    uint32_t m_groupBase;
    std::optional<uint32_t> m_position;
};

}  // namespace quilmora::db
