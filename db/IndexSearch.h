#pragma once
// Lookup in a sorted index with equal keys side by side: bisect for any equal entry, then
// step back to the first of the equals.

#include <cstdint>
#include <optional>

namespace quilmora::db {

template <typename KeyAt>
std::optional<uint32_t> FindFirstEqual(uint32_t count, uint32_t key, KeyAt keyAt) {
    uint32_t low = 0;
    uint32_t high = count;
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        const uint32_t found = keyAt(middle);
        if (found == key) {
            while (middle > 0 && keyAt(middle - 1) == key) {
                --middle;
            }
            return middle;
        }
        if (found < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return std::nullopt;
}

}  // namespace quilmora::db
