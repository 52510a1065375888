// Each query kind on the full-size database: a cache miss up to its list published (walk,
// progress updates and the answer's temporary written), and whole (its durable write too),
// against a bare loop over the same index with the same test (full record
// reads, no progress, no list, no cache), and against the bare loop plus the file work
// every miss owes (the fair floor of a miss); the physical limits of a walk (one pass over
// the pool in memory, one byte of every record in index order); what the durable write of
// an answer costs; a cache hit against plainly reading the file; quick locate's worst case
// (no match in 210000 entries).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/common/FullSizeDatabase.h"
#include "core/Globals.h"
#include "list/CODListBox.h"
#include "list/ItemTable.h"
#include "query/QueryCache.h"
#include "query/SearchWorker.h"
#include "tests/support/Hosts.h"
#include "ui/ProgressBar.h"
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

using quilmora::core::INPUT_HEBREW;
using quilmora::core::InputMode;
using quilmora::core::IResultList;
using quilmora::core::kItemTableSize;
using quilmora::core::ProgramData;
using quilmora::core::QueryState;
using quilmora::db::HebrewDb;
using quilmora::db::RuSearchDb;
using quilmora::db::SearchEntry;
using quilmora::db::VerbRecord;
using quilmora::list::CODListBox;
using quilmora::list::ItemTableStorage;
using quilmora::list::MakeItemTable;
using quilmora::query::DatabaseStamp;
using quilmora::query::MakeQueryCacheKey;
using quilmora::query::PrepareQueryCache;
using quilmora::query::QueryCacheFilePath;
using quilmora::query::QueryCacheKey;
using quilmora::query::SearchWorker;
using quilmora::query::WriteQueryCache;

