/*
 * Keeps a menu as a tree: each menu owns its items in a vector, and an item may own a submenu that
 * is itself a menu. Changes by command id go through one recursive search, changes by position
 * through one range-checked lookup, and a miss comes back as null, false or -1. Item pointers
 * point into the vector, so appending to that menu can invalidate them. Showing a popup is left to
 * the backend, and the choice is then posted to the owner.
 */
#include "ui/Menu.h"

#include "ui/Backend.h"
#include "ui/Window.h"

namespace quilmora::ui {

Menu::Menu() = default;
Menu::~Menu() = default;
Menu::Menu(Menu&&) noexcept = default;
Menu& Menu::operator=(Menu&&) noexcept = default;

// Copies field by field because the owned submenu makes MenuItem uncopyable. A field added to
// MenuItem must be added here too, or clones get its default. Submenus are cloned recursively, so
// the copy shares nothing with the source.
std::unique_ptr<Menu> Menu::Clone() const {
    auto copy = std::make_unique<Menu>();
    for (const MenuItem& item : m_items) {
        MenuItem c;
        c.id = item.id;
        c.text = item.text;
        c.codePage = item.codePage;
        c.separator = item.separator;
        c.checked = item.checked;
        c.enabled = item.enabled;
        c.mark = item.mark;
        c.type = item.type;
        if (item.submenu) {
            c.submenu = item.submenu->Clone();
        }
        copy->m_items.push_back(std::move(c));
    }
    return copy;
}

void Menu::AppendItem(int id, std::string_view text, int codePage) {
    MenuItem item;
    item.id = id;
    item.text = std::string(text);
    item.codePage = codePage;
    m_items.push_back(std::move(item));
}

void Menu::AppendSeparator() {
    MenuItem item;
    item.separator = true;
    item.codePage = 65001;
    m_items.push_back(std::move(item));
}

// The returned submenu lives on the heap, so the reference survives later appends to this menu,
// unlike a pointer to the item itself.
Menu& Menu::AppendSubmenu(std::string_view text, int codePage) {
    MenuItem item;
    item.text = std::string(text);
    item.codePage = codePage;
    item.submenu = std::make_unique<Menu>();
    m_items.push_back(std::move(item));
    return *m_items.back().submenu;
}

void Menu::Append(MenuItem item) {
    m_items.push_back(std::move(item));
}

MenuItem* Menu::ItemAt(int position) {
    if (position < 0 || position >= GetItemCount()) {
        return nullptr;
    }
    return &m_items[static_cast<size_t>(position)];
}

const MenuItem* Menu::ItemAt(int position) const {
    return const_cast<Menu*>(this)->ItemAt(position);
}

Menu* Menu::GetSubMenu(int position) {
    MenuItem* item = ItemAt(position);
    return item != nullptr ? item->submenu.get() : nullptr;
}

const Menu* Menu::GetSubMenu(int position) const {
    return const_cast<Menu*>(this)->GetSubMenu(position);
}

// Searches depth first, so with duplicate ids an earlier submenu wins over a later item of this
// menu. Id 0 is refused because it means "no command", and an item that opens a submenu is not
// matched by its own id.
MenuItem* Menu::FindById(int id) {
    if (id == 0) {
        return nullptr;
    }
    for (MenuItem& item : m_items) {
        if (!item.separator && !item.submenu && item.id == id) {
            return &item;
        }
        if (item.submenu) {
            if (MenuItem* found = item.submenu->FindById(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

const MenuItem* Menu::FindById(int id) const {
    return const_cast<Menu*>(this)->FindById(id);
}

// An empty path gives null, and so does a path that goes on below an item without a submenu. The
// last step may land on a separator or a submenu item.
MenuItem* Menu::FindByPath(const std::vector<int>& path) {
    Menu* menu = this;
    MenuItem* item = nullptr;
    for (size_t i = 0; i < path.size(); ++i) {
        if (menu == nullptr) {
            return nullptr;
        }
        item = menu->ItemAt(path[i]);
        if (item == nullptr) {
            return nullptr;
        }
        menu = item->submenu.get();
    }
    return item;
}

int Menu::CheckMenuItem(int id, bool checked) {
    MenuItem* item = FindById(id);
    if (item == nullptr) {
        return -1;
    }
    const int was = item->checked ? 1 : 0;
    item->checked = checked;
    // Unchecking leaves the mark kind alone, so the item stays a check box. A radio item keeps its
    // radio mark, and its neighbours are not unchecked here.
    if (checked && item->mark == MenuMark::None) {
        item->mark = MenuMark::Check;
    }
    return was;
}

int Menu::EnableMenuItem(int id, bool enabled) {
    MenuItem* item = FindById(id);
    if (item == nullptr) {
        return -1;
    }
    const int was = item->enabled ? 1 : 0;
    item->enabled = enabled;
    return was;
}

bool Menu::IsChecked(int id) const {
    const MenuItem* item = FindById(id);
    return item != nullptr && item->checked;
}

bool Menu::IsEnabled(int id) const {
    const MenuItem* item = FindById(id);
    return item != nullptr && item->enabled;
}

bool Menu::SetItemMark(int id, MenuMark mark) {
    MenuItem* item = FindById(id);
    if (item == nullptr) {
        return false;
    }
    item->mark = mark;
    return true;
}

// Works on submenu titles as well, which SetItemTextById cannot reach because FindById skips them.
bool Menu::SetItemText(int position, std::string_view text, int codePage) {
    MenuItem* item = ItemAt(position);
    if (item == nullptr || item->separator) {
        return false;
    }
    item->text = std::string(text);
    item->codePage = codePage;
    return true;
}

bool Menu::SetItemTextById(int id, std::string_view text, int codePage) {
    MenuItem* item = FindById(id);
    if (item == nullptr) {
        return false;
    }
    item->text = std::string(text);
    item->codePage = codePage;
    return true;
}

std::string Menu::GetItemText(int position) const {
    const MenuItem* item = ItemAt(position);
    return item != nullptr ? item->text : std::string();
}

// Replaces the whole flag set, so flags to be kept must be passed in again.
bool Menu::SetItemType(int position, std::uint32_t type) {
    MenuItem* item = ItemAt(position);
    if (item == nullptr) {
        return false;
    }
    item->type = type;
    return true;
}

int TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight, Window* owner,
                   bool returnOnly) {
    const int chosen = GetBackend().TrackPopupMenu(popup, screenPoint, alignRight, owner);
    // The id is returned even when it is posted, so a caller that acts on the result should pass
    // returnOnly or the command is handled twice.
    if (chosen != 0 && owner != nullptr && !returnOnly) {
        owner->PostCommand(chosen);  // the owner hears of the choice as a command, later
    }
    return chosen;
}

}  // namespace quilmora::ui
