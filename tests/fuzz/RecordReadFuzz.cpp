// Record reads, entry copies, lookups and walks at arbitrary positions and keys of the demo
// database: positions may come from anywhere (an old cache file, a corrupt list), and no
// read may leave the pool or stand still.
#include <cstdint>

#include "db/Walk.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quilmora::fuzz;

namespace {

struct Demo {
    Demo() : dlg(list) { QUILMORA_FUZZ_CHECK(LoadDatabases(dlg, DemoFolder())); }
    TableList list;
    TestDialog dlg;
};

// Follows records from `position` by their lengths while they read, as a walk does.
template <typename Record, typename Read>
void WalkFrom(uint32_t position, uint32_t poolSize, size_t fixedPart, Read read) {
    Record r;
    uint64_t steps = 0;
    while (read(position, r)) {
        QUILMORA_FUZZ_CHECK(r.length >= fixedPart && r.length < 512);
        QUILMORA_FUZZ_CHECK(uint64_t{position} + fixedPart <= poolSize);
        QUILMORA_FUZZ_CHECK(++steps <= poolSize / fixedPart);
        const uint64_t next = uint64_t{position} + r.length;
        if (next > UINT32_MAX) {
            break;
        }
        position = static_cast<uint32_t>(next);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Demo demo;
    const HebrewDb& hebrew = *demo.dlg.m_pHebrewDb;
    const RussianDb& russian = *demo.dlg.m_pRussianDb;
    const RuSearchDb& search = *demo.dlg.m_pRuSearchDb;
    InputStream in(data, size);
    while (!in.AtEnd()) {
        const uint8_t op = in.U8();
        // Small values land inside the pools; the high bit asks for a full 32-bit value.
        const uint32_t value = (op & 0x80) != 0 ? in.U32() : in.U16();
        switch (op % 8) {
            case 0:
                WalkFrom<VerbRecord>(value, hebrew.PoolSize(), 16, [&](uint32_t p, VerbRecord& r) {
                    return hebrew.ReadVerbRecord(p, r);
                });
                break;
            case 1:
                WalkFrom<RussianRecord>(
                    value, russian.PoolSize(), 12,
                    [&](uint32_t p, RussianRecord& r) { return russian.ReadRussianRecord(p, r); });
                break;
            case 2: {
                SearchEntry e;
                const bool copied = search.CopySearchEntry(value, e);
                QUILMORA_FUZZ_CHECK(copied == (uint64_t{value} + 48 <= search.PoolSize()));
                QUILMORA_FUZZ_CHECK(!copied || e.Text().size() <= 40);
                break;
            }
            case 3: {
                quilmora::db::VerbWalk walk(hebrew, value);
                VerbRecord r;
                uint64_t steps = 0;
                while (walk.Next(r)) {
                    QUILMORA_FUZZ_CHECK(r.verbId == value && ++steps <= hebrew.PoolSize() / 16);
                }
                break;
            }
            case 4: {
                quilmora::db::GroupWalk walk(russian, value);
                RussianRecord r;
                uint64_t steps = 0;
                while (walk.Next(r)) {
                    QUILMORA_FUZZ_CHECK(r.groupKey - r.groupKey % 1000 == value &&
                                        ++steps <= russian.PoolSize() / 12);
                }
                break;
            }
            case 5: {
                const auto hit = hebrew.FindFormEntry(static_cast<uint16_t>(value));
                QUILMORA_FUZZ_CHECK(!hit || hebrew.FormEntryForm(hit->index) == uint16_t(value));
                break;
            }
            case 6: {
                // The index accessors at and past their ends.
                VerbRecord r;
                hebrew.ReadVerbRecord(hebrew.TableEntryPosition(value), r);
                hebrew.ReadVerbRecord(hebrew.AlphaEntryPosition(value), r);
                QUILMORA_FUZZ_CHECK(hebrew.AlphaEntrySortText(value).size() <= 16);
                RussianRecord g;
                russian.ReadRussianRecord(russian.GroupEntryPosition(value), g);
                break;
            }
            default: {
                // A position near the end of a pool, where fixed parts and texts get cut.
                const uint32_t back = value % 600;
                VerbRecord r;
                hebrew.ReadVerbRecord(hebrew.PoolSize() - std::min(back, hebrew.PoolSize()), r);
                RussianRecord g;
                russian.ReadRussianRecord(russian.PoolSize() - std::min(back, russian.PoolSize()),
                                          g);
                SearchEntry e;
                search.CopySearchEntry(search.PoolSize() - std::min(back, search.PoolSize()), e);
                break;
            }
        }
    }
    return 0;
}
