#pragma once
// A view of one hebrew.db record: the numbers decoded, the texts pointing into the pool.

#include <cstdint>
#include <string_view>

struct VerbRecord {
    uint16_t length = 0;
    uint32_t reserved = 0;
    uint32_t verbId = 0;
    uint16_t formNumber = 0;
    uint32_t tableNumber = 0;
    // Views into the reader's pool, without their terminators; valid while the reader lives.
    std::string_view firstText, secondText, thirdText, fourthText;
};

// The fixed part of a record alone: what the walks over every record test first.
struct VerbNumbers {
    uint16_t length = 0;
    uint32_t verbId = 0;
    uint16_t formNumber = 0;
    uint32_t tableNumber = 0;
};
