#pragma once
// Databases written from a dictionary made in
// code, and readers of the page's cells and panel rows.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/ProgramData.h"
#include "db/Walk.h"
#include "pages/VerbPageTexts.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/Hosts.h"
#include "tools/mkdb/Builder.h"

namespace quilmora::pages::test {

using quilmora::test::ListlessDialog;

// Fixture entries with texts given as code-page bytes.
inline mkdb::VerbEntry Rec(uint32_t verbId, uint16_t form, uint32_t table, std::string pageText,
                           std::string listWord, std::string russianText = "") {
    mkdb::VerbEntry e;
    e.verbId = verbId;
    e.formNumber = form;
    e.tableNumber = table;
    e.pageText = std::move(pageText);
    e.listWord = std::move(listWord);
    e.russianText = std::move(russianText);
    return e;
}
inline mkdb::GroupRow Row(uint32_t group, uint32_t verbId, uint16_t flag, std::string russian,
                          std::string hebrew) {
    mkdb::GroupRow r;
    r.groupNumber = group;
    r.hebrewVerbId = verbId;
    r.rowFlag = flag;
    r.russianText = std::move(russian);
    r.hebrewText = std::move(hebrew);
    return r;
}
inline mkdb::SearchWord Word(uint32_t key, uint16_t form, uint16_t listedRows, std::string text) {
    mkdb::SearchWord w;
    w.wordKey = key;
    w.form = form;
    w.listedRowsFlag = listedRows;
    w.text = std::move(text);
    return w;
}

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes) {
        s += static_cast<char>(b);
    }
    return s;
}

// Writes the dictionary's databases into a fresh folder and loads them into dlg.
inline void LoadDictionary(ProgramData& dlg, const mkdb::Dictionary& dictionary) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      (std::string("pages-") + info->test_suite_name() + "-" +
                                       info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<mkdb::SourceError> errors;
    ASSERT_TRUE(mkdb::WriteDatabases(dictionary, dir.string(), errors))
        << (errors.empty() ? "" : errors[0].ToString());
    ASSERT_TRUE(quilmora::test::LoadDatabases(dlg, dir.string() + "/"));
}

// Position of the verb's record with the form, or UINT32_MAX.
inline uint32_t PositionOf(const ProgramData& dlg, uint32_t verbId, uint16_t form) {
    db::VerbWalk walk(*dlg.m_pHebrewDb, verbId);
    VerbRecord record;
    while (const auto position = walk.Next(record)) {
        if (record.formNumber == form) {
            return *position;
        }
    }
    return UINT32_MAX;
}

inline VerbRecord RecordOf(const ProgramData& dlg, uint32_t verbId, uint16_t form) {
    VerbRecord record;
    EXPECT_TRUE(dlg.m_pHebrewDb->ReadVerbRecord(PositionOf(dlg, verbId, form), record));
    return record;
}

// Every test starts in Hebrew input, with the head that start-up prepares, and leaves the
// globals as it found them.
class PageTest : public ::testing::Test {
  protected:
    void SetUp() override { dlg.m_pageStyle.headText = MakeHeadText("ar 15"); }
    quilmora::test::GlobalsGuard globals;
    ListlessDialog dlg;
};

struct Cell {
    std::string startTag;  // "<td align=right bgcolor='#ffd988'>"
    std::string content;
};

// The cells of the conjugation part (header table, then forms table), in source order.
inline std::vector<Cell> ConjugationCells(const std::string& page) {
    std::vector<Cell> cells;
    size_t pos = page.find("<img src=\"img/vcf_");  // vcf_e, vcf_r or vcf_h
    if (pos == std::string::npos) {
        return cells;
    }
    while (true) {
        const size_t td = page.find("<td", pos);
        const size_t th = page.find("<th", pos);
        const size_t start = std::min(td, th);
        if (start == std::string::npos) {
            break;
        }
        const size_t tagEnd = page.find('>', start);
        const std::string close = start == td ? "</td>" : "</th>";
        const size_t end = page.find(close, tagEnd);
        if (tagEnd == std::string::npos || end == std::string::npos) {
            break;
        }
        cells.push_back(
            {page.substr(start, tagEnd + 1 - start), page.substr(tagEnd + 1, end - tagEnd - 1)});
        pos = end + close.size();
    }
    return cells;
}

// Indexes into ConjugationCells: the header table's data row, and the forms table's rows
// 1..9 with columns present 0, person 1, future 2, past 3, pronoun 4.
constexpr size_t kTableCell = 5;
constexpr size_t kBinyanCell = 6;
constexpr size_t kModelCell = 7;
constexpr size_t kRootCell = 8;
constexpr size_t kInfinitiveCell = 9;
constexpr size_t FormsCell(size_t row, size_t column) {
    return 15 + (row - 1) * 5 + column;
}

inline size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + 1)) {
        ++n;
    }
    return n;
}

}  // namespace quilmora::pages::test
