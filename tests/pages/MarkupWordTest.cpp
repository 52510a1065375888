// Word markup: references by code page, the marker toggles, the glyph markup of 0 and =,
// and the wrapper of the font class and size.

#include <gtest/gtest.h>

#include "pages/MarkupWord.h"

namespace quilmora::pages {

using core::PageStyle;

namespace {

constexpr const char* kZero =
    "<span dir=rtl style='font-size: 14px;'><font face='Symbol'>&#9674;</font></span>";

struct MarkupCase {
    const char* name;
    int codePage;
    std::string text;
    std::string inner;  // what stands inside the "ar small" wrapper
};

class MarkupWordCases : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupWordCases, WrapsTheFragment) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(MarkupWord(PageStyle{}, c.codePage, c.text),
              "<span class=\"ar small\">" + c.inner + "</span>");
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, MarkupWordCases,
    ::testing::Values(
        MarkupCase{"Empty", 1255, "", ""}, MarkupCase{"HebrewShin", 1255, "\xF9", "&#1513;"},
        MarkupCase{"RussianA", 1251, "\xE0", "&#1072;"},
        MarkupCase{"RussianYo", 1251, "\xB8", "&#1105;"},
        MarkupCase{"SameByteAsHebrew", 1255, "\xE0", "&#1488;"},
        MarkupCase{"AnyOtherCodePageIsHebrew", 866, "\xE0", "&#1488;"},
        MarkupCase{"HebrewPoint", 1255, "\xC0", "&#1456;"},
        MarkupCase{"RussianCapitalA", 1251, "\xC0", "&#1040;"},
        MarkupCase{"EqualsAndZero", 1255, "ab=0", "ab<span dir=rtl>=</span>" + std::string(kZero)},
        MarkupCase{"GraySpan", 1255, "\xD0\xE0\xD0", "<span class='gray'>&#1488;</span>"},
        MarkupCase{"GrayInRussianToo", 1251, "\xD0\xE0\xD0", "<span class='gray'>&#1072;</span>"},
        MarkupCase{"OrangeLeftOpen", 1255, "\xCE", "<span class='orange'><b>"},
        MarkupCase{"OrangeClosed", 1251, "\xCE\xE0\xCE",
                   "<span class='orange'><b>&#1072;</b></span>"},
        MarkupCase{"AsciiUnescaped", 1255, "<a&b>", "<a&b>"},
        MarkupCase{"StopsAtTerminator", 1255, std::string("\xE0\0\xE1", 3), "&#1488;"},
        // The rest of the upper half by the published tables where they assign a character.
        MarkupCase{"RussianCapitalYo", 1251, "\xA8", "&#1025;"},
        MarkupCase{"RussianEmDash", 1251, "\x97", "&#8212;"},
        MarkupCase{"RussianGuillemets", 1251, "\xAB\xBB", "&#171;&#187;"},
        MarkupCase{"HebrewSheqel", 1255, "\xA4", "&#8362;"},
        MarkupCase{"HebrewGeresh", 1255, "\xD7", "&#1523;"},
        MarkupCase{"HebrewEnDash", 1255, "\x96", "&#8211;"},
        // Unassigned bytes keep the fixed addition.
        MarkupCase{"RussianUnassigned", 1251, "\x98", "&#1000;"},
        MarkupCase{"HebrewUnassigned", 1255, "\xD9", "&#1481;"},
        MarkupCase{"HebrewHolamHaser", 1255, "\xCA", "&#1466;"}),
    [](const ::testing::TestParamInfo<MarkupCase>& param) {
        return std::string(param.param.name);
    });

// English text stands as it is: no wrapper, no glyph markup of 0 and =, only HTML's own
// characters escaped (and a stray upper-half byte as a reference).
TEST(PlainTextTest, EnglishStandsAsItIs) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"to write (a letter)", "to write (a letter)"},
        {"0=1", "0=1"},
        {"<b>&", "&lt;b&gt;&amp;"},
        {"one's \"own\"", "one's \"own\""},
        {"\xD0\xE0", "&#1056;&#1072;"},
    };
    for (const auto& [text, html] : cases) {
        EXPECT_EQ(PlainText(text), html) << text;
    }
}

TEST(MarkupWordTest, WrapperFollowsTheFontClassAndSize) {
    PageStyle style;
    style.small = false;
    EXPECT_EQ(MarkupWord(style, 1255, ""), "<span class=\"ar big\"></span>");
    style.fontClass = "tm";
    EXPECT_EQ(MarkupWord(style, 1251, "x"), "<span class=\"tm big\">x</span>");
}

}  // namespace
}  // namespace quilmora::pages
