// russian.db from arbitrary bytes: whatever loads can be read, looked up and walked group by
// group without leaving its buffers.
#include <cstdint>

#include "db/Walk.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quilmora::fuzz;

namespace {

// A position that cannot be read is a fair answer for arbitrary bytes, so it ends the check
// quietly; only a record that was handed out has to keep its bounds.
void CheckRow(const RussianDb& db, uint32_t position) {
    RussianRecord r;
    if (!db.ReadRussianRecord(position, r)) {
        return;
    }
    QUILMORA_FUZZ_CHECK(r.length >= 12 && r.length < 512);
    // Both texts and two further bytes fit behind the first 12 bytes: a record of length 20 has
    // room for at most 6 bytes of text.
    QUILMORA_FUZZ_CHECK(12 + r.russianText.size() + r.hebrewText.size() + 2 <= r.length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchFolder() + "russian.db";
    QUILMORA_FUZZ_CHECK(WriteBytes(path, data, size));
    RussianDb db(path);
    if (!db.Load()) {
        RussianRecord r;
        QUILMORA_FUZZ_CHECK(!db.ReadRussianRecord(0, r) && !db.FindGroup(0) && db.PoolSize() == 0);
        return 0;
    }
    QUILMORA_FUZZ_CHECK(db.GroupIndexSize() == 8 * uint64_t{db.GroupIndexCount()});
    // Summed in 64 bits, so sizes near the 32-bit limit cannot wrap round and pass.
    QUILMORA_FUZZ_CHECK(16 + uint64_t{db.AuxBlockSize()} + db.GroupIndexSize() + db.PoolSize() <=
                        size);
    for (uint32_t i = 0; i < db.GroupIndexCount(); ++i) {
        CheckRow(db, db.GroupEntryPosition(i));
        const uint32_t base = db.GroupEntryBase(i);
        if (const auto first = db.FindGroup(base)) {
            CheckRow(db, *first);
        }
        quilmora::db::GroupWalk walk(db, base);
        RussianRecord r;
        uint64_t steps = 0;
        while (walk.Next(r)) {
            QUILMORA_FUZZ_CHECK(r.groupKey - r.groupKey % 1000 == base);
            // A record takes at least 12 bytes, so a pool of 120 bytes allows 10 steps; a walk
            // going in circles would pass that number and stop here.
            QUILMORA_FUZZ_CHECK(++steps <= db.PoolSize() / 12);
        }
    }
    QUILMORA_FUZZ_CHECK(db.GroupEntryPosition(db.GroupIndexCount()) == 0);
    for (uint32_t position : {db.PoolSize(), db.PoolSize() - 1, db.PoolSize() - 11, 0xFFFFFFFFu}) {
        CheckRow(db, position);
    }
    return 0;
}
