/*
 * Turns the framework's menu model into GTK widgets, once as a lasting menu bar per dialog and
 * once as a short-lived popup. For a bar, ShowMenuBar finds or makes the dialog's MenuView, which
 * rebuilds the widgets only when the menu's structure changed and otherwise copies texts, marks
 * and availability onto the existing ones. A popup is built afresh by RunPopupMenu, which turns
 * the main context itself until the menu closes and then returns the choice. Both paths share the
 * label and shortcut conversion, and the last three functions act on whichever popup g_openPopup
 * names.
 */
#include "ui/gtk/MenuBar.h"

#include <map>
#include <memory>
#include <vector>

#include "ui/Encoding.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/Peers.h"

namespace quilmora::ui::gtk {

std::string MnemonicLabel(std::string_view text) {
    std::string out;
    // Going byte by byte is fine for UTF-8, whose multi-byte characters contain no byte equal to
    // '&' or '_'. "Save &As" becomes "Save _As", "A&&B" becomes "A&B" and "a_b" becomes "a__b",
    // which GTK shows as a plain underscore.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            } else {
                out += '_';
            }
        } else if (c == '_') {
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

// Strips modifiers from the left until no usable plus sign remains, then looks up the rest as a
// key. "Ctrl+Shift+S" sets two modifier bits and leaves "S". A modifier other than the three known
// ones fails before key or mods is written, but an unknown key name fails after both were, so
// callers may use them only on true.
bool ParseShortcutHint(std::string_view hint, guint& key, GdkModifierType& mods) {
    unsigned m = 0;
    std::string rest(hint);
    for (;;) {
        const size_t plus = rest.find('+');
        // A plus sign at the very end is the key itself: "Ctrl++" loses "Ctrl+" and leaves "+",
        // where the loop stops.
        if (plus == std::string::npos || plus + 1 >= rest.size()) {
            break;
        }
        const std::string part = rest.substr(0, plus);
        if (part == "Ctrl") {
            m |= GDK_CONTROL_MASK;
        } else if (part == "Alt") {
            m |= GDK_MOD1_MASK;
        } else if (part == "Shift") {
            m |= GDK_SHIFT_MASK;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    if (rest.size() == 1) {
        // A letter is looked up in lower case because Shift is carried in the modifiers, not in
        // the key value. Longer rests such as "F4" must be GDK key names.
        key = gdk_unicode_to_keyval(static_cast<guint32>(g_ascii_tolower(rest[0])));
    } else {
        key = gdk_keyval_from_name(rest.c_str());
    }
    mods = static_cast<GdkModifierType>(m);
    return key != 0 && key != GDK_KEY_VoidSymbol;
}

namespace {

// Borrowed, not copied: the event has to stay alive until RunPopupMenu has used it or another one
// replaces it.
GdkEvent* g_trigger = nullptr;
// Set only while RunPopupMenu is turning its loop, so null means there is no popup to inspect or
// close.
GtkWidget* g_openPopup = nullptr;

// One GTK item and the model item it shows.
struct ItemLink {
    GtkWidget* widget = nullptr;
    gulong activateId = 0;
    int commandId = 0;
};

// The menu bar of one dialog. m_links holds one entry per model item in depth-first order, and
// m_shape records the structure those entries were built from. The two must change together, since
// syncing pairs items with widgets by position alone.
class MenuView {
  public:
    explicit MenuView(Dialog& dialog) : m_dialog(dialog) {}

    GtkWidget* Bar() const { return m_bar; }

    // Builds the widgets for `menu` when its shape changed, then shows its state.
    void Show(Menu& menu) {
        if (m_bar == nullptr || Shape(menu) != m_shape) {
            Build(menu);
        }
        Sync(menu);
    }

  private:
    // Writes the structure as a string, with brackets around each menu level. A bar with one
    // submenu holding a plain item, a separator and a checkable item gives "[[p-c]]". Text,
    // command id, checked and enabled state are left out on purpose: SyncInto can change those in
    // place, while a different mark kind or item count needs other widgets.
    static std::string Shape(const Menu& menu) {
        std::string s = "[";
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            const MenuItem* item = menu.ItemAt(i);
            if (item->separator) {
                s += '-';
            } else if (item->submenu) {
                s += Shape(*item->submenu);
            } else {
                s += item->mark == MenuMark::Radio   ? 'r'
                     : item->mark == MenuMark::Check ? 'c'
                                                     : 'p';
            }
        }
        return s + "]";
    }

    void Build(Menu& menu) {
        // The old links point at the widgets of the previous bar, so they go before new ones are
        // collected.
        m_links.clear();
        m_bar = gtk_menu_bar_new();
        BuildInto(GTK_MENU_SHELL(m_bar), menu);
        m_shape = Shape(menu);
        SetMenuBarOf(m_dialog, m_bar);
        gtk_widget_show_all(m_bar);
    }

    void BuildInto(GtkMenuShell* shell, const Menu& menu) {
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            const MenuItem* item = menu.ItemAt(i);
            GtkWidget* w = nullptr;
            ItemLink link;
            GtkWidget* sub = nullptr;
            if (item->separator) {
                w = gtk_separator_menu_item_new();
            } else if (item->submenu) {
                // Labels start empty, which still creates the label child that SetText fills in
                // later.
                w = gtk_menu_item_new_with_mnemonic("");
                sub = gtk_menu_new();
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(w), sub);
                // Opening a submenu refreshes the whole bar from the model through OnSubmenuShow.
                g_signal_connect(sub, "show", G_CALLBACK(OnSubmenuShow), this);
            } else {
                // Only an item that can be checked gets a check box (or a radio mark).
                if (item->mark == MenuMark::None) {
                    w = gtk_menu_item_new_with_mnemonic("");
                } else {
                    w = gtk_check_menu_item_new_with_mnemonic("");
                    // This changes only how the mark is drawn. GTK forms no radio group, so which
                    // item of a set is marked comes from the model alone.
                    gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(w),
                                                          item->mark == MenuMark::Radio);
                }
                link.commandId = item->id;
                link.activateId = g_signal_connect(w, "activate", G_CALLBACK(OnActivate), this);
            }
            link.widget = w;
            m_links.push_back(link);  // in the order SyncInto walks: the item, then its submenu
            gtk_menu_shell_append(shell, w);
            if (sub != nullptr) {
                BuildInto(GTK_MENU_SHELL(sub), *item->submenu);
            }
        }
    }

    // Walks model and widgets in the same order as Build.
    void SyncInto(const Menu& menu, size_t& next, GtkTextDirection dir) {
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            const MenuItem* item = menu.ItemAt(i);
            // Separators use up a link as well; skipping one would pair every later item with the
            // wrong widget.
            ItemLink& link = m_links[next++];
            gtk_widget_set_direction(link.widget, dir);
            if (item->separator) {
                continue;
            }
            SetText(link.widget, *item);
            gtk_widget_set_sensitive(link.widget, item->enabled);
            if (item->submenu) {
                GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(link.widget));
                gtk_widget_set_direction(sub, dir);
                SyncInto(*item->submenu, next, dir);
            } else {
                // The id is not part of the shape, so an item may get a new command without a
                // rebuild.
                link.commandId = item->id;
                if (!GTK_IS_CHECK_MENU_ITEM(link.widget)) {
                    continue;
                }
                auto* check = GTK_CHECK_MENU_ITEM(link.widget);
                if (gtk_check_menu_item_get_active(check) != item->checked) {
                    // Setting the active state emits "activate", which would reach OnActivate and
                    // post a command nobody chose. Blocking the handler keeps a model change
                    // silent.
                    g_signal_handler_block(link.widget, link.activateId);
                    gtk_check_menu_item_set_active(check, item->checked);
                    g_signal_handler_unblock(link.widget, link.activateId);
                }
            }
        }
    }

    static void SetText(GtkWidget* widget, const MenuItem& item) {
        const std::string utf8 = BytesToUtf8(item.text, item.codePage);
        // Without a tab the position is npos, and substr(0, npos) yields the whole text.
        const size_t tab = utf8.find('\t');
        const std::string label = MnemonicLabel(utf8.substr(0, tab));
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (!GTK_IS_LABEL(child)) {
            return;
        }
        // gtk_label_get_label returns the text with its underscores still in it, so it compares
        // directly with the converted label and an unchanged one is not set again.
        if (label != gtk_label_get_label(GTK_LABEL(child))) {
            gtk_label_set_text_with_mnemonic(GTK_LABEL(child), label.c_str());
        }
        if (GTK_IS_ACCEL_LABEL(child)) {
            guint key = 0;
            GdkModifierType mods{};
            if (tab != std::string::npos && ParseShortcutHint(utf8.substr(tab + 1), key, mods)) {
                gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), key, mods);
            } else {
                // Clears the shortcut of an earlier text when the new one has none or has one that
                // cannot be parsed.
                gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), 0,
                                          static_cast<GdkModifierType>(0));
            }
        }
    }

    void Sync(const Menu& menu) {
        // The first item decides the direction for the whole bar and its submenus; an empty menu
        // reads left to right.
        const MenuItem* first = menu.ItemAt(0);
        const bool rtl = first != nullptr &&
                         (first->type & (MenuType::RightOrder | MenuType::RightJustify)) != 0;
        const GtkTextDirection dir = rtl ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR;
        gtk_widget_set_direction(m_bar, dir);
        size_t next = 0;
        SyncInto(menu, next, dir);
    }

    static void OnSubmenuShow(GtkWidget*, gpointer self) {
        // Marks and availability set on the model since the last rebuild show at once.
        auto* view = static_cast<MenuView*>(self);
        Menu* menu = view->m_dialog.GetMenu();
        // SyncInto indexes m_links without a bounds check, so a model whose structure has changed
        // is left alone here until ShowMenuBar rebuilds the bar.
        if (menu != nullptr && Shape(*menu) == view->m_shape) {
            view->Sync(*menu);
        }
    }

    static void OnActivate(GtkMenuItem* item, gpointer self) {
        auto* view = static_cast<MenuView*>(self);
        for (const ItemLink& link : view->m_links) {
            if (link.widget == GTK_WIDGET(item)) {
                // The check mark is the program's: put back what the model says.
                if (Menu* menu = view->m_dialog.GetMenu()) {
                    view->Sync(*menu);
                }
                // Posted rather than run here, so the command is handled after GTK has finished
                // with the activation.
                view->m_dialog.PostCommand(link.commandId);
                return;
            }
        }
    }

    Dialog& m_dialog;
    GtkWidget* m_bar = nullptr;
    std::string m_shape;
    std::vector<ItemLink> m_links;
};

