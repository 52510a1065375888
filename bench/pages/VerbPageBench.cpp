// One verb page on the full-size database: the walk of the verb's records, about 150 token
// replacements, the translation rows and the binyan panel's scan of every root record; and
// the recolouring of a Russian page's rows after a row link, up to a group of 6800 rows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/common/FullSizeDatabase.h"
#include "core/Globals.h"
#include "core/ProgramData.h"
#include "db/Walk.h"
#include "pages/BinyanPanel.h"
#include "pages/RowShades.h"
#include "pages/VerbPage.h"
#include "pages/VerbPageTexts.h"
#include "tests/support/Hosts.h"

namespace {

struct BenchDialog : ProgramData, quilmora::test::NullHost {
    BenchDialog() : NullHost(m_noList) {}

  private:
    quilmora::test::NullResultList m_noList;
};

BenchDialog& Dialog() {
    static BenchDialog* dlg = [] {
        const std::string folder = quilmora::bench::FullSizeDatabaseFolder();
        if (!quilmora::bench::MakeFullSizeDatabase(folder)) {
            std::fprintf(stderr, "cannot make the full-size database in %s\n", folder.c_str());
            std::exit(1);
        }
        auto* d = new BenchDialog;
        if (!quilmora::test::LoadDatabases(*d, folder + "/")) {
            std::fprintf(stderr, "cannot load the full-size database\n");
            std::exit(1);
        }
        d->m_pageStyle.headText = quilmora::pages::MakeHeadText("ar 15");
        return d;
    }();
    return *dlg;
}

// A verb from the middle of the database, entered by its present form.
uint32_t TypicalEntry(const ProgramData& dlg, uint32_t verbId) {
    quilmora::db::VerbWalk walk(*dlg.m_pHebrewDb, verbId);
    VerbRecord record;
    while (const auto position = walk.Next(record)) {
        if (record.formNumber == 22) {
            return *position;
        }
    }
    return 0;
}

void BM_BuildVerbPage(benchmark::State& state) {
    BenchDialog& dlg = Dialog();
    InputMode = INPUT_HEBREW;
    const uint32_t entry = TypicalEntry(dlg, 3500);
    for (auto _ : state) {
        quilmora::pages::BuildVerbPage(dlg, dlg, entry);
        benchmark::DoNotOptimize(dlg.shownBytes);
    }
    state.counters["page_bytes"] = static_cast<double>(dlg.shownBytes);
}
BENCHMARK(BM_BuildVerbPage)->Unit(benchmark::kMicrosecond);

// The share of the page that the scan of every root record takes.
void BM_CollectSameRootVerbs(benchmark::State& state) {
    BenchDialog& dlg = Dialog();
    VerbRecord root;
    quilmora::db::VerbWalk walk(*dlg.m_pHebrewDb, 3500);
    while (walk.Next(root) && root.formNumber != 99) {
    }
    for (auto _ : state) {
        quilmora::pages::BinyanRelatives relatives{};
        quilmora::pages::CollectSameRootVerbs(dlg, root, relatives);
        benchmark::DoNotOptimize(relatives);
    }
}
BENCHMARK(BM_CollectSameRootVerbs)->Unit(benchmark::kMicrosecond);

}  // namespace

// A panel of state.range(0) rows, each about as long as a real one, row 1 highlighted; a
// click on the last row moves the highlight.
void BM_RecolourRows(benchmark::State& state) {
    const auto rows = static_cast<unsigned>(state.range(0));
    std::string panel;
    for (unsigned n = 0; n < rows; ++n) {
        panel += "<tr bgcolor=#" +
                 std::string(n == 1       ? "ffd988"
                             : n % 2 == 0 ? "f7f7f9"
                                          : "fdfcfd") +
                 " id=\"tab_" + std::to_string(n) +
                 "\"><td align=right><a href=\"#reloadtab_1:" + std::to_string(n) +
                 ":0\">\xF1\xEB\xEE\xE2\xEE</a></td><td>\xE4\xE9\xE4</td></tr>";
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = panel;
        state.ResumeTiming();
        quilmora::pages::RecolourRows(text, rows, rows - 1);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(panel.size());
}
BENCHMARK(BM_RecolourRows)->Arg(680)->Arg(6800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
