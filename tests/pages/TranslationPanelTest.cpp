// The translation panel: a verb's translation rows in Hebrew input, a Russian word's
// header and selectable rows in Russian input, and the pages of Russian words that have
// no verb to show.

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/MarkupWord.h"
#include "pages/VerbPage.h"

namespace quilmora::pages {

using core::INPUT_RUSSIAN;
using core::InputMode;
using core::PageStyle;

namespace {

using core::INPUT_ENGLISH;
using test::ConjugationCells;
using test::FormsCell;

std::string Hebrew(std::string_view text) {
    return MarkupWord(PageStyle{}, 1255, text);
}
std::string Russian(std::string_view text) {
    return MarkupWord(PageStyle{}, 1251, text);
}

// Verbs 1 (10100), 2 (20100), 3 (30100): forms 0, 22, 99, and for verb 1 three translations.
// Russian groups: 5 with four rows (verbs 1, 2, 3, 1), 6 with rows flagged 0, 1, 1 (verbs
// 2, 3, 1), 7 with no flagged row. Search entries: 0 -> group 5 (form 22), 1 -> group 6
// listed rows only, 2 -> group 7 listed rows only, 3 -> group 9, which has no record.
mkdb::Dictionary WordDictionary() {
    mkdb::Dictionary d;
    for (uint32_t v = 1; v <= 3; ++v) {
        for (const int f : {0, 22, 99}) {
            d.records.push_back(test::Rec(v, static_cast<uint16_t>(f), v * 10000 + 100,
                                          test::Bytes({0xE0 + static_cast<int>(v), 0xE0 + f % 27}),
                                          "w"));
        }
    }
    for (uint16_t t = 0; t < 3; ++t) {
        d.records.push_back(test::Rec(1, static_cast<uint16_t>(100 + t), 10100,
                                      test::Bytes({0xF0, 0xE0 + t}), "-",
                                      test::Bytes({0xE0, 0xF0 + t})));
        // Every translation record carries the verb's English senses whole.
        d.records.back().fourthText = "to write;to compose  ; to <b>0=x&y ";
    }
    const auto row = [&](uint32_t group, uint32_t verb, uint16_t flag, int letter) {
        d.groupRows.push_back(
            test::Row(group, verb, flag, test::Bytes({0xE2, letter}), test::Bytes({0xE5, letter})));
    };
    row(5, 0, 0, 0xE0);
    row(5, 1, 0, 0xE1);
    row(5, 2, 0, 0xE2);
    row(5, 3, 0, 0xE3);
    row(5, 1, 0, 0xE4);
    row(6, 0, 0, 0xE0);
    row(6, 2, 0, 0xE1);
    row(6, 3, 1, 0xE2);
    row(6, 1, 1, 0xE3);
    row(7, 0, 0, 0xE0);
    row(7, 1, 0, 0xE1);
    d.searchWords = {test::Word(5001, 22, 0, "\xF1\xEB"), test::Word(6002, 0, 1, "\xF1\xEC"),
                     test::Word(7001, 0, 1, "\xF1\xED"), test::Word(9001, 0, 0, "\xF1\xEE")};
    // English: group 2 "write" with rows for verbs 3 (its first sense) and 1; entries 0 ->
    // "write", 1 -> "wrote" (form 4, the flagged rows only).
    d.englishRows = {test::Row(2, 0, 0, "write", ""),
                     test::Row(2, 3, 1, "to write", test::Bytes({0xE5, 0xE1})),
                     test::Row(2, 1, 0, "to write (<down>)", test::Bytes({0xE5, 0xE2}))};
    d.englishWords = {test::Word(2001, 0, 0, "write"), test::Word(2003, 4, 1, "wrote")};
    return d;
}

class TranslationPanelTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        test::LoadDictionary(dlg, WordDictionary());
    }
    const std::string& BuildWord(uint32_t entryIndex, uint16_t mode = INPUT_RUSSIAN) {
        InputMode = mode;
        BuildVerbPage(dlg, dlg, entryIndex * 48);
        return dlg.LastPage();
    }
};

