// A top-level framework window as a GtkWindow: the menu bar above a GtkFixed of exactly the
// window's client size, which holds the controls at their pixel rectangles. Only the
// framework sizes the controls. A window without a sizing frame keeps the size the framework
// gives it; one with it (Style::ThickFrame) may be resized by the person down to its
// minimum size, and each new size reaches the framework as a Resize message, whose handling
// sizes the window and its controls again.
#include <algorithm>

#include "ui/Dialog.h"
#include "ui/Styles.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/Images.h"
#include "ui/gtk/KeyMap.h"
#include "ui/gtk/MenuBar.h"
#include "ui/gtk/Peers.h"

// The client area: a GtkFixed whose size is exactly the size it is given, whatever its
// children would like (a web view asks for its content's size).
extern "C" {
// GObject treats a pointer to the instance as a pointer to its parent type, so the parent struct
// must stay the first member. The class struct below follows the same rule.
typedef struct {
    GtkFixed parent;
} QuilmoraClient;
typedef struct {
    GtkFixedClass parent_class;
} QuilmoraClientClass;
// The macro generates quilmora_client_get_type, used to create the widget, and expects the
// class_init and init functions below under exactly these names.
G_DEFINE_TYPE(QuilmoraClient, quilmora_client, GTK_TYPE_FIXED)
static void quilmora_client_preferred_width(GtkWidget* widget, gint* minimum, gint* natural) {
    // Reads back what gtk_widget_set_size_request stored, which is -1 when nothing was set; the
    // maximum turns that into 1. Giving the same value for minimum and natural leaves the children
    // no say.
    gint width = 0;
    gtk_widget_get_size_request(widget, &width, nullptr);
    *minimum = *natural = std::max(width, 1);
}
static void quilmora_client_preferred_height(GtkWidget* widget, gint* minimum, gint* natural) {
    gint height = 0;
    gtk_widget_get_size_request(widget, nullptr, &height);
    *minimum = *natural = std::max(height, 1);
}
static void quilmora_client_class_init(QuilmoraClientClass* klass) {
    // Only the two size questions are replaced. Placing the children at their coordinates is still
    // GtkFixed's work.
    GTK_WIDGET_CLASS(klass)->get_preferred_width = quilmora_client_preferred_width;
    GTK_WIDGET_CLASS(klass)->get_preferred_height = quilmora_client_preferred_height;
}
static void quilmora_client_init(QuilmoraClient*) {}
}

