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

// The pass itself, inlined into each variant below.
inline void XorWithKey(unsigned char* data, size_t size) {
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

#if defined(__x86_64__) && defined(__GNUC__)
#define QUILMORA_SCRAMBLE_AVX2 1
__attribute__((target("avx2"))) void XorWithKeyAvx2(unsigned char* data, size_t size) {
    XorWithKey(data, size);
}
#endif

}  // namespace

// Loading a database is one read and this pass; wider vectors, where the processor has
// them, halve the pass. Chosen at run time by hand rather than by target_clones: clang-14
// gives a cloned function no symbol that other files can link against, and the clones'
// load-time resolver crashes under ThreadSanitizer.
void ScramblePool(unsigned char* data, size_t size) {
#ifdef QUILMORA_SCRAMBLE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        XorWithKeyAvx2(data, size);
        return;
    }
#endif
    XorWithKey(data, size);
}