// English translations: one row per English sense, the text as it stands (escaped), no
// markup span; switching back gives the Russian rows byte for byte.
TEST_F(TranslationPanelTest, EnglishTranslationRowsAreTheSensesAsTheyStand) {
    BuildVerbPage(dlg, dlg, test::PositionOf(dlg, 1, 0));
    const std::string russian = dlg.m_pageParts.translationText;
    dlg.m_pageStyle.englishTranslations = true;
    BuildVerbPage(dlg, dlg, test::PositionOf(dlg, 1, 0));
    const std::string& english = dlg.m_pageParts.translationText;
    const char* senses[] = {"to write", "to compose", "to &lt;b&gt;0=x&amp;y"};
    for (const char* sense : senses) {
        EXPECT_EQ(test::Count(english, std::string("<div align=left dir=ltr>") + sense +
                                           "</div></td></tr></table>"),
                  1u)
            << sense;
    }
    EXPECT_EQ(test::Count(english, "<tr bgcolor="), 3u);  // one row a sense, not a record
    EXPECT_EQ(test::Count(english, Hebrew(test::Bytes({0xF0, 0xE0}))), 3u);
    EXPECT_EQ(english.find(Russian(test::Bytes({0xE0, 0xF0}))), std::string::npos);
    dlg.m_pageStyle.englishTranslations = false;
    BuildVerbPage(dlg, dlg, test::PositionOf(dlg, 1, 0));
    EXPECT_EQ(dlg.m_pageParts.translationText, russian);
}

TEST_F(TranslationPanelTest, EnglishWordListsItsRowsAsLinksWithPlainText) {
    const std::string& page = BuildWord(0, INPUT_ENGLISH);
    const std::string& text = dlg.m_pageParts.translationText;
    EXPECT_NE(text.find("<b><i>write</i></b>"), std::string::npos);
    EXPECT_NE(text.find("#reloadtab_3:0'"), std::string::npos);
    EXPECT_NE(text.find("#reloadtab_1:1'"), std::string::npos);
    EXPECT_NE(text.find("<b>to write (&lt;down&gt;)</b>"), std::string::npos);
    EXPECT_EQ(text.find("class=\"ar small\">to write"), std::string::npos);
    EXPECT_EQ(dlg.m_pageParts.translationRowCount, 2);
    // The first row's verb (3) with the entry's form.
    EXPECT_EQ(ConjugationCells(page)[test::kInfinitiveCell].content, Hebrew("\xE3\xE0"));
    // A form other than the base lists the main senses only.
    BuildWord(1, INPUT_ENGLISH);
    EXPECT_EQ(dlg.m_pageParts.translationRowCount, 1);
    EXPECT_EQ(dlg.m_pageParts.keptHighlightForm, 4);
}

TEST_F(TranslationPanelTest, VerbTranslationRowsAlternate) {
    BuildVerbPage(dlg, dlg, test::PositionOf(dlg, 1, 0));
    const std::string box =
        "<td valign=top><img src=\"img/trn_e.png\" style=\"margin-left: 2px; margin-top: 5px;\">"
        "<table height=149 bgcolor=\"#FFFFFF\" style=\"border: 1px solid #7f9db9; margin-left: "
        "2px;\" "
        "width=\"99%\" cellspacing=0 class=\"ar small\"><tr><td style=\"padding-left: 3px; "
        "padding-right: 3px;\"><div class=\"scrl\" id=\"scrl_id\">";
    const std::string starts[] = {
        "<table width=\"100%\" cellspacing=0 style=\"margin-top: 0px;\" dir=rtl><tr "
        "bgcolor=#fdfcfd>",
        "<table  width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\" dir=rtl><tr "
        "bgcolor=#f7f7f9>",
        "<table width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\" dir=rtl><tr "
        "bgcolor=#fdfcfd>"};
    std::string expected = box;
    for (int t = 0; t < 3; ++t) {
        expected +=
            starts[t] + "<td width=\"45%\"><div dir=rtl align=right><b>" +
            Hebrew(test::Bytes({0xF0, 0xE0 + t})) +
            "</b></div></td><td align=center><img src=\"img/sqr_s.gif\" style=\"margin-top: "
            "0px;\"></td><td width=\"45%\"><div align=left dir=ltr>" +
            Russian(test::Bytes({0xE0, 0xF0 + t})) + "</div></td></tr></table>";
    }
    EXPECT_EQ(dlg.m_pageParts.translationText, expected);
}

