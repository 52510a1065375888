#pragma once
// Sizes and offsets of the three database files, shared by the readers and the builder.

#include <cstddef>
#include <cstdint>

namespace quilmora::db {

constexpr size_t kHebrewHeaderSize = 24;
constexpr size_t kRussianHeaderSize = 16;
constexpr size_t kSearchHeaderSize = 12;

constexpr size_t kVerbIndexEntrySize = 8;
constexpr size_t kFormIndexEntrySize = 6;
constexpr size_t kTableIndexEntrySize = 8;
constexpr size_t kAlphaIndexEntrySize = 20;
constexpr size_t kSortTextSize = 16;
constexpr size_t kGroupIndexEntrySize = 8;

constexpr size_t kVerbFixedPart = 16;
constexpr size_t kRussianFixedPart = 12;
// Records are readable only while their stored length is below this.
constexpr uint32_t kRecordLengthLimit = 512;

constexpr size_t kSearchTextOffset = 8;
constexpr size_t kSearchTextSize = 40;

constexpr uint32_t kGroupKeyFactor = 1000;

inline uint16_t Load16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Load32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void Store16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline void Store32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

}  // namespace quilmora::db
