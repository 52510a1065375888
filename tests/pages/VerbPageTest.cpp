// The verb page: where each form goes, which cell an entry highlights, the labels of the
// three interface languages, and that a page shows nothing of its template tokens or of
// the verb shown before it.

#include <gtest/gtest.h>

#include <regex>

#include "PageFixture.h"
#include "pages/MarkupWord.h"
#include "pages/VerbPage.h"
#include "pages/VerbPageTexts.h"

namespace quilmora::pages {
namespace {

using test::ConjugationCells;
using test::FormsCell;

// The spaces around the tag belong to the expected cell content, which is compared exactly.
const std::string kRedBar = " <font color='red'>|</font> ";

// Unique Hebrew bytes per verb and form.
std::string FormText(uint32_t verb, uint16_t form) {
    // The form number is split in base 27, as code page 1255 has 27 Hebrew letters from 0xE0 to
    // 0xFA. Verb 1, form 71 gives 71 % 27 = 17 and 71 / 27 = 2, so the bytes are E1 F1 E2.
    // Quotient and remainder together give back the form, so no two forms of a verb share a text.
    return {static_cast<char>(0xE0 + verb), static_cast<char>(0xE0 + form % 27),
            static_cast<char>(0xE0 + form / 27)};
}

std::string Markup(std::string_view text) {
    return MarkupWord(PageStyle{}, 1255, text);
}

// Adds one record for each number in forms. The model is used only if 98 is listed and the root
// only if 99 is, so a verb without them simply leaves those numbers out.
void AddVerb(mkdb::Dictionary& d, uint32_t verb, uint32_t table, std::vector<uint16_t> forms,
             std::string model = "", std::string root = "\xE0\xE1\xE2") {
    for (const uint16_t f : forms) {
        mkdb::VerbEntry e = test::Rec(verb, f, table, FormText(verb, f), "w");
        if (f == 98) {
            e.listWord = model;
        } else if (f == 99) {
            e.listWord = root;
        } else if (f >= 100) {
            // The bytes are "писать" in code page 1251, with the form number added to tell the
            // translations apart: form 101 reads "писать101".
            e.russianText = "\xEF\xE8\xF1\xE0\xF2\xFC" + std::to_string(f);
        }
        d.records.push_back(e);
    }
}

// Verb 1 (table 30100): every form with a cell, forms 7, 71 and 72, a model with "=00",
// the root and three translations. Verb 2 (10100): forms 0, 21, a plain model and the
// root. Verb 3 (20100): form 21 and a translation, no infinitive and no root.
mkdb::Dictionary VerbDictionary() {
    mkdb::Dictionary d;
    AddVerb(d, 1, 30100, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15,  16,  17,
                          19, 20, 21, 22, 23, 24, 31, 32, 33, 34, 71, 72, 98, 99, 100, 101, 102},
            "x\xE1=00");
    // The model's literal is split because a hex escape takes every hex digit after it: written in
    // one piece, "\xE00" would be a single escape and not the byte E0 followed by the digit 0.
    AddVerb(d, 2, 10100, {0, 21, 98, 99},
            "\xE0"
            "0\xE1",
            "\xF0\xF1\xF2");
    // Forms 98 and 99 are missing here, so the default root and model reach no record.
    AddVerb(d, 3, 20100, {21, 100});
    return d;
}

class VerbPageTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        test::LoadDictionary(dlg, VerbDictionary());
    }
    // The page comes back by reference, so a test that needs it after another build stores it in a
    // string of its own.
    const std::string& Build(uint32_t verb, uint16_t form) {
        BuildVerbPage(dlg, dlg, test::PositionOf(dlg, verb, form));
        return dlg.LastPage();
    }
};

