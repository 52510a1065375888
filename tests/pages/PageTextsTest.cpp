// The fixed texts: the Hebrew words written as references and the code-page labels read as
// the words they stand for, and the no-results page of each interface language.

#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "pages/BinyanPanelTexts.h"
#include "pages/MarkupWord.h"
#include "pages/NoResultsPage.h"
#include "pages/VerbPageTexts.h"
#include "text/CodePage.h"

namespace quilmora::pages {
namespace {

// "&#1488;&#1514;" -> UTF-8 "את"; other characters copied.
std::string DecodeReferences(std::string_view refs) {
    // The index i jumps past a whole reference or moves by one plain character. For
    // "&#1488;&#1514;" the first pass has i = 0 and finds ';' at 6, reads the four digits "1488",
    // appends U+05D0 and goes on at 7.
    std::string out;
    for (size_t i = 0; i < refs.size();) {
        if (refs.substr(i, 2) == "&#") {
            // Each "&#" must be closed by ';', since the number's length and the next position
            // both come from it.
            const size_t end = refs.find(';', i);
            text::AppendUtf8(out, static_cast<char32_t>(
                                      std::stoul(std::string(refs.substr(i + 2, end - i - 2)))));
            i = end + 1;
        } else {
            out += refs[i++];
        }
    }
    return out;
}

TEST(PageTextsTest, HebrewWordsOfTheFormsTableInSourceOrder) {
    const std::vector<std::string> expected = {
        "הווה",  "עתיד", "עבר", "יחיד",  "אני", "יחידה", "אתה",   "רבים", "את",  "רבות",  "הוא",
        "ציווי", "היא",  "אתה", "אנחנו", "את",  "אתם/ן", "אתם/ן", "הם/ן", "אתן", "אתן/הן"};
    std::vector<std::string> found;
    const std::string_view t = ConjugationTemplate;
    // Hebrew letters are U+05D0 to U+05EA, 1488 to 1514, so "&#1" finds the first letter of a
    // word. The word runs to the next '<', and the search resumes there, so its later letters
    // don't count as new words. A '/' inside a word is copied, as in "אתם/ן".
    for (size_t pos = t.find("&#1"); pos != std::string_view::npos;) {
        const size_t end = t.find('<', pos);
        found.push_back(DecodeReferences(t.substr(pos, end - pos)));
        pos = t.find("&#1", end);
    }
    // Comparing whole vectors checks order and repeats too: a word that stands twice in the
    // template must be found twice.
    EXPECT_EQ(found, expected);
}

TEST(PageTextsTest, BinyanNamesAndLabelsReadAsTheirWords) {
    const std::vector<std::string> names = {"פעל",   "נפעל",  "פיעל", "פועל",
                                            "הפעיל", "הופעל", "התפעל"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(DecodeReferences(BinyanNames[i]), names[i]);
    }
    const std::vector<std::string> russian = {
        "Биньяны:", "Перевод:", "Формы спряжения глагола:", "Таблица", "Биньян", "Модель",
        "Корень",   "Инфинитив"};
    // The Hebrew words begin at label 3, so label i is compared with hebrew[i - 3]: label 3 with
    // "טבלה", label 7 with "שם פועל".
    const std::vector<std::string> hebrew = {"טבלה", "בניין", "תבנית", "שורש", "שם פועל"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(text::ToUtf8(kRussianLabels[i], 1251), russian[i]);
        if (i >= 3) {
            EXPECT_EQ(text::ToUtf8(kHebrewLabels[i], 1255), hebrew[i - 3]);
        }
    }
}

TEST(PageTextsTest, NoResultsPageInEachLanguage) {
    test::ListlessDialog dlg;
    const std::string start = "<body><br><br><br><center><b>";
    const std::string end = "</b></center></body>";
    dlg.m_nUiLanguage = UI_ENGLISH;
    EXPECT_EQ(NoResultsPage(dlg),
              "<body><br><br><br><center><b>No items found by your request</b></center></body>");
    dlg.m_nUiLanguage = UI_RUSSIAN;
    std::string russian;
    // ASSERT stops the test here, because the expected page below is built from this converted
    // text.
    ASSERT_TRUE(text::FromUtf8("По вашему запросу ничего не найдено", 1251, russian));
    EXPECT_EQ(NoResultsPage(dlg), start + MarkupWord(dlg.m_pageStyle, 1251, russian) + end);
    // The check above uses MarkupWord on both sides, so this one compares with references written
    // out by hand: 1055 is П, 1086 is о, 1074 is в, and the space stays a space.
    EXPECT_NE(NoResultsPage(dlg).find("&#1055;&#1086; &#1074;"), std::string::npos);  // По в
    // Hebrew and the value 7 give the same page: the English sentence, but inside a span that the
    // English page doesn't have.
    for (const uint32_t language : {UI_HEBREW, 7u}) {
        dlg.m_nUiLanguage = language;
        EXPECT_EQ(NoResultsPage(dlg),
                  start + "<span class=\"ar small\">No items found by your request</span>" + end);
    }
}

}  // namespace
}  // namespace quilmora::pages
