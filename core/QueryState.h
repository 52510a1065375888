// The current filter and list choice of the main dialog.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace quilmora::core {

constexpr uint16_t QUERY_ALL_FORMS = 0;
constexpr uint16_t QUERY_ROOTS = 1;
constexpr uint16_t QUERY_PRESENT = 2;
constexpr uint16_t QUERY_PAST = 3;
constexpr uint16_t QUERY_INFINITIVES = 4;
constexpr uint16_t QUERY_BINYAN_TABLES = 5;
constexpr uint16_t QUERY_ALL_TABLES = 6;
constexpr uint16_t QUERY_BINYAN_VERBS = 7;
constexpr uint16_t QUERY_TABLE_VERBS = 8;
constexpr uint16_t QUERY_RUSSIAN_WORDS = 9;
constexpr uint16_t QUERY_RUSSIAN_INFINITIVES = 10;
constexpr uint16_t QUERY_ENGLISH_WORDS = 11;  // all English search entries

// filterForm's marker for "every form below 98".
constexpr uint16_t FILTER_ALL_FORMS = 11;

struct QueryState {
    // Read by the search worker while it runs, so they are atomics; everything else is
    // touched on the user-interface thread only.
    std::atomic<uint8_t> currentBinyan{0};
    std::atomic<uint32_t> currentTable{0};
    uint16_t filterKind = QUERY_ALL_FORMS;
    std::atomic<uint16_t> filterForm{FILTER_ALL_FORMS};
    uint16_t listKind = QUERY_ALL_FORMS;
    // Captions are byte texts: code page 1251 when set in the Russian interface, ASCII else.
    std::string filterCaption = "ALL FORMS";
    std::string listCaption = "ALPHABETICAL";
};

}  // namespace quilmora::core
