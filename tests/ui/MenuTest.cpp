/*
 * Checks menus as plain data, without a backend, and then one context menu that is tracked through
 * the headless backend. The data tests each build the same sample bar and look items up by command
 * number, position or path before changing them. Clones are compared with their source to show
 * that checks, types and marks are copied and not shared.
 */
#include "Fixture.h"
#include "ui/Menu.h"

namespace quilmora::ui::testing {
namespace {

// Submenus are filled through the references AppendSubmenu returns. Each one is completed before
// anything more is added to its parent, so no reference has to outlive a later append there.
Menu SampleBar() {
    Menu bar;
    Menu& options = bar.AppendSubmenu("Options");
    Menu& input = options.AppendSubmenu("Input Language");
    input.AppendItem(134, "Hebrew");
    input.AppendItem(174, "Russian");
    options.AppendItem(175, "Left Aligned List");
    Menu& help = bar.AppendSubmenu("Help");
    help.AppendItem(156, "User's Guide (English)...");
    help.AppendSeparator();
    help.AppendItem(159, "About...");
    return bar;
}

TEST(MenuModel, ItemsAreFoundByCommandInAnySubmenuAndByPosition) {
    Menu bar = SampleBar();
    ASSERT_NE(bar.FindById(174), nullptr);
    EXPECT_EQ(bar.FindById(174)->text, "Russian");
    EXPECT_EQ(bar.FindById(0), nullptr) << "separators and submenus carry no command";
    EXPECT_EQ(bar.FindById(999), nullptr);
    // A path gives one position per level: Options, then Input Language, then its second item.
    // Both lookups must return the same object, not equal copies.
    EXPECT_EQ(bar.FindByPath({0, 0, 1}), bar.FindById(174));
    EXPECT_TRUE(bar.FindByPath({1, 1})->separator);
    EXPECT_EQ(bar.FindByPath({1, 7}), nullptr);
    // The separator counts as an item.
    EXPECT_EQ(bar.GetSubMenu(1)->GetItemCount(), 3);
}

TEST(MenuModel, MarksAvailabilityAndTextsChangeInPlace) {
    Menu bar = SampleBar();
    // The result is the state before the call, 0 or 1, with -1 for an unknown command;
    // EnableMenuItem below likewise returns 1 for an item that was enabled.
    EXPECT_EQ(bar.CheckMenuItem(134, true), 0);
    EXPECT_EQ(bar.CheckMenuItem(134, true), 1) << "returns the previous state";
    EXPECT_EQ(bar.CheckMenuItem(4242, true), -1);
    EXPECT_EQ(bar.EnableMenuItem(156, false), 1);
    EXPECT_FALSE(bar.IsEnabled(156));
    EXPECT_TRUE(bar.IsChecked(134));
    const std::string russian = "\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8";  // 1251 bytes
    // Position 0 is the Options submenu. Its text is kept as the bytes given, along with their
    // code page, and reads back unconverted.
    EXPECT_TRUE(bar.SetItemText(0, russian, 1251));
    EXPECT_TRUE(bar.SetItemTextById(159, "About...", 65001));
    EXPECT_FALSE(bar.GetSubMenu(1)->SetItemText(1, "x", 65001)) << "a separator has no text";
    EXPECT_TRUE(bar.SetItemType(0, MenuType::RightOrder | MenuType::RightJustify));
    EXPECT_EQ(bar.ItemAt(0)->codePage, 1251);
    EXPECT_EQ(bar.GetItemText(0), russian);
    ASSERT_NE(bar.GetSubMenu(0), nullptr) << "the submenu survives a text change";
    EXPECT_EQ(bar.GetSubMenu(0)->GetItemCount(), 2);

    const auto copy = bar.Clone();
    // Changing the copy and then looking at the source shows that nested submenus were duplicated
    // as well.
    copy->CheckMenuItem(134, false);
    EXPECT_TRUE(bar.IsChecked(134)) << "a clone is a deep copy";
    EXPECT_EQ(copy->ItemAt(0)->type, MenuType::RightOrder | MenuType::RightJustify);
}

TEST(MenuModel, AnItemShowsAMarkOnlyWhenItCanBeChecked) {
    Menu bar = SampleBar();
    EXPECT_EQ(bar.FindById(159)->mark, MenuMark::None) << "a command starts without a mark";
    // The mark can be chosen while the item is unchecked. Checking it later keeps Radio, whereas
    // item 175, with no mark chosen, gets the ordinary Check.
    EXPECT_TRUE(bar.SetItemMark(134, MenuMark::Radio));
    EXPECT_FALSE(bar.SetItemMark(4242, MenuMark::Check));
    bar.CheckMenuItem(159, false);
    EXPECT_EQ(bar.FindById(159)->mark, MenuMark::None) << "unchecking leaves a command plain";
    bar.CheckMenuItem(175, true);
    EXPECT_EQ(bar.FindById(175)->mark, MenuMark::Check) << "a checked item shows its mark";
    bar.CheckMenuItem(134, true);
    EXPECT_EQ(bar.FindById(134)->mark, MenuMark::Radio) << "a radio item stays one";
    EXPECT_EQ(bar.Clone()->FindById(134)->mark, MenuMark::Radio);
}

using PopupTest = HeadlessTest;

TEST_F(PopupTest, TheChosenContextCommandReachesTheOwnerAsACommand) {
    struct Owner : Window {
        bool OnCommand(int id) override {
            commands.push_back(id);
            return true;
        }
        std::vector<int> commands;
    } owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, Rect{0, 0, 10, 10}, Style::Visible));
    Menu popup;
    popup.AppendItem(135, "C&opy\tCtrl+C");
    // Stands in for the user by choosing the first item.
    backend.SetPopupResponder([](const Menu& m) { return m.ItemAt(0)->id; });
    EXPECT_EQ(TrackPopupMenu(popup, Point{50, 60}, true, &owner), 135);
    // The command may still be queued when TrackPopupMenu returns, so it is looked for only after
    // pending work has run.
    backend.RunPending();
    EXPECT_EQ(owner.commands, std::vector<int>{135});
    ASSERT_EQ(backend.Popups().size(), 1u);
    // The label is recorded as written, with its ampersand and tab.
    EXPECT_EQ(backend.Popups()[0].items, std::vector<std::string>{"C&opy\tCtrl+C"});
    EXPECT_EQ(backend.Popups()[0].point, (Point{50, 60}));
}

}  // namespace
}  // namespace quilmora::ui::testing
