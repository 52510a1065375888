// The whole program on the headless backend over the full-size database, timed by the real
// clock while the splash screen's wait and every timer run on the virtual one:
// - start-up until the default list is filled, with its answer in the query cache (0) and
//   without (1: the list is built from the database);
// - one letter typed into the search box until its page is handed to the display, for a
//   letter that moves the list (0) and for a key no entry begins with (1: quick locate
//   scans all 182000 entries of the default list);
// - the close box until the program has ended, while a search runs that a crafted database
//   makes last very long (tables by number: 7000 table entries that each walk one verb of
//   210000 records), after it ran for state.range(0) milliseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/TarnelApp.h"
#include "app/TarnelDlg.h"
#include "bench/common/FullSizeDatabase.h"
#include "core/Globals.h"
#include "db/Scramble.h"
#include "query/QueryCommands.h"
#include "query/SearchWorker.h"
#include "tests/support/GlobalsGuard.h"
#include "tools/mkdb/Builder.h"
#include "ui/Resources.h"
#include "ui/Services.h"
#include "ui/UiThread.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

namespace ui = quilmora::ui;
using Clock = std::chrono::steady_clock;
using Backend = ui::headless::HeadlessBackend;

// The program folder: the full-size databases and a start page, made once.
const std::string& ProgramFolder() {
    static const std::string folder = [] {
        const std::string f = quilmora::bench::FullSizeDatabaseFolder();
        if (!quilmora::bench::MakeFullSizeDatabase(f)) {
            std::fprintf(stderr, "cannot make the full-size database in %s\n", f.c_str());
            std::exit(1);
        }
        std::ofstream(f + "/welcome.htm") << "<html><head></head><body></body></html>";
        return f + "/";
    }();
    return folder;
}

