// hebrew.db from arbitrary bytes: it loads or it does not, and whatever loads can be read,
// looked up, walked and listed by every Hebrew query without leaving its buffers.
#include <cstdint>

#include "db/Walk.h"
#include "query/QueryWalks.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quilmora::fuzz;

namespace {

// A refused read is a valid outcome for any position; the limits are checked only for records that
// read successfully.
void CheckRecord(const HebrewDb& db, uint32_t position) {
    VerbRecord r;
    if (!db.ReadVerbRecord(position, r)) {
        return;
    }
    QUILMORA_FUZZ_CHECK(r.length >= 16 && r.length < 512);
    // The 4 counts one terminator per text: "ab", "c" and two empty texts need 16 + 3 + 4 = 23
    // bytes.
    QUILMORA_FUZZ_CHECK(16 + r.firstText.size() + r.secondText.size() + r.thirdText.size() +
                            r.fourthText.size() + 4 <=
                        r.length);
    // Widened to 64 bits, since 0xFFFFFFFF + 16 would wrap to 15 and pass.
    QUILMORA_FUZZ_CHECK(uint64_t{position} + 16 <= db.PoolSize());
}

void CheckVerbWalk(const HebrewDb& db, uint32_t verbId) {
    quilmora::db::VerbWalk walk(db, verbId);
    VerbRecord r;
    uint64_t steps = 0;
    while (walk.Next(r)) {
        QUILMORA_FUZZ_CHECK(r.verbId == verbId);
        // Every step moves on by a whole fixed part at least, so a walk always ends.
        QUILMORA_FUZZ_CHECK(++steps <= db.PoolSize() / 16);
    }
}

// A lookup must give the first entry of a run of equal forms: with 3, 7, 7 the hit for 7 is index
// 1, because index 2 has another 7 before it. Index 0 is tested first so that index - 1 cannot
// wrap.
void CheckFormLookup(const HebrewDb& db, uint16_t form) {
    const auto hit = db.FindFormEntry(form);
    if (!hit) {
        return;
    }
    QUILMORA_FUZZ_CHECK(hit->index < db.FormEntryCount());
    QUILMORA_FUZZ_CHECK(db.FormEntryForm(hit->index) == form);
    QUILMORA_FUZZ_CHECK(hit->index == 0 || db.FormEntryForm(hit->index - 1) != form);
    QUILMORA_FUZZ_CHECK(hit->position == db.FormEntryPosition(hit->index));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The path is kept across inputs, and each input overwrites the same file before a new reader
    // opens it.
    static const std::string path = ScratchFolder() + "hebrew.db";
    static TableList list;
    QUILMORA_FUZZ_CHECK(WriteBytes(path, data, size));
    TestDialog dlg(list);
    dlg.m_pHebrewDb = std::make_unique<HebrewDb>(path);
    HebrewDb& db = *dlg.m_pHebrewDb;
    if (!db.Load()) {
        // A failed load leaves an empty reader.
        VerbRecord r;
        QUILMORA_FUZZ_CHECK(!db.ReadVerbRecord(0, r) && !db.FindVerb(0) && db.PoolSize() == 0);
        return 0;
    }
    const uint64_t n = db.RecordCount();
    // The three per-record indexes take 8 + 6 + 20 = 34 bytes a record, which is the 34 * n below.
    // The table index has its own size, a multiple of 8. With two records the file must hold at
    // least 24 + 68 = 92 bytes, plus table index and pool. The 64-bit n keeps these products from
    // wrapping.
    QUILMORA_FUZZ_CHECK(db.VerbIndexSize() == 8 * n && db.FormIndexSize() == 6 * n &&
                        db.AlphaIndexSize() == 20 * n && db.TableIndexSize() % 8 == 0);
    QUILMORA_FUZZ_CHECK(24 + 34 * n + db.TableIndexSize() + db.PoolSize() <= size);

    for (uint32_t i = 0; i < db.FormEntryCount(); ++i) {
        CheckRecord(db, db.FormEntryPosition(i));
        CheckFormLookup(db, db.FormEntryForm(i));
        VerbRecord r;
        // Only a readable record supplies a verbId to look up. The position FindVerb returns comes
        // from the file too, so it goes through CheckRecord and need not be readable.
        if (db.ReadVerbRecord(db.FormEntryPosition(i), r)) {
            if (const auto first = db.FindVerb(r.verbId)) {
                CheckRecord(db, *first);
            }
            CheckVerbWalk(db, r.verbId);
        }
    }
    for (uint32_t i = 0; i < db.TableEntryCount(); ++i) {
        CheckRecord(db, db.TableEntryPosition(i));
    }
    for (uint32_t i = 0; i < db.AlphaEntryCount(); ++i) {
        CheckRecord(db, db.AlphaEntryPosition(i));
        QUILMORA_FUZZ_CHECK(db.AlphaEntrySortText(i).size() <= 16);
    }
    // Past the ends: the accessors answer with nothing.
    QUILMORA_FUZZ_CHECK(db.FormEntryPosition(db.FormEntryCount()) == 0);
    QUILMORA_FUZZ_CHECK(db.AlphaEntrySortText(db.AlphaEntryCount()).empty());
    // For pools under 15 bytes the subtraction wraps, so a size of 10 gives 0xFFFFFFFB, which must
    // be refused like any other position past the end.
    for (uint32_t position : {db.PoolSize(), db.PoolSize() - 1, db.PoolSize() - 15, 0xFFFFFFFFu}) {
        CheckRecord(db, position);
    }

    // Every Hebrew list, keyed on the first table of the file.
    dlg.m_query.currentTable = db.TableEntryTable(0);
    // The remainder keeps the value within 0 to 7 whatever the file holds: table 20512 gives 2,
    // and 93001 gives 9 % 8 = 1.
    dlg.m_query.currentBinyan = static_cast<uint8_t>(db.TableEntryTable(0) / 10000 % 8);
    for (uint16_t filterForm : {uint16_t{FILTER_ALL_FORMS}, uint16_t{99}, uint16_t{21}}) {
        dlg.m_query.filterForm = filterForm;
        // Steps through the kinds by number, so a new kind is covered only if its value lies
        // between these two.
        for (uint32_t kind = QUERY_ALL_FORMS; kind <= QUERY_RUSSIAN_INFINITIVES; ++kind) {
            const uint32_t count = BuildQueryList(dlg, dlg, SnapshotQuery(kind, dlg.m_query));
            QUILMORA_FUZZ_CHECK(count <= kItemTableSize && !list.overflowed);
        }
    }
    return 0;
}
