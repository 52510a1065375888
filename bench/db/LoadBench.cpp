// Loading the three full-size databases against reading the same files plainly into
// memory: the readers' checks and unscrambling should cost little beyond the reads.

#include <benchmark/benchmark.h>

#include <malloc.h>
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

void BM_LoadAllThree(benchmark::State& state) {
    const std::string dir = Folder() + "/";
    for (auto _ : state) {
        HebrewDb hebrew(dir + "hebrew.db");
        RussianDb russian(dir + "russian.db");
        RuSearchDb search(dir + "rusearch.db");
        if (!hebrew.Load() || !russian.Load() || !search.Load()) {
            state.SkipWithError("a database did not load");
            break;
        }
        benchmark::DoNotOptimize(hebrew.poolSize + russian.poolSize + search.poolSize);
    }
}

// The baseline: each file read whole, with one read, into an uninitialised buffer; the
// three buffers live together until the end of the iteration, as the readers' do.
void BM_PlainReadAllThree(benchmark::State& state) {
    const std::string dir = Folder() + "/";
    int64_t bytes = 0;
    for (auto _ : state) {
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
    }
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_LoadAllThree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainReadAllThree)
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