TEST_F(VerbPageTest, EachFormStandsInItsCell) {
    const auto cells = ConjugationCells(Build(1, 0));
    // The checks below index into cells, so a wrong count has to end the test here.
    ASSERT_EQ(cells.size(), 60u);
    struct Placed {
        uint16_t form;
        size_t cell;
    };
    // These forms follow no simple step from number to cell. Form 8 fills cell (7, 3) although the
    // verb also has form 7, which has no text of its own on the page but highlights that same cell
    // in EntryHighlightsItsCell.
    std::vector<Placed> placed = {{0, test::kInfinitiveCell}, {8, FormsCell(7, 3)},
                                  {9, FormsCell(8, 3)},       {19, FormsCell(8, 2)},
                                  {20, FormsCell(9, 2)},      {23, FormsCell(3, 0)},
                                  {24, FormsCell(4, 0)}};
    for (uint16_t f = 1; f <= 6; ++f) {
        placed.push_back({f, FormsCell(f, 3)});
    }
    // Forms 11 to 17 drop the ten: form 11 goes to (1, 2), form 17 to (7, 2).
    for (uint16_t f = 11; f <= 17; ++f) {
        placed.push_back({f, FormsCell(f - 10u, 2)});
    }
    // Forms 31 to 34 go to (6, 0) up to (9, 0), below form 24 in (4, 0).
    for (uint16_t f = 31; f <= 34; ++f) {
        placed.push_back({f, FormsCell(f - 25u, 0)});
    }
    for (const Placed& p : placed) {
        EXPECT_EQ(cells[p.cell].content, Markup(FormText(1, p.form))) << "form " << p.form;
    }
    // Additional forms 71 and 72 stand before their base forms behind a red bar.
    EXPECT_EQ(cells[FormsCell(1, 0)].content,
              Markup(FormText(1, 71)) + kRedBar + Markup(FormText(1, 21)));
    EXPECT_EQ(cells[FormsCell(2, 0)].content,
              Markup(FormText(1, 72)) + kRedBar + Markup(FormText(1, 22)));
    // No form of this verb belongs in this cell, which shows a dash and not an empty content.
    EXPECT_EQ(cells[FormsCell(9, 3)].content, "-");
    EXPECT_EQ(cells[test::kTableCell].content, "30100");
    EXPECT_EQ(cells[test::kBinyanCell].content, "3");
    // The root cell shows the text of form 99 itself, bytes E1 F2 E3, and not the root that
    // AddVerb puts into that record's listWord.
    EXPECT_EQ(cells[test::kRootCell].content, Markup(FormText(1, 99)));
    EXPECT_EQ(cells[test::kModelCell].content, Markup("00=\xE1x"));  // "=00": reversed
}

TEST_F(VerbPageTest, ModelWithoutTheMarkIsShownAsStored) {
    const auto cells = ConjugationCells(Build(2, 0));
    // A "0" in the model isn't enough to turn it round: without "=00" the bytes keep their stored
    // order.
    EXPECT_EQ(cells[test::kModelCell].content, Markup("\xE0"
                                                      "0\xE1"));
}

TEST_F(VerbPageTest, EntryHighlightsItsCell) {
    // SIZE_MAX can't be an index into the cells, so it stands for a page without a highlight.
    constexpr size_t kNone = SIZE_MAX;
    struct Case {
        uint16_t form;
        uint16_t filterKind;
        size_t cell;
    };
    // An additional form highlights its base form's cell, so 72 and 22 lead to the same one. The
    // model (98) and a translation (101) highlight nothing. Under the Russian infinitives filter
    // both entries tried, 22 and 98, highlight (4, 3), the cell of form 4, whatever their own
    // number.
    const Case cases[] = {
        {22, QUERY_ALL_FORMS, FormsCell(2, 0)},
        {72, QUERY_ALL_FORMS, FormsCell(2, 0)},
        {7, QUERY_ALL_FORMS, FormsCell(7, 3)},
        {0, QUERY_ALL_FORMS, test::kInfinitiveCell},
        {99, QUERY_ALL_FORMS, test::kRootCell},
        {98, QUERY_ALL_FORMS, kNone},
        {101, QUERY_ALL_FORMS, kNone},
        {22, QUERY_RUSSIAN_INFINITIVES, FormsCell(4, 3)},
        {98, QUERY_RUSSIAN_INFINITIVES, FormsCell(4, 3)},
    };
    for (const Case& c : cases) {
        // The filter kind has to be set before the build, because the highlight is chosen while
        // the page is made.
        dlg.m_query.filterKind = c.filterKind;
        const std::string& page = Build(1, c.form);
        const auto cells = ConjugationCells(page);
        const std::string mark = "bgcolor='#ffd988'";
        // The count covers the whole page and the tag check below names the cell. Together they
        // show that the right cell is highlighted and no other is.
        EXPECT_EQ(test::Count(page, mark), c.cell == kNone ? 0u : 1u) << "form " << c.form;
        if (c.cell != kNone) {
            EXPECT_NE(cells[c.cell].startTag.find(mark), std::string::npos) << "form " << c.form;
        }
    }
}

