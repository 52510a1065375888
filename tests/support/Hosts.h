// Stand-ins for the main dialog below app/: a result list with no rows, a host that records
// what the search worker and the page layer ask of the window, and a TestDialog that holds
// the program data beside such a host.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/PageHost.h"
#include "core/ProgramData.h"
#include "core/ResultList.h"
#include "core/WorkerHost.h"

namespace quilmora::test {

// A list with no table and no rows: what a page build sees when nothing is selected.
class NullResultList : public core::IResultList {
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

// A result list that holds its table and no rows, and counts the worker's calls. An entry
// past the table is not stored but marked in `overflowed`, for the test to fail on.
class TableResultList : public core::IResultList {
  public:
    explicit TableResultList(uint32_t unwritten = 0) : m_table(core::kItemTableSize, unwritten) {}
    void SetEntry(uint32_t index, uint32_t value) override {
        if (index >= m_table.size()) {
            overflowed = true;
            return;
        }
        if (index == 0) {
            std::fill(m_table.begin(), m_table.end(), 0u);
        }
        m_table[index] = value;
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

    // The first EntryCount() entries.
    std::vector<uint32_t> Entries() const {
        const auto n = static_cast<std::ptrdiff_t>(std::min<size_t>(m_count, m_table.size()));
        return {m_table.begin(), m_table.begin() + n};
    }
    std::atomic<int> setEntryCalls{0};
    std::atomic<int> countCalls{0};
    std::atomic<int> removeCalls{0};
    std::atomic<bool> overflowed{false};

  private:
    std::vector<uint32_t> m_table;
    uint32_t m_count = 0;
};

// Records every call of the worker and the page layer. The worker's calls may come from its
// thread, so they lock or store atomically; the page calls are user-interface thread only.
class RecordingHost : public core::WorkerHost, public core::PageHost {
  public:
    explicit RecordingHost(core::IResultList& list, std::string startPageUrl = {})
        : m_list(list), m_startPageUrl(std::move(startPageUrl)) {}

    core::IResultList& ResultList() override { return m_list; }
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

    void DisplayPage(const std::string& html) override { pages.push_back(html); }
    void NavigateBrowser(const std::string& url) override { navigations.push_back(url); }
    bool RunPageScript(const std::string& script) override {
        scripts.push_back(script);
        return true;
    }
    std::string StartPageUrl() const override { return m_startPageUrl; }
    void FocusSearchBox() override {}
    void RedrawDialog() override {}
    void StartQuery(uint32_t kind) override { startedQueries.push_back(kind); }

    const std::string& LastPage() const { return pages.back(); }

    std::mutex m_mutex;
    bool progressShown = false;
    int progressShows = 0;
    std::pair<uint32_t, uint32_t> progressRange{~0u, ~0u};
    std::atomic<uint32_t> lastProgressPos{~0u};
    std::atomic<uint32_t> progressUpdates{0};
    std::vector<std::pair<unsigned, unsigned>> timers;
    std::vector<std::string> pages;
    std::vector<std::string> navigations;
    std::vector<std::string> scripts;
    std::vector<uint32_t> startedQueries;

  private:
    core::IResultList& m_list;
    std::string m_startPageUrl;
};

// Keeps only the last progress position and the size of the last page shown: for
// benchmarks, where recording every call would cost time and grow without bound.
class NullHost : public core::WorkerHost, public core::PageHost {
  public:
    explicit NullHost(core::IResultList& list) : m_list(list) {}

    core::IResultList& ResultList() override { return m_list; }
    void ShowProgress(bool) override {}
    void SetProgressRange(uint32_t, uint32_t) override {}
    void SetProgressPos(uint32_t pos) override {
        lastProgressPos.store(pos, std::memory_order_relaxed);
    }
    void SetDialogTimer(unsigned, unsigned) override {}
    void DisplayPage(const std::string& html) override { shownBytes = html.size(); }
    void NavigateBrowser(const std::string&) override {}
    bool RunPageScript(const std::string&) override { return true; }
    std::string StartPageUrl() const override { return {}; }
    void FocusSearchBox() override {}
    void RedrawDialog() override {}
    void StartQuery(uint32_t) override {}

    std::atomic<uint32_t> lastProgressPos{0};
    size_t shownBytes = 0;

  private:
    core::IResultList& m_list;
};

// The program data and a recording host in one object, as the main dialog holds them.
struct TestDialog : core::ProgramData, RecordingHost {
    explicit TestDialog(core::IResultList& list, std::string startPageUrl = {})
        : RecordingHost(list, std::move(startPageUrl)) {}
};

// A TestDialog over a list with no rows.
struct ListlessDialog : TestDialog {
    explicit ListlessDialog(std::string startPageUrl = {})
        : TestDialog(m_noList, std::move(startPageUrl)) {}

  private:
    NullResultList m_noList;
};

// Loads the three databases of a program folder (ending in "/") into `data`.
inline bool LoadDatabases(core::ProgramData& data, const std::string& folder) {
    data.m_pHebrewDb = std::make_unique<db::HebrewDb>(folder + "hebrew.db");
    data.m_pRussianDb = std::make_unique<db::RussianDb>(folder + "russian.db");
    data.m_pRuSearchDb = std::make_unique<db::RuSearchDb>(folder + "rusearch.db");
    // The English files are optional, as for the program: loaded when the folder has them.
    data.m_pEnglishDb = std::make_unique<db::RussianDb>(folder + "english.db");
    data.m_pEnSearchDb = std::make_unique<db::RuSearchDb>(folder + "ensearch.db");
    if (!data.m_pEnglishDb->Load() || !data.m_pEnSearchDb->Load()) {
        data.m_pEnglishDb.reset();
        data.m_pEnSearchDb.reset();
    }
    return data.m_pHebrewDb->Load() && data.m_pRussianDb->Load() && data.m_pRuSearchDb->Load();
}

}  // namespace quilmora::test