namespace {

// The result list without its rows: the table is stored and cleared as CODListBox does, up
// to its high-water mark.
class BenchList : public IResultList {
  public:
    BenchList() : m_table(MakeItemTable()) {}
    void SetEntry(uint32_t index, uint32_t value) override {
        if (index == 0) {
            std::memset(m_table.get(), 0, sizeof(uint32_t) * m_used);
            m_used = 0;
        }
        m_table[index] = value;
        m_used = std::max(m_used, index + 1);
    }
    void SetEntries(uint32_t first, const uint32_t* values, uint32_t n) override {
        if (first == 0) {
            std::memset(m_table.get(), 0, sizeof(uint32_t) * m_used);
            m_used = 0;
        }
        std::memcpy(m_table.get() + first, values, sizeof(uint32_t) * n);
        m_used = std::max(m_used, first + n);
    }
    void SetEntryCount(uint32_t count) override { m_count = count; }
    void RemoveAllRows() override {}
    uint32_t* ItemTable() override { return m_table.get(); }
    uint32_t UsedEntries() const override { return m_used; }
    void SetUsedEntries(uint32_t used) override { m_used = used; }
    uint32_t EntryCount() const override { return m_count; }
    int GetCurSel() const override { return -1; }
    int SetCurSel(int) override { return -1; }
    uint32_t GetItemData(int) const override { return 0; }
    int GetCount() const override { return 0; }
    ItemTableStorage m_table;
    uint32_t m_count = 0;
    uint32_t m_used = 0;
};

// The progress position goes to a real progress bar, as the dialog's does. The end timer
// marks the moment the list is published: the person sees it then, whatever follows.
struct BenchDialog : ProgramData, quilmora::test::NullHost {
    explicit BenchDialog(IResultList& list) : NullHost(list) {}
    void SetProgressPos(uint32_t pos) override { progress.SetPos(static_cast<int>(pos)); }
    void SetDialogTimer(unsigned, unsigned) override { published = Clock::now(); }
    using Clock = std::chrono::steady_clock;
    quilmora::ui::ProgressBar progress;
    Clock::time_point published;
};

struct Program {
    Program() : dlg(list) {
        const std::string folder = quilmora::bench::FullSizeDatabaseFolder();
        if (!quilmora::bench::MakeFullSizeDatabase(folder)) {
            std::fprintf(stderr, "cannot make the full-size database\n");
            std::abort();
        }
        dir = folder + "/";
        if (!quilmora::test::LoadDatabases(dlg, dir)) {
            std::abort();
        }
        dlg.m_queryCacheStamp = DatabaseStamp({{"hebrew.db", dlg.m_pHebrewDb->Identity()},
                                               {"russian.db", dlg.m_pRussianDb->Identity()},
                                               {"rusearch.db", dlg.m_pRuSearchDb->Identity()}});
        dlg.m_queryCacheFolder = PrepareQueryCache(dir, dlg.m_queryCacheStamp);
        // Binyan 1, table of the first table entry, all forms.
        dlg.m_query.currentBinyan = 1;
        dlg.m_query.currentTable = dlg.m_pHebrewDb->TableEntryTable(0);
    }
    std::string CacheFile(uint32_t kind) const {
        const QueryState& q = dlg.m_query;
        return QueryCacheFilePath(
            dlg.m_queryCacheFolder,
            MakeQueryCacheKey(kind, q.currentBinyan, q.currentTable, q.filterForm));
    }
    std::string dir;
    BenchList list;
    BenchDialog dlg;
};

Program& TheProgram() {
    static Program program;
    return program;
}

bool Listable(bool ok, const VerbRecord& r) {
    return ok && !r.secondText.empty() && r.secondText != "-";
}

// The same index and test as the worker, with no progress, no list and no cache.
uint32_t BareWalk(const Program& p, uint32_t kind, uint32_t* out) {
    const HebrewDb& db = *p.dlg.m_pHebrewDb;
    const uint8_t binyan = p.dlg.m_query.currentBinyan;
    const uint32_t table = p.dlg.m_query.currentTable;
    const uint16_t ff = p.dlg.m_query.filterForm;
    uint32_t count = 0;
    VerbRecord r;
    const auto formOk = [ff](uint16_t f) { return ff == 11 ? f < 98 : f == ff; };
    if (kind == 9 || kind == 10) {
        const RuSearchDb& rs = *p.dlg.m_pRuSearchDb;
        SearchEntry e;
        for (uint32_t k = 0; k < rs.EntryCount(); ++k) {
            if (rs.CopySearchEntry(48 * k, e) && (kind == 9 || e.wordKey % 1000 == 1)) {
                out[count++] = 48 * k;
            }
        }
        return count;
    }
    if (kind == 5 || kind == 6) {
        uint32_t last = 0;
        for (uint32_t i = 0; i < db.TableEntryCount(); ++i) {
            if (kind == 5 && db.TableEntryTable(i) / 10000 != binyan) {
                continue;
            }
            if (!db.ReadVerbRecord(db.TableEntryPosition(i), r) || r.tableNumber == last) {
                continue;
            }
            last = r.tableNumber;
            const uint32_t v = r.verbId;
            auto pos = db.FindVerb(v);
            if (!pos) {
                continue;
            }
            for (uint32_t at = *pos; db.ReadVerbRecord(at, r) && r.verbId == v; at += r.length) {
                if (ff == 11) {
                    if (r.secondText.size() > 1 && r.formNumber < 98 && count < kItemTableSize) {
                        out[count++] = at;
                    }
                } else if (r.formNumber == ff) {
                    if (r.secondText.size() > 1 && count < kItemTableSize) {
                        out[count++] = at;
                    }
                    break;
                }
            }
        }
        return count;
    }
    for (uint32_t j = 0; j < db.AlphaEntryCount(); ++j) {
        const uint32_t at = db.AlphaEntryPosition(j);
        if (!Listable(db.ReadVerbRecord(at, r), r)) {
            continue;
        }
        bool pass = false;
        switch (kind) {
            case 0:
                pass = r.formNumber < 98;
                break;
            case 1:
                pass = r.formNumber == 99;
                break;
            case 2:
                pass = r.formNumber == 21;
                break;
            case 3:
                pass = r.formNumber == 4;
                break;
            case 4:
                pass = r.formNumber == 0;
                break;
            case 7:
                pass = r.tableNumber / 10000 == binyan && formOk(r.formNumber);
                break;
            case 8:
                pass = r.tableNumber == table && formOk(r.formNumber);
                break;
            default:
                break;
        }
        if (pass && count < kItemTableSize) {
            out[count++] = at;
        }
    }
    return count;
}

// A miss up to its list published (the end timer set): what the person waits for. The
// answer's durable write follows on the worker thread; BM_QueryMissWhole includes it.
void BM_QueryMiss(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        std::filesystem::remove(p.CacheFile(kind));
        const auto start = BenchDialog::Clock::now();
        SearchWorker(p.dlg, p.dlg, kind);
        state.SetIterationTime(std::chrono::duration<double>(p.dlg.published - start).count());
    }
    state.counters["entries"] = p.list.m_count;
}

