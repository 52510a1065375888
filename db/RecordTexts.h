#pragma once
// Reads the zero-terminated texts of a record; every text must end before limit.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quilmora::db {

// Fills texts[0..count) from base[offset..limit); false when a terminator is missing.
inline bool ReadTexts(const unsigned char* base, size_t offset, size_t limit,
                      std::string_view* const* texts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (offset >= limit) {
            return false;
        }
        const void* end = std::memchr(base + offset, 0, limit - offset);
        if (end == nullptr) {
            return false;
        }
        const size_t size =
            static_cast<size_t>(static_cast<const unsigned char*>(end) - base) - offset;
        *texts[i] = std::string_view(reinterpret_cast<const char*>(base + offset), size);
        offset += size + 1;
    }
    return true;
}

}  // namespace quilmora::db