// Keyed by the dialog's address, and each view keeps a reference to its dialog. ForgetMenuBar has
// to be called when a dialog goes away, or a later dialog at the same address would find the old
// view.
std::map<Dialog*, std::unique_ptr<MenuView>>& Views() {
    static std::map<Dialog*, std::unique_ptr<MenuView>> views;
    return views;
}

}  // namespace

void ShowMenuBar(Dialog& dialog) {
    Menu* menu = dialog.GetMenu();
    auto& views = Views();
    if (menu == nullptr) {
        views.erase(&dialog);
        SetMenuBarOf(dialog, nullptr);
        return;
    }
    // The lookup inserts an empty pointer for a dialog seen for the first time, which the next
    // step fills.
    auto& view = views[&dialog];
    if (!view) {
        view = std::make_unique<MenuView>(dialog);
    }
    view->Show(*menu);
}

void ForgetMenuBar(Dialog& dialog) {
    Views().erase(&dialog);
}

void SetPopupTrigger(GdkEvent* event) {
    g_trigger = event;
}

int RunPopupMenu(const Menu& popup, GdkWindow* relativeTo, int x, int y, bool alignRight) {
    GtkWidget* menu = gtk_menu_new();
    // Takes over the floating reference, so the menu stays valid through the loop until it is
    // destroyed and released below.
    g_object_ref_sink(menu);
    struct State {
        int chosen = 0;
        bool done = false;
    } state;
    std::vector<std::pair<GtkWidget*, int>> items;
    for (int i = 0; i < popup.GetItemCount(); ++i) {
        const MenuItem* item = popup.ItemAt(i);
        GtkWidget* w = nullptr;
        if (item->separator) {
            w = gtk_separator_menu_item_new();
        } else {
            const std::string utf8 = BytesToUtf8(item->text, item->codePage);
            const size_t tab = utf8.find('\t');
            w = gtk_menu_item_new_with_mnemonic(MnemonicLabel(utf8.substr(0, tab)).c_str());
            guint key = 0;
            GdkModifierType mods{};
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(w));
            if (tab != std::string::npos && GTK_IS_ACCEL_LABEL(child) &&
                ParseShortcutHint(utf8.substr(tab + 1), key, mods)) {
                gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), key, mods);
            }
            gtk_widget_set_sensitive(w, item->enabled);
            g_object_set_data(G_OBJECT(w), "quilmora-command", GINT_TO_POINTER(item->id));
            // A menu dismissed without a choice never gets here, which leaves chosen at 0.
            g_signal_connect(w, "activate", G_CALLBACK(+[](GtkMenuItem* mi, gpointer data) {
                                 static_cast<State*>(data)->chosen = GPOINTER_TO_INT(
                                     g_object_get_data(G_OBJECT(mi), "quilmora-command"));
                             }),
                             &state);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), w);
    }
    gtk_widget_show_all(menu);
    // The choice is activated right after the menu is taken down: finish one turn later.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer data) {
                         g_idle_add(
                             [](gpointer d) -> gboolean {
                                 static_cast<State*>(d)->done = true;
                                 return G_SOURCE_REMOVE;
                             },
                             data);
                     }),
                     &state);
    GdkEvent* current = gtk_get_current_event();
    // A popup opened straight from an input handler has a current event; g_trigger stands in when
    // there is none. Only the current event is a copy that must be freed here.
    GdkEvent* trigger = current != nullptr ? current : g_trigger;
    const GdkRectangle rect{x, y, 1, 1};
    // The menu's top left or top right corner is put at the point. With alignRight, a menu 200
    // pixels wide opened at x = 300 reaches from 100 to 300, unless GTK moves it to fit.
    gtk_menu_popup_at_rect(GTK_MENU(menu), relativeTo, &rect, GDK_GRAVITY_NORTH_WEST,
                           alignRight ? GDK_GRAVITY_NORTH_EAST : GDK_GRAVITY_NORTH_WEST, trigger);
    if (current != nullptr) {
        gdk_event_free(current);
    }
    if (!gtk_widget_get_visible(menu)) {
        state.done = true;  // it could not be shown (no pointer grab)
    }
    g_openPopup = menu;
    while (!state.done) {
        // Blocks until an event arrives. This turns the default context, so LoopSource's work goes
        // on running while the menu is open.
        g_main_context_iteration(nullptr, TRUE);
    }
    g_openPopup = nullptr;
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    return state.chosen;
}

