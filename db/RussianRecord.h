#pragma once
// A view of one russian.db row: the numbers decoded, the texts pointing into the pool.

#include <cstdint>
#include <string_view>

namespace quilmora::db {

struct RussianRecord {
    uint16_t length = 0;
    uint32_t groupKey = 0;
    uint32_t hebrewVerbId = 0;
    uint16_t rowFlag = 0;
    // Views into the reader's pool, without their terminators; valid while the reader lives.
    std::string_view russianText, hebrewText;
};

}  // namespace quilmora::db