namespace quilmora::ui::gtk {

namespace {

// The live top-level peers in order of creation, added by the constructor and erased by the
// destructor. The functions at the end of the namespace walk this list, and the front entry serves
// as owner of windows made later.
std::vector<class TopLevelPeer*>& TopLevels() {
    static std::vector<TopLevelPeer*> all;
    return all;
}

// Carries state both ways: Update pushes the framework's geometry, text, icon, visibility and
// minimized style to GTK, and the signal handlers send closing, keys, state and sizes back. Both
// directions touch the same values, so m_syncingState and the remembered sizes keep one side's
// change from returning as the other's.
class TopLevelPeer : public GtkPeer {
  public:
    explicit TopLevelPeer(Window& window) : GtkPeer(window) {
        m_gtkWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // GTK keeps a reference of its own to a top-level window. This extra one keeps the object
        // valid through gtk_widget_destroy until the destructor's last unref.
        g_object_ref_sink(m_gtkWindow);
        GtkWindow* w = GTK_WINDOW(m_gtkWindow);
        const std::uint32_t style = window.GetStyle();
        // A frame needs a caption and no NoBorder. ThickFrame counts only on a framed window, so a
        // borderless one stays at the framework's size even with that style.
        const bool framed = (style & Style::NoBorder) == 0 && (style & Style::Caption) != 0;
        gtk_window_set_decorated(w, framed);
        m_resizable = framed && (style & Style::ThickFrame) != 0;
        gtk_window_set_resizable(w, m_resizable ? TRUE : FALSE);
        if (!framed) {
            gtk_window_set_type_hint(w, GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
            gtk_window_set_skip_taskbar_hint(w, TRUE);
        } else if ((window.GetExStyle() & ExStyle::ToolWindow) != 0) {
            gtk_window_set_type_hint(w, GDK_WINDOW_TYPE_HINT_DIALOG);
            gtk_window_set_skip_taskbar_hint(w, TRUE);
        }
        // A later window is tied to the oldest one, so the window manager keeps it above that
        // window. This peer joins the list further down, so the first window finds the list empty
        // and is never tied to itself.
        if (!TopLevels().empty()) {
            gtk_window_set_transient_for(w, GTK_WINDOW(TopLevels().front()->m_gtkWindow));
        }
        gtk_window_set_title(w, window.GetWindowText().c_str());
        m_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        m_fixed = GTK_WIDGET(g_object_new(quilmora_client_get_type(), nullptr));
        // The client area is packed from the end and SetMenuBar packs from the start, so a menu
        // bar added at any later time still lands above it.
        gtk_box_pack_end(GTK_BOX(m_box), m_fixed, TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(m_gtkWindow), m_box);
        // The inner widgets are shown now, but the window itself waits for an Update with
        // Change::Visibility.
        gtk_widget_show(m_fixed);
        gtk_widget_show(m_box);
        gtk_widget_add_events(m_gtkWindow, GDK_KEY_PRESS_MASK | GDK_STRUCTURE_MASK);
        Connect(m_gtkWindow, "delete-event", G_CALLBACK(OnDelete), this);
        Connect(m_gtkWindow, "key-press-event", G_CALLBACK(OnKey), this);
        Connect(m_gtkWindow, "window-state-event", G_CALLBACK(OnState), this);
        Connect(m_fixed, "size-allocate", G_CALLBACK(OnAllocate), this);
        // Connected to run after the window's own drawing, so m_drawn turns true once the contents
        // have been painted. The id is kept for the destructor.
        m_drawId = g_signal_connect_after(m_gtkWindow, "draw", G_CALLBACK(OnDraw), this);
        // The mouse's side buttons reach the dialog's shortcuts before any child sees them
        // (the browser would take them for its own history).
        m_sideButtons = gtk_gesture_multi_press_new(m_gtkWindow);
        // A gesture listens to the primary button by default. Zero means any button, and
        // OnSideButton picks out the ones it wants.
        gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(m_sideButtons), 0);
        gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(m_sideButtons),
                                                   GTK_PHASE_CAPTURE);
        g_signal_connect(m_sideButtons, "pressed", G_CALLBACK(OnSideButton), this);
        TopLevels().push_back(this);
        // Inside a constructor this call reaches the version in this class, not one in a class
        // derived from it. It sets the first position and size and the icon, and leaves the window
        // hidden.
        Update(Change::Geometry | Change::Icon);
    }

    // A waiting idle call holds a bare pointer to this peer, so it is removed before anything
    // else. The peer then leaves the list, so the functions that walk it no longer meet a window
    // being taken down.
    ~TopLevelPeer() override {
        if (m_resizeIdle != 0) {
            g_source_remove(m_resizeIdle);
        }
        std::erase(TopLevels(), this);
        g_object_unref(m_sideButtons);
        // Destroying the window can still emit signals. The draw handler is cut off first and the
        // gesture released, then the window is destroyed, and the peer's own reference goes last.
        g_signal_handler_disconnect(m_gtkWindow, m_drawId);
        gtk_widget_destroy(m_gtkWindow);
        g_object_unref(m_gtkWindow);
    }

    GtkWidget* Widget() const override { return m_gtkWindow; }
    GtkFixed* Container() const override { return GTK_FIXED(m_fixed); }
    // True once the window has painted since it was last shown through Update.
    bool Drawn() const { return m_drawn; }

