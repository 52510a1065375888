#pragma once
// A small dictionary whose lists are derived by hand in the tests, a recording dialog for
// the worker and the commands, and a plain result list.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <unistd.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "query/QueryCommands.h"
#include "query/SearchWorker.h"
#include "tests/support/Hosts.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::query::test {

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
    for (const auto& [key, text] : std::initializer_list<std::pair<uint32_t, const char*>>{
             {2001, "write"}, {2002, "writes"}}) {
        mkdb::SearchWord w;
        w.wordKey = key;
        w.text = text;
        d.englishWords.push_back(w);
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

// Unwritten entries hold a marker, so a read of one shows.
struct PlainList : quilmora::test::TableResultList {
    PlainList() : quilmora::test::TableResultList(0xDEADBEEF) {}
};

// A recording dialog whose command hooks record the check marks and the status line and
// start real queries on the worker thread.
struct FakeDialog : quilmora::test::TestDialog {
    explicit FakeDialog(core::IResultList& list) : quilmora::test::TestDialog(list) {}

    bool LoadFrom(const std::string& folder) {
        return quilmora::test::LoadDatabases(*this, folder);
    }

    query::QueryCommandHooks CommandHooks() {
        query::QueryCommandHooks hooks;
        hooks.startQuery = [this](uint32_t kind) { query::StartQuery(*this, *this, kind); };
        hooks.checkMenuItem = [this](unsigned id, bool checked) { checks[id] = checked; };
        hooks.setStatusText = [this](const std::string& bytes, int codePage) {
            statusText = bytes;
            statusCodePage = codePage;
        };
        return hooks;
    }

    std::string statusText;
    int statusCodePage = 0;
    std::map<unsigned, bool> checks;
};

// The small dictionary written into a fresh program folder and loaded into a FakeDialog.
struct SmallProgram {
    explicit SmallProgram(const std::string& name, core::IResultList& list)
        : folder(FreshFolder(name)), dlg(list) {
        std::vector<mkdb::SourceError> errors;
        EXPECT_TRUE(mkdb::WriteDatabases(SmallDictionary(), folder, errors));
        EXPECT_TRUE(dlg.LoadFrom(folder));
    }
    // The list words of hebrew.db positions.
    std::vector<std::string> Words(const std::vector<uint32_t>& positions) const {
        std::vector<std::string> words;
        for (uint32_t p : positions) {
            db::VerbRecord r;
            words.push_back(dlg.m_pHebrewDb->ReadVerbRecord(p, r) ? std::string(r.secondText)
                                                                  : "<unreadable>");
        }
        return words;
    }
    std::string folder;
    FakeDialog dlg;
};

}  // namespace quilmora::query::test
