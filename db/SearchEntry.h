#pragma once
// A 48-byte rusearch.db entry, copied whole out of the pool.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quilmora::db {

constexpr size_t kSearchEntrySize = 48;

struct SearchEntry {
    uint32_t wordKey = 0;
    uint16_t form = 0;
    uint16_t listedRowsFlag = 0;
    // The text field: up to its first zero byte, or to the entry's end when it has none.
    std::string_view Text() const;
    unsigned char bytes[kSearchEntrySize] = {};
};

}  // namespace quilmora::db