    // Swaps the bar in the box. Removing the old one drops the box's reference, so unless someone
    // else holds it the widget is gone and the old pointer must not be used again. Null leaves the
    // window without a bar.
    void SetMenuBar(GtkWidget* bar) {
        if (m_menuBar == bar) {
            return;
        }
        if (m_menuBar != nullptr) {
            gtk_container_remove(GTK_CONTAINER(m_box), m_menuBar);
        }
        m_menuBar = bar;
        if (bar != nullptr) {
            gtk_box_pack_start(GTK_BOX(m_box), bar, FALSE, FALSE, 0);
            gtk_widget_show(bar);
        }
    }
    GtkWidget* MenuBar() const { return m_menuBar; }

    void Update(unsigned what) override {
        GtkWindow* w = GTK_WINDOW(m_gtkWindow);
        if ((what & Change::Geometry) != 0) {
            const Rect r = m_window.GetWindowRect();
            const Rect client = m_window.GetClientRect();
            // GTK wants positive sizes, so an empty client area is asked for as 1 by 1.
            const Size size{std::max(1, client.Width()), std::max(1, client.Height())};
            if (!m_resizable) {
                // A window that cannot be resized takes the size its contents request, so this
                // request is what really fixes the client area. The menu bar's height comes on top
                // of it through the box.
                gtk_widget_set_size_request(m_fixed, size.width, size.height);
                gtk_window_move(w, r.left, r.top);
                gtk_window_resize(w, size.width, size.height);
            } else {
                // The client area may not shrink below the minimum; the window takes the
                // framework's size, menu bar included.
                const Size least = MinimumClient();
                gtk_widget_set_size_request(m_fixed, least.width, least.height);
                // Moved only when the framework moved it: a person dragging the frame's left
                // or top edge moved the window without the framework knowing.
                if (r.left != m_movedTo.x || r.top != m_movedTo.y) {
                    gtk_window_move(w, r.left, r.top);
                    m_movedTo = {r.left, r.top};
                }
                // Two sizes are remembered because allocations arrive late. After requests for 800
                // by 600 and then 900 by 700, an allocation of 800 by 600 may still come and must
                // not pass for the person's. Repeating the same size must not push the older one
                // out.
                if (size != m_requested) {
                    m_previouslyRequested = m_requested;
                    m_requested = size;
                }
                // The size of the window covers the box, menu bar included. A client height of 600
                // with a bar of 24 asks for 624, which leaves 600 for the client area.
                gtk_window_resize(w, size.width, size.height + MenuBarHeight());
            }
        }
        if ((what & Change::Text) != 0) {
            gtk_window_set_title(w, m_window.GetWindowText().c_str());
        }
        if ((what & Change::Icon) != 0) {
            // Only a dialog with a nonzero icon handle changes anything; otherwise the window
            // keeps the icon it has.
            if (auto* dialog = dynamic_cast<Dialog*>(&m_window);
                dialog != nullptr && dialog->GetIcon(true) != 0) {
                GList* icons = IconPixbufList(dialog->GetIcon(true));
                gtk_window_set_icon_list(w, icons);
                // This frees the list's nodes and not the pixbufs they point to.
                g_list_free(icons);
            }
        }
        if ((what & Change::Visibility) != 0) {
            if ((m_window.GetStyle() & Style::Visible) != 0) {
                // Cleared before the show, so VisibleUndrawnToplevels reports the window until its
                // next painting is done.
                m_drawn = false;
                gtk_widget_show(m_gtkWindow);
            } else {
                gtk_widget_hide(m_gtkWindow);
            }
        }
        // OnState changes the Minimized style itself, and that change can come back here. The flag
        // stops the echo, and the comparison with m_iconified avoids asking for a state the window
        // already has.
        if ((what & Change::Style) != 0 && !m_syncingState) {
            const bool minimized = (m_window.GetStyle() & Style::Minimized) != 0;
            if (minimized != m_iconified) {
                minimized ? gtk_window_iconify(w) : gtk_window_deiconify(w);
            }
        }
    }

