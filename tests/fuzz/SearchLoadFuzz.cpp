// rusearch.db from arbitrary bytes: whatever loads can be copied entry by entry and listed
// by both Russian queries without leaving its pool.
#include <cstdint>

#include "query/QueryWalks.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quilmora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchFolder() + "rusearch.db";
    static TableList list;
    QUILMORA_FUZZ_CHECK(WriteBytes(path, data, size));
    TestDialog dlg(list);
    dlg.m_pRuSearchDb = std::make_unique<RuSearchDb>(path);
    const RuSearchDb& db = *dlg.m_pRuSearchDb;
    if (!dlg.m_pRuSearchDb->Load()) {
        SearchEntry e;
        QUILMORA_FUZZ_CHECK(!db.CopySearchEntry(0, e) && db.PoolSize() == 0);
        return 0;
    }
    QUILMORA_FUZZ_CHECK(12 + uint64_t{db.AuxBlockSize()} + db.PoolSize() <= size);
    // Two slots more than fit are tried: a pool of 96 bytes holds entries at 0 and 48, and k also
    // reaches 96 and 144, which must be refused.
    const uint64_t entries = db.PoolSize() / 48 + 2;
    for (uint64_t k = 0; k < entries && k < 4096; ++k) {
        for (uint32_t shift : {0u, 1u, 47u}) {
            const uint64_t position = 48 * k + shift;
            SearchEntry e;
            // The range test comes before the cast, which would otherwise cut a large position
            // down to a small one that can be read.
            const bool copied =
                position <= UINT32_MAX && db.CopySearchEntry(static_cast<uint32_t>(position), e);
            // Copying succeeds exactly when all 48 bytes lie in the pool: of 96 bytes, position 48
            // is copied and 49 is not.
            QUILMORA_FUZZ_CHECK(copied == (position + 48 <= db.PoolSize()));
            if (copied) {
                QUILMORA_FUZZ_CHECK(e.Text().size() <= 40);
            }
        }
    }
    for (uint32_t kind : {uint32_t{QUERY_RUSSIAN_WORDS}, uint32_t{QUERY_RUSSIAN_INFINITIVES}}) {
        const uint32_t count = BuildQueryList(dlg, dlg, SnapshotQuery(kind, dlg.m_query));
        QUILMORA_FUZZ_CHECK(count <= kItemTableSize && !list.overflowed);
        QUILMORA_FUZZ_CHECK(count <= db.EntryCount());
    }
    return 0;
}
