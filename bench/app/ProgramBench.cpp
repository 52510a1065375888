// The whole program on the headless backend over the full-size database, timed by the real
// clock while the splash screen's wait and every timer run on the virtual one:
// - start-up until the default list is filled, with its answer in the query cache (0) and
//   without (1: the list is built from the database);
// - one letter typed into the search box until its page is handed to the display, for a
//   letter that moves the list (0) and for a key no entry begins with (1: quick locate
//   scans all 182000 entries of the default list).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/TarnelApp.h"
#include "app/TarnelDlg.h"
#include "bench/common/FullSizeDatabase.h"
#include "core/Globals.h"
#include "query/SearchWorker.h"
#include "tests/support/GlobalsGuard.h"
#include "ui/Resources.h"
#include "ui/Services.h"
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

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the program once: `started` is taken just before the application starts, and
// `inLoop` runs in the main dialog's loop right after start-up returned to it. The window
// is closed afterwards as a person would close it.
void RunProgram(Clock::time_point& started,
                const std::function<void(CTarnelDlg&, Backend&)>& inLoop) {
    const quilmora::test::GlobalsGuard globals;
    ui::ClearResources();
    Backend backend;
    backend.SetModulePath(ProgramFolder() + "Dravon");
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

}  // namespace

BENCHMARK(BM_StartUpToDefaultList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeOneLetter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
