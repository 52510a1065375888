// Each query kind on the full-size database: a cache miss (walk, progress updates and the
// cache write) against a bare loop over the same index with the same test; a cache hit
// and against the bare loop plus the file work every miss owes (the fair floor of a miss);
// a cache hit against plainly reading the file, and against the clear of the table that
// every read owes plus the plain read (the fair floor of a hit); quick locate's worst case
// (no match in 210000 entries).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

// The result list without its rows: the table is stored and cleared as CODListBox does.
class BenchList : public IResultList {
  public:
    BenchList() : m_table(MakeItemTable()) {}
    void SetEntry(uint32_t index, uint32_t value) override {
        if (index == 0) {
            std::memset(m_table.get(), 0, sizeof(uint32_t) * kItemTableSize);
        }
        m_table[index] = value;
    }
    void SetEntryCount(uint32_t count) override { m_count = count; }
    void RemoveAllRows() override {}
    uint32_t* ItemTable() override { return m_table.get(); }
    uint32_t EntryCount() const override { return m_count; }
    int GetCurSel() const override { return -1; }
    int SetCurSel(int) override { return -1; }
    uint32_t GetItemData(int) const override { return 0; }
    int GetCount() const override { return 0; }
    ItemTableStorage m_table;
    uint32_t m_count = 0;
};

struct BenchDialog : ProgramData, quilmora::test::NullHost {
    explicit BenchDialog(IResultList& list) : NullHost(list) {}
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
        dlg.m_queryCacheFolder =
            PrepareQueryCache(dir, {dir + "hebrew.db", dir + "russian.db", dir + "rusearch.db"});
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

void BM_QueryMiss(benchmark::State& state) {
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

// The bare loop plus what no miss can leave out: the read's clear of the table, the failed
// open of the cache file, the clear before the first entry, and the answer written whole
// under a temporary name and renamed, all with plain calls.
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
        std::memset(out.get(), 0, sizeof(uint32_t) * kItemTableSize);
        const int missing = ::open(path.c_str(), O_RDONLY);
        if (missing >= 0) {
            ::close(missing);
        }
        std::memset(out.get(), 0, sizeof(uint32_t) * kItemTableSize);
        count = BareWalk(p, kind, out.get());
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(file, out.get(), sizeof(uint32_t) * count));
        ::close(file);
        std::rename(temporary.c_str(), path.c_str());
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

// What any hit must do: clear all 840000 bytes of the table, then read the file.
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

BENCHMARK(BM_QueryMiss)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalkAndCacheFile)->Arg(5)->Arg(6)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryHit)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileRead)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAndPlainFileRead)->Arg(0)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
