/*
 * Builds the program's dialogs and menus as plain values and hands them to the framework's
 * registry. Each template function fills a fresh DialogTemplate, with most controls written as one
 * row through Control, while BuildMenu turns a flat, path-keyed table into a nested menu. The
 * pieces refer to each other only by id: a template names its menu, pictures and icon, and
 * RegisterProgramResources supplies what stands behind those ids. The builders share no state, so
 * they can run in any order.
 */
#include "resources/DialogResources.h"

#include "resources/KeyboardLayout.h"
#include "resources/MenuResources.h"
#include "ui/Message.h"
#include "ui/Resources.h"
#include "ui/Styles.h"

namespace quilmora::resources {
namespace {

using ui::ControlTemplate;
using ui::ControlType;
namespace S = ui::Style;
namespace X = ui::ExStyle;

// Makes one template row. Pictures and icons pass an empty text just to reach `resourceId`.
// Controls given the id -1 share it, so code that has to find a control at run time needs to give
// it an id of its own.
ControlTemplate Control(int id, ControlType type, int x, int y, int width, int height,
                        std::uint32_t style, const char* text = "", int resourceId = 0) {
    ControlTemplate c;
    c.id = id;
    c.type = type;
    c.rect = ControlTemplate::At(x, y, width, height);
    c.style = style;
    c.text = text;
    c.resourceId = resourceId;
    return c;
}

// Places each item by its path: the indexes before the last one lead down through submenus, and
// the last is not used, because items are appended in table order. So a submenu's row must come
// before the rows inside it. With the path {2, 0, -1} the depth is 2, one step goes into submenu 2
// of the bar, and the item is appended there.
ui::Menu BuildMenu(std::span<const MenuResourceItem> items) {
    ui::Menu bar;
    for (const MenuResourceItem& item : items) {
        size_t depth = 0;
        // The path ends at its first negative index or at its full size; testing the size first
        // keeps the read inside the path.
        while (depth < item.path.size() && item.path[depth] >= 0) {
            ++depth;
        }
        // Looked up again from the bar for every item, so no pointer into the tree is held across
        // an append that might move its items.
        ui::Menu* parent = &bar;
        // Written as i + 1 < depth because depth is unsigned: depth - 1 would wrap for an empty
        // path. Depths 0 and 1 both leave the item on the bar itself.
        for (size_t i = 0; i + 1 < depth && parent != nullptr; ++i) {
            parent = parent->GetSubMenu(item.path[i]);
        }
        // An item whose path leads to no submenu is left out, and the rest of the table is still
        // built.
        if (parent == nullptr) {
            continue;
        }
        switch (item.kind) {
            case MenuItemKind::Submenu:
                parent->AppendSubmenu(item.placeholder);
                break;
            case MenuItemKind::Separator:
                parent->AppendSeparator();
                break;
            case MenuItemKind::Command:
            case MenuItemKind::Check:
            case MenuItemKind::Radio: {
                const int id = static_cast<int>(item.id);
                parent->AppendItem(id, item.placeholder);
                // The mark and the check are set by id, so the item has to be appended first.
                parent->SetItemMark(id, item.kind == MenuItemKind::Radio   ? ui::MenuMark::Radio
                                        : item.kind == MenuItemKind::Check ? ui::MenuMark::Check
                                                                           : ui::MenuMark::None);
                parent->CheckMenuItem(id, item.checked);
                break;
            }
        }
    }
    return bar;
}

}  // namespace

ui::DialogTemplate MainDialogTemplate() {
    ui::DialogTemplate t;
    t.id = IDD_TARNEL_DIALOG;
    t.width = 455;
    t.height = 286;
    t.caption = "Quilmora";
    t.fontFace = "Arial";
    t.fontPointSize = 9;
    t.fontCharset = 204;
    // A sizing frame: the anchored layout follows a person's resize as it follows Zoom.
    t.style = S::Popup | S::Caption | S::SysMenu | S::MinimizeBox | S::ModalFrame | S::ThickFrame |
              S::Visible;
    t.exStyle = X::AppWindow;
    t.menuId = IDR_MAINMENU;
    const std::uint32_t v = S::Visible;
    t.controls = {
        Control(IDC_BROWSER, ControlType::Browser, 4, 9, 317, 267, v | S::TabStop),
        Control(IDC_FRAME, ControlType::StaticRect, 324, 9, 129, 267, v | S::WhiteRect | S::Sunken),
        Control(IDC_SEARCH_LABEL, ControlType::StaticPicture, 326, 12, 23, 9, v, "",
                IDB_SEARCH_LABEL),
        Control(IDC_LIST_LABEL, ControlType::StaticPicture, 326, 40, 31, 9, v, "", IDB_LIST_LABEL),
        Control(IDC_SEARCH, ControlType::Edit, 326, 20, 124, 14,
                v | S::Border | S::TabStop | S::AutoHScroll),
        Control(IDC_LIST, ControlType::ListBox, 326, 48, 124, 225,
                v | S::Border | S::TabStop | S::Notify | S::OwnerDrawVariable | S::HasStrings |
                    S::NoIntegralHeight),
        Control(IDC_PROGRESS, ControlType::ProgressBar, 327, 279, 124, 6, v | S::Border),
        Control(IDC_STATUS, ControlType::StaticText, 4, 277, 288, 8, v, "Static"),
    };
    return t;
}

// The picture fills the whole window. OK and Cancel have style 0, without S::Visible, so their
// identical rectangles over the picture's corner do not show.
ui::DialogTemplate SplashTemplate() {
    ui::DialogTemplate t;
    t.id = IDD_SPLASH;
    t.width = 335;
    t.height = 168;
    t.fontFace = "MS Shell Dlg";
    t.fontPointSize = 8;
    t.style = S::Popup | S::NoBorder | S::Centered | S::Visible;
    t.controls = {
        Control(-1, ControlType::StaticPicture, 0, 0, 335, 168, S::Visible, "", IDB_SPLASH),
        Control(ui::IDOK, ControlType::Button, 0, 0, 50, 14, 0, "OK"),
        Control(ui::IDCANCEL, ControlType::Button, 0, 0, 50, 14, 0, "Cancel"),
    };
    return t;
}

ui::DialogTemplate AboutTemplate() {
    ui::DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.width = 249;
    t.height = 91;
    t.caption = "About Quilmora";
    t.fontFace = "MS Shell Dlg";
    t.fontPointSize = 8;
    t.style = S::Popup | S::Caption | S::SysMenu | S::ModalFrame | S::Visible;
    const std::uint32_t v = S::Visible;
    t.controls = {
        Control(-1, ControlType::Icon, 11, 17, 20, 20, v, "", IDI_MAINFRAME),
        Control(IDC_VERSION, ControlType::StaticText, 42, 24, 190, 8, v, "Quilmora Version 1.2"),
        Control(-1, ControlType::StaticText, 11, 71, 140, 8, v,
                "Hebrew verb conjugation for learners"),
        Control(-1, ControlType::EtchedLine, 7, 62, 235, 1, v),
        Control(ui::IDOK, ControlType::Button, 192, 68, 50, 16,
                v | S::TabStop | S::DefaultButton | S::Group, "OK"),
    };
    return t;
}

// The list box has the same id, IDC_LIST, as the one in the main dialog, so a lookup by that id
// must go to the right dialog.
ui::DialogTemplate TableListTemplate() {
    ui::DialogTemplate t;
    t.id = IDD_TABLE_LIST;
    t.width = 163;
    t.height = 171;
    t.caption = "Table List";
    t.fontFace = "MS Shell Dlg";
    t.fontPointSize = 8;
    t.style = S::Popup | S::Caption | S::SysMenu | S::ModalFrame | S::Visible;
    t.exStyle = X::ToolWindow;
    const std::uint32_t v = S::Visible;
    t.controls = {
        Control(IDC_LIST, ControlType::ListBox, 0, 0, 163, 147,
                v | S::Notify | S::OwnerDrawVariable | S::HasStrings | S::NoIntegralHeight |
                    S::VScroll | S::Border | S::TabStop),
        Control(-1, ControlType::EtchedLine, 0, 148, 163, 1, v),
        Control(ui::IDOK, ControlType::Button, 53, 154, 50, 14, v | S::TabStop | S::DefaultButton,
                "Ok"),
        Control(ui::IDCANCEL, ControlType::Button, 107, 154, 50, 14, v | S::TabStop, "Close"),
    };
    return t;
}

// Lays the keys out by row and column: a key in row 1, column 2 gets x = 4 + 9 + 36 = 49 and y = 4
// + 16 = 20.
ui::DialogTemplate HebrewKeyboardTemplate() {
    // Keys of 16 x 14 units a step of 18 apart; the rows are set off by half a key as on
    // a keyboard.
    constexpr int kStep = 18;
    constexpr int kKeyWidth = 16;
    constexpr int kKeyHeight = 14;
    constexpr int kRowStep = 16;
    constexpr int kMargin = 4;
    // Indexed by a key's row, so letter keys may use rows 0 to 2 only.
    constexpr int kRowOffset[] = {0, kStep / 2, kStep};
    ui::DialogTemplate t;
    t.id = IDD_HEBREW_KEYBOARD;
    t.width = 2 * kMargin + 12 * kStep;
    // Four rows: three of letters and the space bar's.
    t.height = 2 * kMargin + 4 * kRowStep;
    t.caption = "Hebrew Keyboard";
    t.fontFace = "Arial";
    t.fontPointSize = 10;
    t.style = S::Popup | S::Caption | S::SysMenu | S::Visible;
    t.exStyle = X::ToolWindow;
    const std::uint32_t v = S::Visible;
    // Ids run on in the order of HebrewKeyboardKeys(), so reordering that table changes which
    // letter an id means.
    int id = IDC_KEY_FIRST;
    for (const KeyboardKey& key : HebrewKeyboardKeys()) {
        t.controls.push_back(
            Control(id++, ControlType::Button, kMargin + kRowOffset[key.row] + key.column * kStep,
                    kMargin + key.row * kRowStep, kKeyWidth, kKeyHeight, v, key.letter));
    }
    // Takes the place of columns 10 and 11, so top-row letters must stay within columns 0 to 9.
    // The 2 taken off its width keeps the same gap as between letter keys.
    t.controls.push_back(Control(IDC_KEY_BACK, ControlType::Button, kMargin + 10 * kStep, kMargin,
                                 2 * kStep - 2, kKeyHeight, v, "\u232b"));
    t.controls.push_back(Control(IDC_KEY_SPACE, ControlType::Button, kMargin + 3 * kStep,
                                 kMargin + 3 * kRowStep, 6 * kStep - 2, kKeyHeight, v, ""));
    return t;
}

ui::Menu MainMenu() {
    return BuildMenu(MainMenu130());
}
ui::Menu CopyMenu() {
    return BuildMenu(ContextMenu173());
}

// A new template, menu or picture needs its line here as well, since the templates hold only ids.
void RegisterProgramResources() {
    ui::RegisterDialogTemplate(MainDialogTemplate());
    ui::RegisterDialogTemplate(SplashTemplate());
    ui::RegisterDialogTemplate(AboutTemplate());
    ui::RegisterDialogTemplate(TableListTemplate());
    ui::RegisterDialogTemplate(HebrewKeyboardTemplate());
    ui::RegisterMenu(IDR_MAINMENU, MainMenu());
    ui::RegisterMenu(IDR_COPY_MENU, CopyMenu());
    ui::RegisterString(IDS_ABOUTBOX, "&About Tarnel...");
    ui::RegisterIcon(IDI_MAINFRAME);
    // Only sizes are given. The label pictures are all 16 high but differ in width by language,
    // the list label being 54, 114 or 86 wide, so code that swaps them cannot count on one width.
    ui::RegisterBitmap(IDB_LIST_LABEL, {54, 16});
    ui::RegisterBitmap(IDB_SEARCH_LABEL, {41, 16});
    ui::RegisterBitmap(IDB_LIST_LABEL_RU, {114, 16});
    ui::RegisterBitmap(IDB_SEARCH_LABEL_RU, {57, 16});
    ui::RegisterBitmap(IDB_LIST_LABEL_HE, {86, 16});
    ui::RegisterBitmap(IDB_SEARCH_LABEL_HE, {43, 16});
    ui::RegisterBitmap(IDB_SPLASH, {502, 273});
}

}  // namespace quilmora::resources