    void Paint() override { GtkPeer::Paint(); }

  private:
    // TRUE keeps GTK from destroying the window by itself. Whether it closes is up to the
    // framework's handling of Close, and after the Send the peer is not read again because it may
    // be gone.
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        peer->m_window.Send(Message::Of(MsgId::Close));
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->AfterInput();
        }
        return TRUE;
    }

    static void OnSideButton(GtkGestureMultiPress* gesture, gint, gdouble, gdouble, gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        const guint button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
        // Button 8 stands for the browser's back key and 9 for forward. Any other button gives 0
        // and goes on to the children untouched.
        const int key = button == 8 ? Key::BrowserBack : button == 9 ? Key::BrowserForward : 0;
        auto* dialog = dynamic_cast<Dialog*>(&peer->m_window);
        if (key != 0 && dialog != nullptr && dialog->RunShortcut(Modifier::None, key)) {
            // The press is claimed only when a shortcut ran. Without a claim the widget under the
            // pointer receives it as usual.
            gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
        }
    }

    // Tries the dialog's shortcuts first, then Alt+F4, then Alt+Space, so a shortcut bound to one
    // of those two wins over its meaning here. FALSE at the end passes the key on to the focused
    // control.
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        // The dialog's shortcuts (Ctrl or Alt with a key) come before the focused control.
        if ((event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) {
            // Ctrl+Shift+S becomes Ctrl and Shift together with the key. Shift alone does not get
            // this far, so plain typing is never tested against the shortcuts.
            unsigned modifiers = Modifier::None;
            modifiers |= (event->state & GDK_CONTROL_MASK) != 0 ? Modifier::Ctrl : 0u;
            modifiers |= (event->state & GDK_MOD1_MASK) != 0 ? Modifier::Alt : 0u;
            modifiers |= (event->state & GDK_SHIFT_MASK) != 0 ? Modifier::Shift : 0u;
            auto* dialog = dynamic_cast<Dialog*>(&peer->m_window);
            if (dialog != nullptr && dialog->RunShortcut(modifiers, FrameworkKey(event))) {
                if (GtkBackend* b = GtkBackend::Instance()) {
                    b->AfterInput();
                }
                return TRUE;
            }
        }
        if (event->keyval == GDK_KEY_F4 && (event->state & GDK_MOD1_MASK) != 0) {
            // Goes to the window as a system command, whereas the frame's close button sends Close
            // directly from OnDelete.
            Message m = Message::Of(MsgId::SysCommand);
            m.sysCommand = SysCmd::Close;
            peer->m_window.Send(m);
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
            return TRUE;
        }
        if (event->keyval == GDK_KEY_space && (event->state & GDK_MOD1_MASK) != 0) {
            // The window manager's menu cannot carry the program's items: Alt+Space opens
            // the framework's system menu instead.
            auto* dialog = dynamic_cast<Dialog*>(&peer->m_window);
            Menu* menu = dialog != nullptr ? dialog->GetSystemMenu() : nullptr;
            GdkWindow* gdk = gtk_widget_get_window(peer->m_gtkWindow);
            // Without a system menu or a realized window there is nothing to open, and the key
            // falls through to the focused control.
            if (menu != nullptr && gdk != nullptr) {
                const int chosen = RunPopupMenu(*menu, gdk, 0, 0, false);
                // Zero means there is no command to send. The window may also have been closed
                // while the menu was up, so it is asked again whether it is still created.
                if (chosen != 0 && peer->m_window.IsCreated()) {
                    Message m = Message::Of(MsgId::SysCommand);
                    m.sysCommand = static_cast<std::uint32_t>(chosen);
                    peer->m_window.Send(m);
                }
                if (GtkBackend* b = GtkBackend::Instance()) {
                    b->AfterInput();
                }
                return TRUE;
            }
        }
        return FALSE;
    }

    // Follows the window manager, which can minimize or restore without the program asking.
    // m_iconified is set before the style changes, so a later Style update compares with the real
    // state.
    static gboolean OnState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
        peer->m_iconified = iconified;
        peer->m_syncingState = true;
        // The first argument is the style removed and the second the style added: minimizing
        // passes 0 and Minimized, restoring the reverse.
        peer->m_window.ModifyStyle(iconified ? 0 : Style::Minimized,
                                   iconified ? Style::Minimized : 0);
        peer->m_syncingState = false;
        return FALSE;
    }

    // The framework's minimum covers the whole window, so the frame is taken off. A minimum of 400
    // by 300 with insets of 8 left, 8 right, 30 top and 8 bottom leaves 384 by 262. Without a
    // minimum the current client size is the floor.
    Size MinimumClient() const {
        const Size least = m_window.GetMinimumSize();
        const Rect f = m_window.FrameInsets();
        const Rect client = m_window.GetClientRect();
        if (least.width <= 0 || least.height <= 0) {
            return {std::max(1, client.Width()), std::max(1, client.Height())};
        }
        return {std::max(1, least.width - f.left - f.right),
                std::max(1, least.height - f.top - f.bottom)};
    }

    // Asks for the height the bar would like and not its allocated one, which is not known before
    // the first layout. A missing or hidden bar takes no room.
    int MenuBarHeight() const {
        if (m_menuBar == nullptr || !gtk_widget_get_visible(m_menuBar)) {
            return 0;
        }
        gint natural = 0;
        gtk_widget_get_preferred_height(m_menuBar, nullptr, &natural);
        return natural;
    }

    // A client size the framework did not ask for is the person's (or the window manager's,
    // maximising); it reaches the framework once the toolkit is done allocating.
    static void OnAllocate(GtkWidget*, GdkRectangle* a, gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        if (!peer->m_resizable) {
            return;
        }
        const Size got{a->width, a->height};
        const Rect client = peer->m_window.GetClientRect();
        // An allocation for one of the framework's own recent sizes is not the person's.
        if (got == Size{client.Width(), client.Height()} || got == peer->m_requested ||
            got == peer->m_previouslyRequested) {
            return;
        }
        // Dragging a frame brings many allocations. The latest size overwrites the earlier ones
        // and one idle call serves them all.
        peer->m_allocated = got;
        if (peer->m_resizeIdle == 0) {
            peer->m_resizeIdle = g_idle_add(OnResizeIdle, peer);
        }
    }

    static gboolean OnResizeIdle(gpointer self) {
        auto* peer = static_cast<TopLevelPeer*>(self);
        // Cleared first, so an allocation during the Send can queue a new call, and a destructor
        // run by the Send does not try to remove the source now running.
        peer->m_resizeIdle = 0;
        const Rect f = peer->m_window.FrameInsets();
        Message m = Message::Of(MsgId::Resize);
        // The framework counts in whole window sizes, so the insets come back on. With insets of
        // 8, 8, 30 and 8 a client area of 784 by 562 is reported as 800 by 600.
        m.point = {peer->m_allocated.width + f.left + f.right,
                   peer->m_allocated.height + f.top + f.bottom};
        // Recorded before the Send, so when the framework answers with a Geometry update for this
        // size, it is not taken as a new request.
        peer->m_requested = peer->m_allocated;
        peer->m_window.Send(m);
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->AfterInput();
        }
        return G_SOURCE_REMOVE;
    }

    static gboolean OnDraw(GtkWidget*, cairo_t*, gpointer self) {
        static_cast<TopLevelPeer*>(self)->m_drawn = true;
        return FALSE;
    }

    GtkWidget* m_gtkWindow = nullptr;
    GtkWidget* m_box = nullptr;
    GtkWidget* m_fixed = nullptr;
    GtkWidget* m_menuBar = nullptr;
    gulong m_drawId = 0;
    GtkGesture* m_sideButtons = nullptr;
    bool m_drawn = false;
    // The state last reported by the window manager, written by OnState and compared in Update.
    bool m_iconified = false;
    bool m_syncingState = false;
    bool m_resizable = false;
    Size m_requested;  // the client sizes last asked of the toolkit
    Size m_previouslyRequested;
    Size m_allocated;  // a client size the person gave the window
    Point m_movedTo{-1, -1};
    // The id of the waiting idle call, or 0 when none is queued.
    guint m_resizeIdle = 0;
};

