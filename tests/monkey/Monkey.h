// The monkey: the whole program on the headless backend, given a seeded random sequence of
// events (menu commands, keys, wheel, scroll bar, clicks, typing, layout switches, page
// links, the table picker, time, closing with a running search), with its invariants
// checked after every event. When the program ends, a fresh one is started and the
// sequence goes on. The same seed gives the same events, so a failure replays.
#pragma once

#include <cstdint>
#include <string>

#include "tests/monkey/MonkeyDatabases.h"

namespace quilmora::monkey {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    std::uint64_t events = 1000;
    std::string dbName = "demo";  // for the replay line of a failure
    bool trace = false;           // print every event to stderr
};

struct MonkeyResult {
    bool ok = true;
    std::uint64_t events = 0;         // events given
    std::uint64_t programs = 0;       // program runs started
    std::uint32_t maxEntryCount = 0;  // the largest result the list held
    std::string failure;              // the failing event, what failed, and how to replay it
};

MonkeyResult RunMonkey(const MonkeyFolder& folder, const MonkeyOptions& options);

}  // namespace quilmora::monkey
