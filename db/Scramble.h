#pragma once
// The pools of all three database files are stored XORed with a key byte that depends only
// on the byte's offset: the low 8 bits of (offset + 1) * kScrambleK. The same call scrambles
// and unscrambles.

#include <cstddef>
#include <cstdint>

namespace quilmora::db {

constexpr uint8_t kScrambleK = 0x5B;

void ScramblePool(unsigned char* data, size_t size);

}  // namespace quilmora::db
