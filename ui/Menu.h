// The menu model: items with a command id, a text of bytes in a code page, check mark,
// availability, separators, submenus and type flags. A menu bar belongs to a dialog; the
// backend shows the model and is told to render it again by DrawMenuBar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace quilmora::ui {

class Window;

namespace MenuType {
constexpr std::uint32_t String = 0;
constexpr std::uint32_t RightOrder = 1u << 0;    // submenus open right to left
constexpr std::uint32_t RightJustify = 1u << 1;  // the bar's items stand at its right edge
}  // namespace MenuType

// How a command item shows its check mark: not at all (a plain command), as a check box
// (an option on or off) or as a radio mark (one choice of an exclusive group).
enum class MenuMark { None, Check, Radio };

class Menu;

struct MenuItem {
    int id = 0;        // command id; 0 for separators and submenus
    std::string text;  // bytes in `codePage`; a tab starts the shortcut hint
    int codePage = 65001;
    bool separator = false;
    bool checked = false;
    bool enabled = true;
    MenuMark mark = MenuMark::None;
    std::uint32_t type = MenuType::String;
    std::unique_ptr<Menu> submenu;
};

class Menu {
  public:
    Menu();
    ~Menu();
    Menu(Menu&&) noexcept;
    Menu& operator=(Menu&&) noexcept;
    std::unique_ptr<Menu> Clone() const;

    void AppendItem(int id, std::string_view text, int codePage = 65001);
    void AppendSeparator();
    Menu& AppendSubmenu(std::string_view text, int codePage = 65001);
    void Append(MenuItem item);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    MenuItem* ItemAt(int position);
    const MenuItem* ItemAt(int position) const;
    Menu* GetSubMenu(int position);
    const Menu* GetSubMenu(int position) const;
    // The item with command `id` in this menu or any submenu, or null.
    MenuItem* FindById(int id);
    const MenuItem* FindById(int id) const;
    // The item at a path of positions from this menu ({0, 1}: item 1 of submenu 0).
    MenuItem* FindByPath(const std::vector<int>& path);

    // By command id, in any submenu. Both return the previous state, or -1 without the item.
    // Checking a plain command makes it a check box item, so a mark is never invisible.
    int CheckMenuItem(int id, bool checked);
    int EnableMenuItem(int id, bool enabled);
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    // How the item with command `id` shows its mark; false without the item.
    bool SetItemMark(int id, MenuMark mark);

    // Text in place, by position or by command id; false without the item.
    bool SetItemText(int position, std::string_view text, int codePage);
    bool SetItemTextById(int id, std::string_view text, int codePage);
    std::string GetItemText(int position) const;
    bool SetItemType(int position, std::uint32_t type);

  private:
    std::vector<MenuItem> m_items;
};

// Shows `popup` as a context menu whose right edge stands at `screenPoint` (when
// `alignRight`, else its left edge) and returns the chosen command (0 for none). The
// chosen command is also sent to `owner` as a Command message unless `returnOnly`.
int TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight, Window* owner,
                   bool returnOnly = false);

}  // namespace quilmora::ui