// Climbs to the outermost parent, so any control can be passed as well as its dialog. The result
// is null when that window has no peer or one of another kind, and the callers test for it.
TopLevelPeer* TopOf(const Window& window) {
    const Window* w = &window;
    while (w->GetParent() != nullptr) {
        w = w->GetParent();
    }
    return dynamic_cast<TopLevelPeer*>(w->Peer());
}

}  // namespace

std::unique_ptr<GtkPeer> MakeTopLevelPeer(Window& window) {
    return std::make_unique<TopLevelPeer>(window);
}

// The pointer is borrowed from the peer and ends with it; no reference is added for the caller.
GtkWindow* ToplevelWindowOf(const Window& window) {
    TopLevelPeer* top = TopOf(window);
    return top != nullptr ? GTK_WINDOW(top->Widget()) : nullptr;
}

// Without a top-level peer the bar is left alone, neither packed nor destroyed, and stays the
// caller's concern.
void SetMenuBarOf(Window& dialog, GtkWidget* menuBar) {
    if (TopLevelPeer* top = TopOf(dialog)) {
        top->SetMenuBar(menuBar);
    }
}

GtkWidget* MenuBarOf(const Window& dialog) {
    TopLevelPeer* top = TopOf(dialog);
    return top != nullptr ? top->MenuBar() : nullptr;
}