TEST_F(TranslationPanelTest, RussianWordListsItsRowsAsLinks) {
    const std::string& page = BuildWord(0);
    const std::string& text = dlg.m_pageParts.translationText;
    // The header: the word itself, bold and italic, without id or script.
    const std::string header =
        "<table width=\"100%\" cellspacing=0 style=\"margin-top: 0px;\">"
        "<tr bgcolor=#fdfcfd>";
    EXPECT_NE(text.find(header), std::string::npos);
    EXPECT_NE(text.find("<b><i>" + Russian("\xE2\xE0") + "</i></b>"), std::string::npos);
    EXPECT_EQ(test::Count(text, "OnMouseUp"), 4u);
    struct Row {
        const char* shade;
        uint32_t verb;
        int letter;
    };
    const Row rows[] = {
        {"ffd988", 1, 0xE1}, {"fdfcfd", 2, 0xE2}, {"f7f7f9", 3, 0xE3}, {"fdfcfd", 1, 0xE4}};
    for (size_t n = 0; n < 4; ++n) {
        const std::string id = std::to_string(n);
        const std::string start =
            "<table width=\"100%\" cellspacing=0 style=\"margin-top: 2px;\"><tr bgcolor=#" +
            std::string(rows[n].shade) + " id=\"tab_" + id +
            "\" OnMouseUp=\"javascript:{if(document.selection.createRange().text==''){window."
            "location.href='#reloadtab_" +
            std::to_string(rows[n].verb) + ":" + id +
            "'+':'+document.getElementById('scrl_id').scrollTop;}}\" ><td width=\"45%\"><div "
            "dir=rtl align=right>" +
            Hebrew(test::Bytes({0xE5, rows[n].letter})) +
            "</div></td><td align=center><img src=\"img/sqr_s.gif\" style=\"margin-top: "
            "0px;\"></td><td width=\"45%\"><div align=left dir=ltr><b>" +
            Russian(test::Bytes({0xE2, rows[n].letter})) + "</b></div></td></tr></table>";
        EXPECT_NE(text.find(start), std::string::npos) << "row " << n;
    }
    EXPECT_EQ(dlg.m_pageParts.translationRowCount, 4);
    EXPECT_EQ(dlg.m_pageParts.keptHighlightForm, 22);
    // The first row's verb, with the entry's form highlighted, and a panel without links.
    const auto cells = ConjugationCells(page);
    EXPECT_EQ(cells[FormsCell(2, 0)].content, Hebrew("\xE1\xF6"));  // verb 1, form 22
    EXPECT_NE(cells[FormsCell(2, 0)].startTag.find("#ffd988"), std::string::npos);
    EXPECT_EQ(page.find("<a href"), std::string::npos);
    EXPECT_EQ(dlg.m_rowToggle, 1);
}

TEST_F(TranslationPanelTest, ListedRowsOnlyShowTheFlaggedRecords) {
    const std::string& page = BuildWord(1);
    const std::string& text = dlg.m_pageParts.translationText;
    EXPECT_EQ(dlg.m_pageParts.translationRowCount, 2);
    EXPECT_NE(text.find("id=\"tab_0\" OnMouseUp=\"javascript:{if(document.selection.createRange()"
                        ".text==''){window.location.href='#reloadtab_3:0'"),
              std::string::npos);
    EXPECT_NE(text.find("#reloadtab_1:1'"), std::string::npos);
    EXPECT_EQ(text.find("reloadtab_2:"), std::string::npos);
    EXPECT_EQ(ConjugationCells(page)[test::kInfinitiveCell].content, Hebrew("\xE3\xE0"));
}

TEST_F(TranslationPanelTest, WordWithoutVerbShowsOnlyTheWord) {
    struct Case {
        uint32_t entry;
        std::string headerWord;
    };
    // Group 7 has no flagged row; group 9 has no record at all: the search text heads it.
    const Case cases[] = {{2, Russian("\xE2\xE0")}, {3, Russian("\xF1\xEE")}};
    for (const Case& c : cases) {
        BuildWord(0);
        const std::string& page = BuildWord(c.entry);
        EXPECT_NE(page.find("<b><i>" + c.headerWord + "</i></b>"), std::string::npos);
        EXPECT_EQ(test::Count(page, "OnMouseUp"), 0u);
        EXPECT_EQ(dlg.m_pageParts.translationRowCount, 0);
        const auto cells = ConjugationCells(page);
        for (const size_t cell : {test::kRootCell, test::kInfinitiveCell, FormsCell(2, 0)}) {
            EXPECT_EQ(cells[cell].content, "") << "entry " << c.entry;
        }
        EXPECT_EQ(page.find("#e6e5e9"), std::string::npos);
        EXPECT_EQ(page.find("#ffd988"), std::string::npos);
    }
}

}  // namespace
}  // namespace quilmora::pages