void BM_QueryMissWhole(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(p.CacheFile(kind));
        state.ResumeTiming();
        SearchWorker(p.dlg, p.dlg, kind);
    }
    state.counters["entries"] = p.list.m_count;
}

void BM_BareWalk(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    std::vector<uint32_t> out(kItemTableSize);
    uint32_t count = 0;
    for (auto _ : state) {
        count = BareWalk(p, kind, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["entries"] = count;
}

// The bare loop plus the file work no miss can leave out: the failed open of the cache file
// and the answer written whole under a temporary name and renamed, with plain calls. No
// clear of the table: a list clears only what the last one used.
void BM_BareWalkAndCacheFile(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    ItemTableStorage out = MakeItemTable();
    const std::string path = p.CacheFile(kind);
    const std::string temporary = path + ".bench.tmp";
    uint32_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        const int missing = ::open(path.c_str(), O_RDONLY);
        if (missing >= 0) {
            ::close(missing);
        }
        count = BareWalk(p, kind, out.get());
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(file, out.get(), sizeof(uint32_t) * count));
        ::close(file);
        std::rename(temporary.c_str(), path.c_str());
    }
    state.counters["entries"] = count;
}

// The physical limits of a walk, from a copy of hebrew.db's pool: one pass over all its
// bytes in memory (0), and one byte of every record in alphabetical index order (1), the
// least a walk of the alphabetical index must touch.
void BM_PoolPass(benchmark::State& state) {
    Program& p = TheProgram();
    const HebrewDb& db = *p.dlg.m_pHebrewDb;
    // The pool is the file's last block; scrambled or not, its bytes cost the same to read.
    std::vector<uint64_t> pool((db.PoolSize() + 7) / 8);
    std::FILE* file = std::fopen((p.dir + "hebrew.db").c_str(), "rb");
    if (file == nullptr || std::fseek(file, -static_cast<long>(db.PoolSize()), SEEK_END) != 0 ||
        std::fread(pool.data(), 1, db.PoolSize(), file) != db.PoolSize()) {
        state.SkipWithError("cannot read the pool");
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    std::vector<uint32_t> positions;
    for (uint32_t j = 0; j < db.AlphaEntryCount(); ++j) {
        positions.push_back(db.AlphaEntryPosition(j));
    }
    const auto* base = reinterpret_cast<const unsigned char*>(pool.data());
    for (auto _ : state) {
        uint64_t sum = 0;
        if (state.range(0) == 0) {
            for (const uint64_t word : pool) {
                sum += word;
            }
        } else {
            for (const uint32_t at : positions) {
                sum += base[at];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bytes"] = db.PoolSize();
    state.counters["records"] = static_cast<double>(positions.size());
}

// What the durable write of a miss's answer costs: the answer of a walk stored as the worker
// stores it (exclusive temporary, fsync, rename, fsync of the folder), against the same bytes
// written and renamed with plain calls. The list is shown before this part of a miss.
void BM_AnswerWrite(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    const bool durable = state.range(1) != 0;
    ItemTableStorage out = MakeItemTable();
    const uint32_t count = BareWalk(p, kind, out.get());
    const QueryState& q = p.dlg.m_query;
    const QueryCacheKey key =
        MakeQueryCacheKey(kind, q.currentBinyan, q.currentTable, q.filterForm);
    const std::string path = p.CacheFile(kind);
    const std::string temporary = path + ".bench.tmp";
    for (auto _ : state) {
        if (durable) {
            benchmark::DoNotOptimize(
                WriteQueryCache(p.dlg.m_queryCacheFolder, key, out.get(), count));
        } else {
            const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            benchmark::DoNotOptimize(::write(file, out.get(), sizeof(uint32_t) * count));
            ::close(file);
            std::rename(temporary.c_str(), path.c_str());
        }
    }
    state.counters["entries"] = count;
}

void BM_QueryHit(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    SearchWorker(p.dlg, p.dlg, kind);  // leaves the file
    for (auto _ : state) {
        SearchWorker(p.dlg, p.dlg, kind);
    }
    state.counters["entries"] = p.list.m_count;
}

// The plain read lands in a table allocated as the list's is: where a buffer lies in its
// page changes the kernel's copy several times over on some processors.
void BM_PlainFileRead(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    SearchWorker(p.dlg, p.dlg, kind);
    ItemTableStorage out = MakeItemTable();
    const std::string path = p.CacheFile(kind);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t n = std::fread(out.get(), 4, kItemTableSize, f);
        std::fclose(f);
        benchmark::DoNotOptimize(n);
    }
}

// What every hit paid before the table kept its high-water mark: clear all 840000 bytes
// of the table, then read the file.
void BM_ClearAndPlainFileRead(benchmark::State& state) {
    Program& p = TheProgram();
    const auto kind = static_cast<uint32_t>(state.range(0));
    SearchWorker(p.dlg, p.dlg, kind);
    ItemTableStorage out = MakeItemTable();
    const std::string path = p.CacheFile(kind);
    for (auto _ : state) {
        std::memset(out.get(), 0, sizeof(uint32_t) * kItemTableSize);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t n = std::fread(out.get(), 4, kItemTableSize, f);
        std::fclose(f);
        benchmark::DoNotOptimize(n);
    }
}

void BM_LocateNoMatch(benchmark::State& state) {
    Program& p = TheProgram();
    quilmora::ui::headless::HeadlessBackend backend;
    backend.Install();
    InputMode = INPUT_HEBREW;
    {
        quilmora::ui::Window parent;
        parent.Create(nullptr, 0, {0, 0, 400, 600}, quilmora::ui::Style::Visible);
        CODListBox list(&p.dlg);
        list.Create(&parent, 1004, {0, 0, 200, 360},
                    quilmora::ui::Style::Visible | quilmora::ui::Style::OwnerDrawVariable |
                        quilmora::ui::Style::HasStrings);
        const HebrewDb& db = *p.dlg.m_pHebrewDb;
        const uint32_t n = std::min(db.AlphaEntryCount(), kItemTableSize);
        std::vector<uint32_t> positions;
        for (uint32_t j = 0; j < n; ++j) {
            positions.push_back(db.AlphaEntryPosition(j));
        }
        // 0: alphabetical order (records all over the pool); 1: the pool's own order.
        if (state.range(0) == 1) {
            std::sort(positions.begin(), positions.end());
        }
        for (uint32_t j = 0; j < n; ++j) {
            list.SetEntry(j, positions[j]);
        }
        list.SetEntryCount(n);
        for (auto _ : state) {
            list.LocateEntry("\xFF\xFF\xFF");
        }
        state.counters["entries"] = n;
        list.Destroy();
        parent.Destroy();
    }
    backend.Uninstall();
}

}  // namespace

BENCHMARK(BM_QueryMiss)->DenseRange(0, 10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryMissWhole)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalkAndCacheFile)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerWrite)
    ->ArgsProduct({{0, 1, 9}, {0, 1}})
    ->ArgNames({"kind", "durable"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryHit)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFileRead)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearAndPlainFileRead)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocateNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