TEST_F(VerbPageTest, HeaderLabelsInEachInterfaceLanguage) {
    const auto russian = [](std::string_view label) {
        return MarkupWord(PageStyle{}, 1251, label);
    };
    const auto hebrew = [](std::string_view label) { return MarkupWord(PageStyle{}, 1255, label); };
    struct Case {
        uint32_t language;
        std::vector<std::string> labels;
    };
    // The first five cells are the header, and cell i carries label i + 3 of the Russian and
    // Hebrew tables. English labels stand as plain text, the other two as MarkupWord output.
    const Case cases[] = {
        {UI_ENGLISH, {"Table", "Binyan", "Model", "Root", "Infinitive"}},
        {UI_RUSSIAN,
         {russian(kRussianLabels[3]), russian(kRussianLabels[4]), russian(kRussianLabels[5]),
          russian(kRussianLabels[6]), russian(kRussianLabels[7])}},
        {UI_HEBREW,
         {hebrew(kHebrewLabels[3]), hebrew(kHebrewLabels[4]), hebrew(kHebrewLabels[5]),
          hebrew(kHebrewLabels[6]), hebrew(kHebrewLabels[7])}},
        {9, {"", "", "", "", ""}},  // no such language: the tokens go, nothing comes
    };
    for (const Case& c : cases) {
        dlg.m_nUiLanguage = c.language;
        const auto cells = ConjugationCells(Build(1, 0));
        ASSERT_GE(cells.size(), 5u) << "language " << c.language;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(cells[i].content, c.labels[i]) << "language " << c.language;
        }
    }
    // The expected labels above come from MarkupWord, so one of them is also compared with its
    // references written out: 1058 is Т, the first letter of "Таблица".
    EXPECT_EQ(russian(kRussianLabels[3]),
              "<span class=\"ar small\">&#1058;&#1072;&#1073;&#1083;&#1080;&#1094;&#1072;</span>");
}

TEST_F(VerbPageTest, PageKeepsNoTokenAndStaysBalanced) {
    // A pattern needs only the start of a token: a leftover p_12 is already caught as p_1.
    const std::regex token(R"(p_[0-9a]|p_tnum|p_bin|p_font|fparam_|i_[0-9])");
    // The three verbs cover a nearly full table, a verb without translations and one without
    // infinitive or root, so both filled and empty places are searched for tokens.
    for (const uint32_t verb : {1u, 2u, 3u}) {
        const std::string& page = Build(verb, 21);
        EXPECT_FALSE(std::regex_search(page, token)) << "verb " << verb;
        // The opening tags are counted without their '>', because many carry attributes. The first
        // pair names its type so that the bare lists after it can take the same one.
        for (const auto& [open, close] : {std::pair{"<table", "</table>"},
                                          {"<td", "</td>"},
                                          {"<div", "</div>"},
                                          {"<th", "</th>"}}) {
            EXPECT_EQ(test::Count(page, open), test::Count(page, close))
                << open << " in verb " << verb;
        }
    }
    // Verb 2 has no translation: an empty box, then its close.
    const auto cells = ConjugationCells(Build(2, 21));
    EXPECT_NE(dlg.LastPage().find("id=\"scrl_id\"></div></td></tr></table></td></tr></table>"),
              std::string::npos);
    EXPECT_EQ(cells[FormsCell(1, 3)].content, "");  // form 1 missing: empty
    EXPECT_EQ(cells[FormsCell(1, 0)].content, Markup(FormText(2, 21)));
}

