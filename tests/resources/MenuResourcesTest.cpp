#include "resources/MenuResources.h"

#include <gtest/gtest.h>

#include <set>

namespace quilmora::resources {
namespace {

const MenuText* TextOf(unsigned id) {
    for (const auto& t : MenuTexts()) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

TEST(MenuResources, TextsAreBytesOfTheirCodePages) {
    const MenuText* options = &MenuTexts()[0];
    EXPECT_EQ(MenuTextFor(*options, 1).bytes, "Options");
    // "Настройки" in code page 1251, "אפשרויות" in 1255.
    EXPECT_EQ(MenuTextFor(*options, 2).bytes, "\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8");
    EXPECT_EQ(MenuTextFor(*options, 2).codePage, 1251);
    EXPECT_EQ(MenuTextFor(*options, 3).bytes, "\xE0\xF4\xF9\xF8\xE5\xE9\xE5\xFA");
    EXPECT_EQ(MenuTextFor(*options, 3).codePage, 1255);
    EXPECT_EQ(MenuTextFor(*TextOf(131), 3).bytes, "\xE9\xF6\xE9\xE0\xE4\tAlt+F4");
    EXPECT_EQ(MenuTextFor(ZoomOutText(), 3).bytes, "Zoom Out");
}

TEST(MenuResources, EveryTextNamesAnItemOfMenu130) {
    std::set<std::array<int, 3>> paths;
    for (const auto& item : MainMenu130()) {
        paths.insert(item.path);
    }
    for (const auto& text : MenuTexts()) {
        EXPECT_TRUE(paths.count(text.path)) << text.english;
        EXPECT_FALSE(MenuTextFor(text, 2).bytes.empty());
        EXPECT_FALSE(MenuTextFor(text, 3).bytes.empty());
    }
}

// The other way round: every item of menu 130 follows the interface language, except the font
// names and separators, which keep the resource's texts, and Zoom, which has its own pair.
TEST(MenuResources, EveryTranslatedItemOfMenu130HasItsText) {
    std::set<std::array<int, 3>> texts;
    for (const auto& text : MenuTexts()) {
        texts.insert(text.path);
    }
    for (const auto& item : MainMenu130()) {
        const bool fontName = item.path[0] == 0 && item.path[1] == 1 && item.path[2] >= 0;
        if (item.kind == MenuItemKind::Separator || fontName || item.id == ID_ZOOM) {
            continue;
        }
        EXPECT_TRUE(texts.count(item.path)) << item.placeholder;
    }
}

}  // namespace
}  // namespace quilmora::resources
