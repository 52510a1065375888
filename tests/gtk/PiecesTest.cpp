// The desktop backend's pieces that need no display: XKB group names, the scroll bar's
// geometry, menu labels, settings files.
#include <gtest/gtest.h>

#include "ui/KeyFile.h"
#include "ui/Services.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/MenuBar.h"
#include "ui/gtk/ScrollBarGeometry.h"
#include "ui/gtk/XkbSymbols.h"

namespace quilmora::ui::gtk {
namespace {

TEST(XkbSymbols, GroupsOfSymbolDescriptions) {
    struct Case {
        const char* symbols;
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {"pc+us+il:2+ru:3+inet(evdev)", {"us", "il", "ru"}},
        {"pc+il+us:2+inet(evdev)+group(alt_shift_toggle)", {"il", "us"}},
        {"pc+us(dvorak)+ru(phonetic):2", {"us", "ru"}},
        {"pc+us+inet(evdev)+level3(ralt_switch)", {"us"}},
        {"pc+de+ru:3", {"de", "", "ru"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupLayouts(c.symbols), c.groups) << c.symbols;
    }
}

TEST(XkbSymbols, HandlesOfLayouts) {
    EXPECT_EQ(LayoutHandle("il", 1), kLayoutHebrew);
    EXPECT_EQ(LayoutHandle("ru", 2), kLayoutRussian);
    EXPECT_EQ(LayoutHandle("us", 0), kLayoutUs);
    // Any other layout is a third one, distinct per group and never one of the three.
    EXPECT_NE(LayoutHandle("de", 0), LayoutHandle("fr", 1));
    for (std::uint32_t h : {LayoutHandle("de", 0), LayoutHandle("", 3)}) {
        EXPECT_NE(h, kLayoutHebrew);
        EXPECT_NE(h, kLayoutRussian);
        EXPECT_NE(h, kLayoutUs);
    }
}

TEST(ScrollBarGeometry, ThumbFollowsPositionAndDragMapsBack) {
    // 1000 entries, 12 rows a page, a bar 17 x 300: arrows of 17, a trough of 266.
    const ScrollInfo info{0, 999, 12, 0, 0};
    const ScrollBarGeometry bar(17, 300, info);
    EXPECT_EQ(bar.UpArrow(), (Rect{0, 0, 17, 17}));
    EXPECT_EQ(bar.DownArrow(), (Rect{0, 283, 17, 300}));
    EXPECT_EQ(bar.HighestPosition(), 988);
    const Rect top = bar.Thumb(0);
    const Rect bottom = bar.Thumb(988);
    EXPECT_EQ(top.top, 17);
    EXPECT_EQ(bottom.bottom, 283);
    EXPECT_EQ(top.Height(), 8);  // the smallest thumb
    for (int pos : {0, 1, 250, 494, 987, 988}) {
        EXPECT_NEAR(bar.PositionForThumbTop(bar.Thumb(pos).top), pos, 4) << pos;
    }
    EXPECT_EQ(bar.PositionForThumbTop(-50), 0);
    EXPECT_EQ(bar.PositionForThumbTop(5000), 988);
}

TEST(ScrollBarGeometry, PressesHitArrowsTroughAndThumb) {
    const ScrollBarGeometry bar(17, 300, ScrollInfo{0, 99, 10, 45, 45});
    const Rect thumb = bar.Thumb(45);
    EXPECT_EQ(bar.HitTest({8, 5}, 45), ScrollPart::UpArrow);
    EXPECT_EQ(bar.HitTest({8, 295}, 45), ScrollPart::DownArrow);
    EXPECT_EQ(bar.HitTest({8, thumb.top + 1}, 45), ScrollPart::Thumb);
    EXPECT_EQ(bar.HitTest({8, thumb.top - 1}, 45), ScrollPart::PageUp);
    EXPECT_EQ(bar.HitTest({8, thumb.bottom}, 45), ScrollPart::PageDown);
    EXPECT_EQ(bar.HitTest({20, 100}, 45), ScrollPart::None);
}

TEST(ScrollBarGeometry, NothingToScrollHasNoThumb) {
    EXPECT_TRUE(ScrollBarGeometry(17, 300, ScrollInfo{0, 5, 10, 0, 0}).Thumb(0).IsEmpty());
    // A bar too short for a thumb between its arrows: only the arrows answer.
    const ScrollBarGeometry shortBar(17, 40, ScrollInfo{0, 999, 10, 0, 0});
    EXPECT_TRUE(shortBar.Thumb(0).IsEmpty());
    EXPECT_EQ(shortBar.HitTest({8, 20}, 0), ScrollPart::None);
    EXPECT_EQ(shortBar.HitTest({8, 30}, 0), ScrollPart::DownArrow);
}

TEST(SystemLanguage, ComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        std::uint16_t id;
    };
    const Case cases[] = {{"", "ru_RU.UTF-8", 1049},
                          {"", "he_IL.UTF-8", 1037},
                          {"he_IL.UTF-8", "ru_RU.UTF-8", 1037},
                          {"", "C.UTF-8", 1033},
                          {"", "", 1033}};
    GtkBackend backend;  // not installed: the language needs no display
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(backend.SystemLangId(), c.id) << c.lcAll << " / " << c.lang;
    }
    unsetenv("LC_ALL");
}

TEST(MenuLabels, MnemonicsAndShortcutHints) {
    EXPECT_EQ(MnemonicLabel("C&opy"), "C_opy");
    EXPECT_EQ(MnemonicLabel("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(MnemonicLabel("snake_case"), "snake__case");
    guint key = 0;
    GdkModifierType mods{};
    ASSERT_TRUE(ParseShortcutHint("Alt+F4", key, mods));
    EXPECT_EQ(key, static_cast<guint>(GDK_KEY_F4));
    EXPECT_EQ(mods, GDK_MOD1_MASK);
    ASSERT_TRUE(ParseShortcutHint("Ctrl+C", key, mods));
    EXPECT_EQ(key, static_cast<guint>(GDK_KEY_c));
    EXPECT_EQ(mods, GDK_CONTROL_MASK);
    EXPECT_FALSE(ParseShortcutHint("Hyper+Q", key, mods));
    EXPECT_FALSE(ParseShortcutHint("press any key", key, mods));
}

// GLib's key files and the plain codec of the headless backend read each other's files, so
// the desktop and the driver share one settings file.
TEST(SettingsFiles, GLibAndThePlainCodecAgree) {
    GtkBackend backend;  // not installed: key files need no display
    const SettingsValues values = {
        {"uiLanguage", "2"}, {"zoom", "true"}, {"pageFont", " tm\\x\n\tend"}, {"empty", ""}};
    SettingsValues back;
    std::string error;
    ASSERT_TRUE(DecodeKeyFile(backend.EncodeSettings(values), back, error)) << error;
    EXPECT_EQ(back, values);
    back.clear();
    ASSERT_TRUE(backend.DecodeSettings(EncodeKeyFile(values), back, error)) << error;
    EXPECT_EQ(back, values);
    for (const char* bad : {"uiLanguage=2\n", "[Settings]\nno equals sign\n", "[Settings\n"}) {
        EXPECT_FALSE(backend.DecodeSettings(bad, back, error)) << bad;
        EXPECT_FALSE(DecodeKeyFile(bad, back, error)) << bad;
    }
}

}  // namespace
}  // namespace quilmora::ui::gtk
