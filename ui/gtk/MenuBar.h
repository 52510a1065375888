// The framework's menu model as GTK menus: the dialog's menu bar, kept in step with the
// model in place, and popup menus run to a choice.
//
// Item texts are bytes in their code page; "&x" is the mnemonic and the text after a tab
// the shortcut hint, shown as the item's accelerator label. An item shows a check box or a
// radio mark only when its mark kind says it can be checked. The bar reads right to left
// (items at its right edge, submenus opening leftwards) while its first item carries the
// right-order or right-justify type. A chosen item reaches the dialog as a posted command.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/Menu.h"

namespace quilmora::ui::gtk {

// Shows the dialog's menu model (building the bar the first time).
void ShowMenuBar(Dialog& dialog);
// Forgets the bar of a dialog that goes away.
void ForgetMenuBar(Dialog& dialog);
// Runs `popup` as a context menu at a point of `relativeTo` (a GdkWindow position); returns
// the chosen command or 0.
int RunPopupMenu(const Menu& popup, GdkWindow* relativeTo, int x, int y, bool alignRight);
// The event that opened a popup, when it came through a deferred path (WebKit's menu).
void SetPopupTrigger(GdkEvent* event);

// Tests: the item texts of the popup menu open now (empty when none), and closing it.
std::vector<std::string> OpenPopupItems();
void CancelOpenPopup();
bool ChooseOpenPopupItem(int index);

// "&File" as GTK's "_File" ("&&" is "&", "_" stays an underscore).
std::string MnemonicLabel(std::string_view text);
// "Alt+F4" as a key and modifiers; false when the hint is not a key combination.
bool ParseShortcutHint(std::string_view hint, guint& key, GdkModifierType& mods);

}  // namespace quilmora::ui::gtk
