#pragma once
// Reads the zero-terminated texts of a record; every text must end before limit.

#include <bit>
#include <cstddef>
#include <cstdint>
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

// The zero bytes of a word read little-endian from memory, as the high bit of each byte;
// exact (no borrow runs from one byte into the next).
inline uint64_t ZeroBytes(uint64_t word) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// Whether base[offset..limit) holds at least `count` zero bytes, that is whether `count`
// texts read there with ReadTexts; `first` gets the offset of the first zero. Eight bytes
// at a time, since the walks over every record ask it of thousands of short texts; bytes
// up to `readable` (at least `limit`) may be loaded, but none at or past `limit` counts.
inline bool HasTerminators(const unsigned char* base, size_t offset, size_t limit, size_t readable,
                           int count, size_t& first) {
    static_assert(std::endian::native == std::endian::little);
    int found = 0;
    for (; offset < limit; offset += 8) {
        uint64_t word = 0;
        if (readable - offset >= 8) {
            std::memcpy(&word, base + offset, 8);
        } else {
            std::memcpy(&word, base + offset, readable - offset);
        }
        uint64_t zeros = ZeroBytes(word);
        if (limit - offset < 8) {
            zeros &= (uint64_t{1} << (8 * (limit - offset))) - 1;
        }
        if (zeros == 0) {
            continue;
        }
        if (found == 0) {
            first = offset + static_cast<size_t>(std::countr_zero(zeros) / 8);
        }
        // One high bit per zero byte: the multiply adds them up into the top byte (a
        // popcount without the instruction, which the baseline processor lacks).
        found += static_cast<int>(((zeros >> 7) * 0x0101010101010101ULL) >> 56);
        if (found >= count) {
            return true;
        }
    }
    return false;
}

}  // namespace quilmora::db
