#include "db/Scramble.h"

#include <array>

namespace {

// The key byte repeats every 256 offsets, so one table of a period lets the compiler
// vectorise the XOR instead of multiplying per byte.
constexpr std::array<unsigned char, 256> MakeKeyPeriod() {
    std::array<unsigned char, 256> key{};
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<unsigned char>(((i + 1) * kScrambleK) & 0xFF);
    }
    return key;
}

constexpr std::array<unsigned char, 256> kKeyPeriod = MakeKeyPeriod();

}  // namespace

// Loading a database is one read and this pass; wider vectors, where the processor has
// them, halve the pass. Not under ThreadSanitizer: the clones' resolver runs while the
// program is being loaded, before the sanitizer's runtime, and its instrumentation crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void ScramblePool(unsigned char* data, size_t size) {
    size_t i = 0;
    for (; i + kKeyPeriod.size() <= size; i += kKeyPeriod.size()) {
        unsigned char* block = data + i;
        for (size_t j = 0; j < kKeyPeriod.size(); ++j) {
            block[j] ^= kKeyPeriod[j];
        }
    }
    for (size_t j = 0; i < size; ++i, ++j) {
        data[i] ^= kKeyPeriod[j];
    }
}
