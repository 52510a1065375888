// Loading the three full-size databases against reading the same files plainly into
// memory: the readers' checks and unscrambling should cost little beyond the reads.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/common/FullSizeDatabase.h"
#include "db/HebrewDb.h"
#include "db/RuSearchDb.h"
#include "db/RussianDb.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const std::string f = quilmora::bench::FullSizeDatabaseFolder();
        if (!quilmora::bench::MakeFullSizeDatabase(f)) {
            std::fprintf(stderr, "cannot make the full-size database in %s\n", f.c_str());
            std::exit(1);
        }
        return f;
    }();
    return folder;
}

bool LoadAllThree(const std::string& dir) {
    HebrewDb hebrew(dir + "hebrew.db");
    RussianDb russian(dir + "russian.db");
    RuSearchDb search(dir + "rusearch.db");
    const bool loaded = hebrew.Load() && russian.Load() && search.Load();
    benchmark::DoNotOptimize(hebrew.PoolSize() + russian.PoolSize() + search.PoolSize());
    return loaded;
}

// Each file read whole, with one read, into an uninitialised buffer; the three buffers live
// together until the end, as the readers' do.
int64_t PlainReadAllThree(const std::string& dir) {
    int64_t bytes = 0;
    std::unique_ptr<unsigned char[]> buffers[3];
    int n = 0;
    for (const char* name : {"hebrew.db", "russian.db", "rusearch.db"}) {
        std::FILE* file = std::fopen((dir + name).c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const auto size = static_cast<size_t>(std::ftell(file));
        std::fseek(file, 0, SEEK_SET);
        std::unique_ptr<unsigned char[]>& buffer = buffers[n++];
        buffer.reset(new unsigned char[size]);
        benchmark::DoNotOptimize(std::fread(buffer.get(), 1, size, file));
        benchmark::DoNotOptimize(buffer.get());
        std::fclose(file);
        bytes += static_cast<int64_t>(size);
    }
    return bytes;
}

void BM_LoadAllThree(benchmark::State& state) {
    const std::string dir = Folder() + "/";
    for (auto _ : state) {
        if (!LoadAllThree(dir)) {
            state.SkipWithError("a database did not load");
            break;
        }
    }
}

// The baseline.
void BM_PlainReadAllThree(benchmark::State& state) {
    const std::string dir = Folder() + "/";
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes += PlainReadAllThree(dir);
    }
    state.SetBytesProcessed(bytes);
}

// Both in turn within each iteration, so that a busy machine slows both alike: the counter
// is the loads' total time over the plain reads'. The reported time is the pair's.
void BM_LoadOverPlainRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string dir = Folder() + "/";
    Clock::duration load{};
    Clock::duration plain{};
    bool loadFirst = true;
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            const Clock::time_point start = Clock::now();
            if ((half == 0) == loadFirst) {
                LoadAllThree(dir);
                load += Clock::now() - start;
            } else {
                PlainReadAllThree(dir);
                plain += Clock::now() - start;
            }
        }
        loadFirst = !loadFirst;
    }
    state.counters["load_over_plain"] =
        plain.count() > 0 ? static_cast<double>(load.count()) / static_cast<double>(plain.count())
                          : 0;
}

BENCHMARK(BM_LoadAllThree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainReadAllThree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadOverPlainRead)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

// The allocator is told to keep freed memory, so that every iteration writes into pages it
// already has: otherwise the figures measure the kernel's page faults on fresh mappings,
// which both ways pay once at program start and which depend on how glibc happens to place
// buffers of different sizes.
int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
