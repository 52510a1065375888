/*
 * Checks the conversions between code page bytes and Unicode for the Hebrew and Russian pages.
 * Single bytes are decoded against a table, then bytes go through UTF-8 and back to tie both
 * directions together. The strict conversion must refuse text the page cannot hold, while the
 * lossy one leaves such characters out and stops at a length limit.
 */
#include "text/CodePage.h"

#include <gtest/gtest.h>

namespace quilmora::text {
namespace {

TEST(CodePage, DecodesLettersOfBothPages) {
    struct Case {
        unsigned char byte;
        int codePage;
        char32_t expected;
    };
    const Case cases[] = {
        {0xE0, kHebrewCodePage, U'\u05D0'},   // alef
        {0xFA, kHebrewCodePage, U'\u05EA'},   // tav
        {0xC0, kHebrewCodePage, U'\u05B0'},   // sheva
        {0xCA, kHebrewCodePage, 0},           // unassigned
        {0xE0, kRussianCodePage, U'\u0430'},  // а
        {0xA8, kRussianCodePage, U'\u0401'},  // Ё
        {0xB8, kRussianCodePage, U'\u0451'},  // ё
        {0x98, kRussianCodePage, 0},          // unassigned
        {'a', 1255, U'a'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeByte(c.byte, c.codePage), c.expected) << int(c.byte) << " cp" << c.codePage;
    }
}

TEST(CodePage, RoundTripsEveryAssignedByte) {
    for (int cp : {kHebrewCodePage, kRussianCodePage}) {
        // Starts at 1 because 0 is also DecodeByte's answer for an unassigned byte.
        for (int b = 1; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            if (DecodeByte(static_cast<unsigned char>(b), cp) == 0) {
                continue;
            }
            std::string back;
            ASSERT_TRUE(FromUtf8(ToUtf8(one, cp), cp, back)) << b << " cp" << cp;
            EXPECT_EQ(back, one);
        }
    }
}

TEST(CodePage, RefusesWhatThePageCannotHold) {
    std::string out;
    EXPECT_FALSE(FromUtf8("шалом", kHebrewCodePage, out));
    EXPECT_FALSE(FromUtf8("שלום", kRussianCodePage, out));
    EXPECT_FALSE(FromUtf8("\xC3", kRussianCodePage, out));  // cut sequence
    EXPECT_TRUE(FromUtf8("ёлка", kRussianCodePage, out));
    EXPECT_EQ(out, "\xB8\xEB\xEA\xE0");
}

TEST(CodePage, LossyConversionDropsAndCaps) {
    // Page 1251 has no shin, so it is dropped, while the euro sign becomes 0x88. The literal is
    // split because "b" is a hex digit and would otherwise join the escape.
    EXPECT_EQ(FromUtf8Lossy("aש€b", kRussianCodePage, 10), "a\x88" "b");
    EXPECT_EQ(FromUtf8Lossy("שלום", kHebrewCodePage, 2), "\xF9\xEC");
}

}  // namespace
}  // namespace quilmora::text
