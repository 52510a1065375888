// One verb page on the full-size database: the walk of the verb's records, about 150 token
// replacements, the translation rows and the binyan panel's scan of every root record.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/common/FullSizeDatabase.h"
#include "core/Globals.h"
#include "core/MainDialogState.h"
#include "db/Walk.h"
#include "pages/BinyanPanel.h"
#include "pages/VerbPage.h"
#include "pages/VerbPageTexts.h"

namespace {

class NoList : public IResultList {
  public:
    void SetEntry(uint32_t, uint32_t) override {}
    void SetEntryCount(uint32_t) override {}
    void RemoveAllRows() override {}
    uint32_t* ItemTable() override { return nullptr; }
    uint32_t EntryCount() const override { return 0; }
    int GetCurSel() const override { return -1; }
    int SetCurSel(int) override { return -1; }
    uint32_t GetItemData(int) const override { return 0; }
    int GetCount() const override { return 0; }
};

class BenchDialog : public MainDialogState {
  public:
    size_t shownBytes = 0;
    IResultList& ResultList() override { return list_; }
    void ShowProgress(bool) override {}
    void SetProgressRange(uint32_t, uint32_t) override {}
    void SetProgressPos(uint32_t) override {}
    void SetDialogTimer(unsigned, unsigned) override {}
    void SetStatusText(const std::string&, int) override {}
    void DisplayPage(const std::string& html) override { shownBytes = html.size(); }
    void NavigateBrowser(const std::string&) override {}
    bool RunPageScript(const std::string&) override { return true; }
    std::string StartPageUrl() const override { return {}; }
    void ShowSelectedEntry() override {}
    void StartLayoutCheck() override {}
    void FocusSearchBox() override {}
    void RedrawDialog() override {}
    void RunCommand(unsigned) override {}
    void CheckMenuItem(unsigned, bool) override {}

  private:
    NoList list_;
};

BenchDialog& Dialog() {
    static BenchDialog* dlg = [] {
        const std::string folder = quilmora::bench::FullSizeDatabaseFolder();
        if (!quilmora::bench::MakeFullSizeDatabase(folder)) {
            std::fprintf(stderr, "cannot make the full-size database in %s\n", folder.c_str());
            std::exit(1);
        }
        auto* d = new BenchDialog;
        d->m_pHebrewDb = std::make_unique<HebrewDb>(folder + "/hebrew.db");
        d->m_pRussianDb = std::make_unique<RussianDb>(folder + "/russian.db");
        d->m_pRuSearchDb = std::make_unique<RuSearchDb>(folder + "/rusearch.db");
        if (!d->m_pHebrewDb->Load() || !d->m_pRussianDb->Load() || !d->m_pRuSearchDb->Load()) {
            std::fprintf(stderr, "cannot load the full-size database\n");
            std::exit(1);
        }
        d->m_pageStyle.headText = quilmora::pages::MakeHeadText("ar 15");
        return d;
    }();
    return *dlg;
}

// A verb from the middle of the database, entered by its present form.
uint32_t TypicalEntry(const MainDialogState& dlg, uint32_t verbId) {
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
        quilmora::pages::BuildVerbPage(dlg, entry);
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

BENCHMARK_MAIN();