std::vector<std::string> OpenPopupItems() {
    std::vector<std::string> items;
    if (g_openPopup == nullptr || !gtk_widget_get_mapped(g_openPopup)) {
        return items;
    }
    GList* children = gtk_container_get_children(GTK_CONTAINER(g_openPopup));
    for (GList* c = children; c != nullptr; c = c->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(c->data));
        // A separator has no label child and is listed as "-". Other texts come without the
        // mnemonic underscores.
        items.push_back(
            child != nullptr && GTK_IS_LABEL(child) ? gtk_label_get_text(GTK_LABEL(child)) : "-");
    }
    g_list_free(children);
    return items;
}

void CancelOpenPopup() {
    if (g_openPopup != nullptr) {
        // Cancelling deactivates the menu, so RunPopupMenu ends through its usual handler and
        // returns 0.
        gtk_menu_shell_cancel(GTK_MENU_SHELL(g_openPopup));
    }
}

bool ChooseOpenPopupItem(int index) {
    if (g_openPopup == nullptr) {
        return false;
    }
    GList* children = gtk_container_get_children(GTK_CONTAINER(g_openPopup));
    // Separators count towards the index. A negative one turns into a huge unsigned value, finds
    // no item and gives false.
    GList* item = g_list_nth(children, static_cast<guint>(index));
    if (item != nullptr) {
        gtk_menu_shell_activate_item(GTK_MENU_SHELL(g_openPopup), GTK_WIDGET(item->data), TRUE);
    }
    g_list_free(children);
    return item != nullptr;
}

}  // namespace quilmora::ui::gtk