bool AnyToplevelActive() {
    for (TopLevelPeer* top : TopLevels()) {
        if (gtk_window_is_active(GTK_WINDOW(top->Widget()))) {
            return true;
        }
    }
    return false;
}

// Lists windows in order of creation that are on show but have not painted since they were last
// shown. A window leaves the result as soon as OnDraw has run for it.
std::vector<Window*> VisibleUndrawnToplevels() {
    std::vector<Window*> out;
    for (TopLevelPeer* top : TopLevels()) {
        if (gtk_widget_get_visible(top->Widget()) && !top->Drawn()) {
            out.push_back(&top->GetWindow());
        }
    }
    return out;
}

namespace {

// The widgets a show would realize: the shown ones, parents first.
void RealizeShown(GtkWidget* widget) {
    gtk_widget_realize(widget);
    if (GTK_IS_CONTAINER(widget)) {
        // Unlike gtk_container_foreach this also visits a container's internal children. Hidden
        // children are skipped together with everything inside them.
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer) {
                if (gtk_widget_get_visible(child)) {
                    RealizeShown(child);
                }
            },
            nullptr);
    }
}

}  // namespace

// Creates the windowing resources of hidden windows ahead of their first show without putting them
// on screen. The outer window is realized although it is hidden; below it the shown flag decides.
// Windows already realized are passed over.
void RealizeHiddenToplevels() {
    for (TopLevelPeer* top : TopLevels()) {
        if (!gtk_widget_get_visible(top->Widget()) && !gtk_widget_get_realized(top->Widget())) {
            RealizeShown(top->Widget());
        }
    }
}

int VisibleToplevelCount() {
    int n = 0;
    for (TopLevelPeer* top : TopLevels()) {
        n += gtk_widget_get_visible(top->Widget()) ? 1 : 0;
    }
    return n;
}

}  // namespace quilmora::ui::gtk