TEST_F(VerbPageTest, NothingOfThePreviousVerbRemains) {
    // This is a copy, as the two builds that follow replace the dialog's last page.
    const std::string alone = Build(3, 21);
    // Verb 1 has an infinitive, a root and many forms that verb 3 lacks, so a text that wasn't
    // cleared would show up in the third build.
    Build(1, 0);
    EXPECT_EQ(Build(3, 21), alone);
    const auto cells = ConjugationCells(alone);
    EXPECT_EQ(cells[test::kRootCell].content, "");
    EXPECT_EQ(cells[test::kInfinitiveCell].content, "");
    EXPECT_EQ(cells[FormsCell(1, 0)].content, Markup(FormText(3, 21)));
    EXPECT_EQ(alone.find("#e6e5e9"), std::string::npos);  // panel: plain names only
    EXPECT_EQ(alone.find("<a href"), std::string::npos);
}

TEST_F(VerbPageTest, FormsPlacedAgainIntoTheKeptTextsAssembleTheSamePage) {
    const std::string expected = Build(1, 22);
    // Building with form 0 first leaves another highlight in the dialog, so the comparison below
    // also shows that AssemblePage takes the highlight from its own argument, 22.
    Build(1, 0);
    db::VerbWalk walk(*dlg.m_pHebrewDb, 1);
    VerbRecord record;
    // Next fills the record and returns false at the end of the verb. Records from 100 up are
    // translations, whose rows are still in the kept translation text, so only the forms are
    // placed again.
    while (walk.Next(record)) {
        if (record.formNumber < 100) {
            PlaceForm(dlg, record);
        }
    }
    AssemblePage(dlg, dlg, 22);
    EXPECT_EQ(dlg.LastPage(), expected);
    // And through fresh parts, for a verb without an infinitive.
    const std::string other = Build(3, 21);
    Build(1, 0);
    // The translation text is emptied by hand and verb 3's own translation is not put back, so the
    // page can't equal the full build. That is why only the start tag of form 21's cell and the
    // empty root are compared.
    dlg.m_pageParts.translationText = "";
    PlaceVerbForms(dlg, 3);
    AssemblePage(dlg, dlg, 21);
    EXPECT_EQ(ConjugationCells(dlg.LastPage())[FormsCell(1, 0)].startTag,
              ConjugationCells(other)[FormsCell(1, 0)].startTag);
    EXPECT_EQ(ConjugationCells(dlg.LastPage())[test::kRootCell].content, "");
}

TEST_F(VerbPageTest, AssemblyEndsWithTheRowToggleAtOne) {
    // The toggle starts at 0 and verb 2 has no rows to flip it, so a 1 afterwards has to come from
    // the build itself.
    dlg.m_rowToggle = 0;
    Build(2, 0);  // no translation rows to flip it
    EXPECT_EQ(dlg.m_rowToggle, 1);
    // Three flips are an odd number: starting from 1 they would end at 0 if nothing set the toggle
    // again afterwards.
    Build(1, 0);  // three rows flip it three times
    EXPECT_EQ(dlg.m_rowToggle, 1);
}

TEST_F(VerbPageTest, PageStartsWithTheHeadAndEndsWithTheTail) {
    // The style is changed before the build, which takes the head text and the font classes from
    // it.
    dlg.m_pageStyle.headText = MakeHeadText("ar 15");
    dlg.m_pageStyle.small = false;
    const std::string& page = Build(1, 0);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check
    // that doesn't search the rest of the page.
    EXPECT_EQ(page.rfind(dlg.m_pageStyle.headText, 0), 0u);
    EXPECT_TRUE(page.ends_with("</td> </tr> </table> </body> </html>"));
    EXPECT_NE(page.find("<body bgcolor=\"#ffffff\" class=\"ar 15\">"), std::string::npos);
    EXPECT_NE(page.find("cellpadding=0 class=\"ar big\">"), std::string::npos);
    EXPECT_NE(page.find("class=\"ar big bintab\""), std::string::npos);
}

}  // namespace
}  // namespace quilmora::pages
