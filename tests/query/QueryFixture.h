#pragma once
// A small dictionary whose lists are derived by hand in the tests, a fake dialog state that
// records what the worker and the commands ask of it, and a plain result list.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <unistd.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/MainDialogState.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::test {

// Verbs (id, table): 1 (10001), 2 (10001), 3 (20005), 4 (10002, no present form),
// 5 (30012, an empty present word). Every list word is ASCII, so the alphabetical order
// is plain byte order.
inline mkdb::Dictionary SmallDictionary() {
    mkdb::Dictionary d;
    const auto add = [&](uint32_t verb, uint16_t form, uint32_t table, std::string word) {
        mkdb::VerbEntry e;
        e.verbId = verb;
        e.formNumber = form;
        e.tableNumber = table;
        e.pageText = "p";
        e.listWord = std::move(word);
        d.records.push_back(e);
    };
    add(1, 0, 10001, "aa");
    add(1, 4, 10001, "ab");
    add(1, 21, 10001, "ac");
    add(1, 50, 10001, "-");
    add(1, 98, 10001, "model1");
    add(1, 99, 10001, "root1");
    add(1, 100, 10001, "");
    add(2, 0, 10001, "ba");
    add(2, 4, 10001, "bb");
    add(2, 21, 10001, "bc");
    add(2, 99, 10001, "root2");
    add(3, 0, 20005, "ca");
    add(3, 4, 20005, "c");
    add(3, 21, 20005, "cc");
    add(3, 99, 20005, "root3");
    add(4, 0, 10002, "da");
    add(4, 4, 10002, "db");
    add(4, 99, 10002, "root4");
    add(5, 0, 30012, "ea");
    add(5, 4, 30012, "eb");
    add(5, 21, 30012, "");
    add(5, 99, 30012, "root5");
    for (const auto& [key, text] : std::vector<std::pair<uint32_t, std::string>>{
             {17001, "word a"}, {17002, "word b"}, {18001, "word c"}, {19003, "word d"}}) {
        mkdb::SearchWord w;
        w.wordKey = key;
        w.text = text;
        d.searchWords.push_back(w);
    }
    return d;
}

// A fresh folder under the test temporary directory.
inline std::string FreshFolder(const std::string& name) {
    // The process id keeps tests that run at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

class PlainList : public IResultList {
  public:
    PlainList() : m_table(kItemTableSize, 0xDEADBEEF) {}
    void SetEntry(uint32_t index, uint32_t value) override {
        if (index == 0) {
            std::fill(m_table.begin(), m_table.end(), 0u);
        }
        m_table.at(index) = value;
        ++setEntryCalls;
    }
    void SetEntryCount(uint32_t count) override {
        m_count = count;
        ++countCalls;
    }
    void RemoveAllRows() override { ++removeCalls; }
    uint32_t* ItemTable() override { return m_table.data(); }
    uint32_t EntryCount() const override { return m_count; }
    int GetCurSel() const override { return -1; }
    int SetCurSel(int) override { return -1; }
    uint32_t GetItemData(int) const override { return 0; }
    int GetCount() const override { return 0; }

    std::vector<uint32_t> Entries() const { return {m_table.begin(), m_table.begin() + m_count}; }
    std::atomic<int> setEntryCalls{0};
    std::atomic<int> countCalls{0};
    std::atomic<int> removeCalls{0};

  private:
    std::vector<uint32_t> m_table;
    uint32_t m_count = 0;
};

// Records every upward call. Thread-safe where the worker calls it.
class FakeDialog : public MainDialogState {
  public:
    explicit FakeDialog(IResultList& list) : m_list(list) {}

    // Loads the three databases from `folder`.
    bool LoadFrom(const std::string& folder) {
        m_pHebrewDb = std::make_unique<HebrewDb>(folder + "hebrew.db");
        m_pRussianDb = std::make_unique<RussianDb>(folder + "russian.db");
        m_pRuSearchDb = std::make_unique<RuSearchDb>(folder + "rusearch.db");
        return m_pHebrewDb->Load() && m_pRussianDb->Load() && m_pRuSearchDb->Load();
    }

    IResultList& ResultList() override { return m_list; }
    void ShowProgress(bool visible) override {
        std::lock_guard lock(m_mutex);
        progressShown = visible;
        ++progressShows;
    }
    void SetProgressRange(uint32_t min, uint32_t max) override {
        std::lock_guard lock(m_mutex);
        progressRange = {min, max};
    }
    void SetProgressPos(uint32_t pos) override {
        lastProgressPos.store(pos, std::memory_order_relaxed);
        progressUpdates.fetch_add(1, std::memory_order_relaxed);
    }
    void SetDialogTimer(unsigned id, unsigned ms) override {
        std::lock_guard lock(m_mutex);
        timers.emplace_back(id, ms);
    }
    void SetStatusText(const std::string& bytes, int codePage) override {
        statusText = bytes;
        statusCodePage = codePage;
    }
    void DisplayPage(const std::string&) override {}
    void NavigateBrowser(const std::string&) override {}
    bool RunPageScript(const std::string&) override { return true; }
    std::string StartPageUrl() const override { return {}; }
    void ShowSelectedEntry() override { ++shownEntries; }
    void StartLayoutCheck() override { ++layoutChecks; }
    void FocusSearchBox() override {}
    void RedrawDialog() override {}
    void RunCommand(unsigned) override {}
    void CheckMenuItem(unsigned id, bool checked) override { checks[id] = checked; }

    std::mutex m_mutex;
    bool progressShown = false;
    int progressShows = 0;
    std::pair<uint32_t, uint32_t> progressRange{~0u, ~0u};
    std::atomic<uint32_t> lastProgressPos{~0u};
    std::atomic<uint32_t> progressUpdates{0};
    std::vector<std::pair<unsigned, unsigned>> timers;
    std::string statusText;
    int statusCodePage = 0;
    int shownEntries = 0;
    int layoutChecks = 0;
    std::map<unsigned, bool> checks;

  private:
    IResultList& m_list;
};

// The small dictionary written into a fresh program folder and loaded into a FakeDialog.
struct SmallProgram {
    explicit SmallProgram(const std::string& name, IResultList& list)
        : folder(FreshFolder(name)), dlg(list) {
        std::vector<mkdb::SourceError> errors;
        EXPECT_TRUE(mkdb::WriteDatabases(SmallDictionary(), folder, errors));
        EXPECT_TRUE(dlg.LoadFrom(folder));
    }
    // The list words of hebrew.db positions.
    std::vector<std::string> Words(const std::vector<uint32_t>& positions) const {
        std::vector<std::string> words;
        for (uint32_t p : positions) {
            VerbRecord r;
            words.push_back(dlg.m_pHebrewDb->ReadVerbRecord(p, r) ? std::string(r.secondText)
                                                                  : "<unreadable>");
        }
        return words;
    }
    std::string folder;
    FakeDialog dlg;
};

}  // namespace quilmora::test
