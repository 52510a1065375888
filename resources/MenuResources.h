// Menu resources 130 (the main menu bar) and 173 (the page's context menu) as data, and
// the menu texts of the three interface languages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/Ids.h"

namespace quilmora::resources {

// Command is a plain command; Check an option shown with a check box; Radio one choice of an
// exclusive group (the items of one submenu or of one run of a menu), shown with a radio mark.
enum class MenuItemKind { Submenu, Command, Separator, Check, Radio };

// One item of a menu resource, in resource order. `path` gives its position from the
// bar: {0} is bar item 0, {0, 1} the second item of its submenu, and so on (-1 ends it).
struct MenuResourceItem {
    std::array<int, 3> path;
    MenuItemKind kind;
    unsigned id;              // command id; 0 for submenus and separators
    const char* placeholder;  // the resource's own text (UTF-8)
    bool checked;             // starts with a check mark
};

std::span<const MenuResourceItem> MainMenu130();
std::span<const MenuResourceItem> ContextMenu173();

// The text of one menu item in the three interface languages (UTF-8 here; the menus carry
// them as code page 1251 and 1255 bytes). An item is found by command id when `byCommand`
// is set, else by `path`.
struct MenuText {
    std::array<int, 3> path;
    bool byCommand;
    unsigned id;
    const char* english;
    const char* russian;
    const char* hebrew;
};

// Every item whose text follows the interface language, except the Zoom item (below).
std::span<const MenuText> MenuTexts();

// The Zoom item ID_ZOOM, found by command; its text depends on the size flag.
const MenuText& ZoomInText();
const MenuText& ZoomOutText();

// The text of `text` for interface language 1 (English), 2 (Russian) or 3 (Hebrew), as
// bytes of the language's code page, with the code page.
struct MenuBytes {
    std::string bytes;
    int codePage;
};
MenuBytes MenuTextFor(const MenuText& text, uint32_t language);

}  // namespace quilmora::resources