uint32_t Load32(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void Store32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The crafted program folder: four verbs of 52500 model-form records each, made one verb in
// the pool and the verb index (no source can say it: a verb has at most one record a form),
// and 7000 table entries alternating between that verb's first two records, of two tables.
const std::string& LongWalkFolder() {
    static const std::string folder = [] {
        constexpr uint32_t kBigVerbs = 4;
        constexpr uint32_t kFormsEach = 52500;
        constexpr uint32_t kVerbs = 7000;
        quilmora::mkdb::Dictionary d;
        for (uint32_t v = 1; v <= kVerbs; ++v) {
            const uint32_t forms = v <= kBigVerbs ? kFormsEach : 1;
            for (uint32_t f = 0; f < forms; ++f) {
                quilmora::mkdb::VerbEntry e;
                e.verbId = v;
                e.formNumber = static_cast<uint16_t>(v <= kBigVerbs ? 100 + f : 0);
                e.tableNumber = v <= kBigVerbs ? 10001 + f % 2 : 10003;
                e.pageText = e.listWord = v <= kBigVerbs ? "\xE0" : "\xE1";
                d.records.push_back(e);
            }
        }
        quilmora::mkdb::DatabaseImages images;
        std::vector<quilmora::mkdb::SourceError> errors;
        if (!quilmora::mkdb::BuildImages(d, images, errors)) {
            std::fprintf(stderr, "cannot build the crafted database\n");
            std::exit(1);
        }
        std::string& h = images.hebrew;
        const uint32_t poolSize = Load32(h, 0);
        const uint32_t records = Load32(h, 4);
        const size_t tableAt = 24 + size_t{Load32(h, 8)} + Load32(h, 12);
        const size_t poolAt = tableAt + Load32(h, 16) + Load32(h, 20);
        auto* pool = reinterpret_cast<unsigned char*>(h.data() + poolAt);
        ScramblePool(pool, poolSize);
        const auto recordLength = [&](size_t at) {
            return size_t{pool[at]} | size_t{pool[at + 1]} << 8;
        };
        for (size_t at = 0; at < poolSize; at += recordLength(at)) {
            if (Load32(h, poolAt + at + 6) <= kBigVerbs) {
                Store32(h, poolAt + at + 6, 1);
            }
        }
        const uint32_t secondRecord = static_cast<uint32_t>(recordLength(0));
        ScramblePool(pool, poolSize);
        for (uint32_t k = 0; k < records; ++k) {
            if (Load32(h, 24 + 8 * size_t{k}) <= kBigVerbs) {
                Store32(h, 24 + 8 * size_t{k}, 1);
            }
        }
        for (uint32_t i = 0; i < Load32(h, 16) / 8; ++i) {
            Store32(h, tableAt + 8 * size_t{i}, 10001 + i % 2);
            Store32(h, tableAt + 8 * size_t{i} + 4, i % 2 == 0 ? 0 : secondRecord);
        }
        const std::string f = std::string(QUILMORA_BENCH_DATA_DIR) + "/long-walk";
        std::filesystem::create_directories(f);
        std::ofstream(f + "/hebrew.db", std::ios::binary) << h;
        std::ofstream(f + "/russian.db", std::ios::binary) << images.russian;
        std::ofstream(f + "/rusearch.db", std::ios::binary) << images.rusearch;
        std::ofstream(f + "/welcome.htm") << "<html><head></head><body></body></html>";
        return f + "/";
    }();
    return folder;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the program once: `started` is taken just before the application starts, and
// `inLoop` runs in the main dialog's loop right after start-up returned to it. The window
// is closed afterwards as a person would close it.
void RunProgram(Clock::time_point& started,
                const std::function<void(CTarnelDlg&, Backend&)>& inLoop,
                const std::string& folder = ProgramFolder()) {
    const quilmora::test::GlobalsGuard globals;
    ui::ClearResources();
    Backend backend;
    backend.SetModulePath(folder + "Dravon");
    backend.SetSystemLangId(1033);
    backend.SetInstalledLayouts({ui::kLayoutHebrew, ui::kLayoutUs, ui::kLayoutRussian});
    backend.Install();
    backend.SetMainLoop([&](ui::Dialog& dialog) {
        inLoop(dynamic_cast<CTarnelDlg&>(dialog), backend);
        if (!dialog.IsEnded()) {
            backend.CloseBox(dialog);
            backend.Settle();
        }
    });
    CTarnelApp app;
    started = Clock::now();
    app.InitInstance();
    backend.Uninstall();
}

void BM_StartUpToDefaultList(benchmark::State& state) {
    const bool fromDatabase = state.range(0) == 1;
    const std::string cached = ProgramFolder() + "query cache/0000000000.cache";
    uint32_t entries = 0;
    for (auto _ : state) {
        if (fromDatabase) {
            std::filesystem::remove(cached);
        }
        Clock::time_point started;
        Clock::time_point filled;
        RunProgram(started, [&](CTarnelDlg& dlg, Backend&) {
            WaitForWorker(dlg);
            filled = Clock::now();
            entries = dlg.List().EntryCount();
        });
        state.SetIterationTime(Seconds(filled - started));
    }
    state.counters["entries"] = entries;
}

void BM_TypeOneLetter(benchmark::State& state) {
    // Two letters from the middle of the alphabet, in turn, so that every letter moves the
    // list; or a Latin letter, which no Hebrew list word begins with.
    const char* const moving[] = {"\u05DE", "\u05D1"};
    const char* const nothing[] = {"q", "q"};
    const char* const* letters = state.range(0) == 0 ? moving : nothing;
    Clock::time_point started;
    RunProgram(started, [&](CTarnelDlg& dlg, Backend& backend) {
        backend.Settle();  // the default list and its first page
        const ui::headless::HeadlessBrowser* browser = backend.BrowserOf(dlg.Browser());
        if (browser == nullptr || dlg.List().EntryCount() == 0) {
            state.SkipWithError("the program did not start with its default list");
            return;
        }
        int typed = 0;
        int pages = 0;
        for (auto _ : state) {
            const int before = browser->BodySetCount();
            const Clock::time_point start = Clock::now();
            backend.Type(dlg.SearchBox(), letters[typed++ % 2]);
            if (browser->BodySetCount() == before) {
                backend.Settle();  // a page that waits for the loop still counts
            }
            state.SetIterationTime(Seconds(Clock::now() - start));
            pages += browser->BodySetCount() > before ? 1 : 0;
            backend.Type(dlg.SearchBox(), "");
            backend.Settle();
        }
        state.counters["pages_per_letter"] = typed > 0 ? static_cast<double>(pages) / typed : 0;
        state.counters["entries"] = dlg.List().EntryCount();
    });
}

void BM_CloseDuringLongWalk(benchmark::State& state) {
    const auto ranFor = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        Clock::time_point started;
        Clock::time_point asked;
        Clock::time_point ended;
        RunProgram(
            started,
            [&](CTarnelDlg& dlg, Backend& backend) {
                backend.Settle();
                dlg.SendCommand(static_cast<int>(ID_TABLES_BY_NUMBER));
                // The loop serves the worker's sends meanwhile, as the window's loop does.
                const Clock::time_point until = Clock::now() + ranFor;
                ui::ServeUntil([until] { return Clock::now() >= until; });
                if (!g_bWorkerBusy.load()) {
                    state.SkipWithError("the crafted walk did not run");
                }
                asked = Clock::now();
                backend.CloseBox(dlg);
                backend.Settle();
                ended = Clock::now();
            },
            LongWalkFolder());
        state.SetIterationTime(Seconds(ended - asked));
    }
}

}  // namespace

BENCHMARK(BM_CloseDuringLongWalk)
    ->Arg(100)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToDefaultList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeOneLetter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
