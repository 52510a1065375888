/*
 * Connects the framework's windows to GTK: it gives each window a peer, runs the GLib main loop
 * for modal dialogs and waits, and carries focus, keyboard layouts, colors and metrics between the
 * two sides. Install has to succeed first; Uninstall takes its parts down again. Input handlers
 * finish with AfterInput, which paints, moves the GTK focus and wakes the framework's loop source.
 * During a sleep that source is suspended while GTK goes on working.
 */
#include "ui/gtk/GtkBackend.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "ui/BrowserControl.h"
#include "ui/Dialog.h"
#include "ui/Loop.h"
#include "ui/Styles.h"
#include "ui/UiThread.h"
#include "ui/gtk/Fonts.h"
#include "ui/gtk/LoopSource.h"
#include "ui/gtk/MenuBar.h"
#include "ui/gtk/Peers.h"
#include "ui/gtk/WebEngine.h"
#include "ui/gtk/XkbLayouts.h"

namespace quilmora::ui::gtk {

namespace {

// Set in Install once GTK is up and this process is to run the program, cleared in Uninstall. Code
// reached from GTK signals has to expect null.
GtkBackend* g_instance = nullptr;

// Our controls keep the pixel sizes the dialogs give them: the theme's minimum sizes go.
constexpr const char* kCss =
    "entry.quilmora { min-height: 0; padding: 0 3px; border-radius: 0; }\n"
    "button.quilmora { min-height: 0; min-width: 0; padding: 0 4px; }\n";

Color ToColor(const GdkRGBA& c) {
    auto channel = [](double v) {
        // Clamping comes before the cast, since converting an out-of-range double is undefined.
        // Adding 0.5 rounds: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
    };
    return Color{channel(c.red), channel(c.green), channel(c.blue)};
}

}  // namespace

GtkBackend::GtkBackend() = default;

GtkBackend::~GtkBackend() {
    Uninstall();
}

GtkBackend* GtkBackend::Instance() {
    return g_instance;
}

// True means either installed or handed over to a running instance, which m_handedOver tells
// apart. The allowed backends and the program name must be set before gtk_init_check, which opens
// the display and reads them.
bool GtkBackend::Install(int* argc, char*** argv) {
    if (m_installed) {
        return true;
    }
    // X11 first (XWayland on a Wayland desktop): keyboard groups and window placement are
    // X11's; plain Wayland still works, without layouts.
    gdk_set_allowed_backends("x11,*");
    if (!m_applicationId.empty()) {
        g_set_prgname(m_applicationId.c_str());
    }
    if (!gtk_init_check(argc, argv)) {
        return false;
    }
    // After gtk_init, which sets the class from the program name.
    if (!m_windowClass.empty()) {
        gdk_set_program_class(m_windowClass.c_str());
    }
    // Handed over: m_installed and g_instance stay unset, so AfterInput and Uninstall treat this
    // object as not installed.
    if (!m_applicationId.empty() && RegisterSingleInstance()) {
        return true;
    }
    g_instance = this;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    m_source = std::make_unique<LoopSource>();
    m_layouts = std::make_unique<XkbLayouts>(
        gdk_display_get_default(), [this](std::uint32_t layout, bool own, std::uint32_t previous) {
            OnLayoutGroupChanged(layout, own, previous);
        });
    // A menu bar that is never shown, built only to learn the height the theme gives it. Sinking
    // and dropping its floating reference destroys it.
    GtkWidget* probe = gtk_menu_bar_new();
    GtkWidget* item = gtk_menu_item_new_with_label("Options");
    gtk_menu_shell_append(GTK_MENU_SHELL(probe), item);
    gtk_widget_show_all(probe);
    gtk_widget_get_preferred_height(probe, nullptr, &m_menuBarHeight);
    g_object_ref_sink(probe);
    g_object_unref(probe);
    // Last, so the framework gets a backend whose source, layouts and menu height are ready.
    SetBackend(this);
    m_installed = true;
    return true;
}

// Returns true only if another process already owns the application id. A failed registration
// counts as being first, so the program still starts.
bool GtkBackend::RegisterSingleInstance() {
    // Without a session bus GLib registers a plain, non-unique instance.
    m_application =
        G_APPLICATION(g_application_new(m_applicationId.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    GError* error = nullptr;
    if (!g_application_register(m_application, nullptr, &error)) {
        g_error_free(error);
        return false;
    }
    if (g_application_get_is_remote(m_application)) {
        g_application_activate(m_application);
        // The activation is only queued on the connection. Without the flush this process could
        // exit before it is sent.
        if (GDBusConnection* bus = g_application_get_dbus_connection(m_application)) {
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        }
        g_clear_object(&m_application);
        m_handedOver = true;
        return true;
    }
    // Later launches activate this first instance, which answers by raising its windows.
    g_signal_connect(m_application, "activate",
                     G_CALLBACK(+[](GApplication*, gpointer) { PresentProgramWindows(); }),
                     nullptr);
    return false;
}

void GtkBackend::PresentProgramWindows() {
    // The main window first, then what it owns (an open modal dialog stays on top).
    GList* windows = gtk_window_list_toplevels();
    // Pass 0 takes windows without a transient parent, pass 1 those with one; what is presented
    // last ends on top. Hidden windows and popups are skipped in both.
    for (int owned = 0; owned < 2; ++owned) {
        for (GList* it = windows; it != nullptr; it = it->next) {
            GtkWindow* window = GTK_WINDOW(it->data);
            if (gtk_widget_get_visible(GTK_WIDGET(window)) &&
                gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
                (gtk_window_get_transient_for(window) != nullptr) == (owned == 1)) {
                gtk_window_present(window);
            }
        }
    }
    // Only the list is freed; the windows belong to GTK.
    g_list_free(windows);
}

void GtkBackend::Uninstall() {
    // Done before the installed check, because registration happens earlier in Install than the
    // rest and can leave an application behind.
    g_clear_object(&m_application);
    if (!m_installed) {
        return;
    }
    // The framework lets go of the backend before the layouts and the source it uses are
    // destroyed.
    SetBackend(nullptr);
    m_layouts.reset();
    m_source.reset();
    m_installed = false;
    g_instance = nullptr;
}

void GtkBackend::WindowCreated(Window& window) {
    std::unique_ptr<GtkPeer> peer;
    // A window without a parent gets a top-level peer whatever its kind; child kinds without a
    // widget of their own are drawn on a canvas.
    if (window.GetParent() == nullptr) {
        peer = MakeTopLevelPeer(window);
    } else {
        switch (window.Kind()) {
            case ControlKind::Browser:
                peer = MakeBrowserPeer(window);
                break;
            case ControlKind::Edit:
                peer = MakeEditPeer(window);
                break;
            case ControlKind::Static:
                peer = MakeStaticPeer(window);
                break;
            case ControlKind::ProgressBar:
                peer = MakeProgressPeer(window);
                // A raw pointer, valid until WindowDestroyed erases it.
                m_progressBars.push_back(&window);
                break;
            case ControlKind::Button:
                peer = MakeButtonPeer(window);
                break;
            default:
                peer = MakeCanvasPeer(window);
                break;
        }
    }
    window.SetPeer(std::move(peer));
}

void GtkBackend::WindowChanged(Window& window, unsigned what) {
    if (GtkPeer* peer = PeerOf(window)) {
        peer->Update(what);
        // Presented after Update, so the window has its new state when it is raised. Child windows
        // and windows being hidden are not presented.
        if ((what & Change::Visibility) != 0 && window.GetParent() == nullptr &&
            (window.GetStyle() & Style::Visible) != 0) {
            gtk_window_present(GTK_WINDOW(peer->Widget()));
        }
    }
    if ((what & Change::Menu) != 0) {
        if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
            ShowMenuBar(*dialog);
        }
    }
}

// Clears each raw pointer to the window before its peer goes. A stale m_toolkitFocus could equal a
// later window at the same address, and SyncFocus would then skip that window.
void GtkBackend::WindowDestroyed(Window& window) {
    if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
        ForgetMenuBar(*dialog);
    }
    std::erase(m_progressBars, &window);
    if (m_toolkitFocus == &window) {
        m_toolkitFocus = nullptr;
    }
    window.SetPeer(nullptr);
}

void GtkBackend::PaintWindow(Window& window) {
    if (GtkPeer* peer = PeerOf(window)) {
        peer->Paint();
    } else {
        window.UpdateWindow();
    }
}

std::unique_ptr<BrowserEngine> GtkBackend::CreateBrowserEngine(BrowserControl& control) {
    return std::make_unique<WebEngine>(control);
}

// Blocks until the dialog has ended or its window is gone. There is no nested quit call: each
// iteration handles events and the two conditions are checked again. Only a dialog with a
// transient parent is made modal in GTK.
void GtkBackend::RunModal(Dialog& dialog) {
    GtkWindow* window = ToplevelWindowOf(dialog);
    if (window != nullptr && gtk_window_get_transient_for(window) != nullptr) {
        gtk_window_set_modal(window, TRUE);
    }
    // Pending painting and the first focus are settled before the loop blocks for events.
    AfterInput();
    while (!dialog.IsEnded() && dialog.IsCreated()) {
        g_main_context_iteration(nullptr, TRUE);
    }
}

bool GtkBackend::WaitAndServe() {
    g_main_context_iteration(nullptr, TRUE);
    return true;
}

void GtkBackend::Wake() {
    LoopSource::Wake();
}

// Microseconds of the monotonic clock, so deadlines don't shift when the system time is changed.
std::uint64_t GtkBackend::NowMs() {
    return static_cast<std::uint64_t>(g_get_monotonic_time() / 1000);
}

void GtkBackend::PaintPendingTopLevels() {
    // A window shown just before a wait (the splash) is painted before the wait begins.
    if (VisibleToplevelCount() > 0 && VisibleUndrawnToplevels().empty()) {
        return;
    }
    SuspendFramework(true);
    // At most two seconds, so a window that never gets drawn can't hang the program.
    const std::uint64_t deadline = NowMs() + 2000;
    // The iteration below blocks until something happens. The empty timer wakes it every 10 ms, so
    // the deadline is checked even when no events come.
    const guint ticker = g_timeout_add(
        10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!VisibleUndrawnToplevels().empty() && NowMs() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
    }
    g_source_remove(ticker);
    // Sends the drawing requests still buffered here to the display server before the wait starts.
    gdk_display_flush(gdk_display_get_default());
    SuspendFramework(false);
}

void GtkBackend::Sleep(unsigned ms) {
    PaintPendingTopLevels();
    ++m_waits;
    // Counts the waits that began with each visible window drawn; the rest of m_waits started
    // after the paint deadline had passed.
    if (VisibleUndrawnToplevels().empty()) {
        ++m_waitsAfterPaint;
    }
    ServeToolkitFor(ms);
}

namespace {

// While a wait serves the toolkit, input is kept for after it: nothing of the program may
// run inside the wait, and a person's keys and clicks are not lost either.
void HoldInput(GdkEvent* event, gpointer data) {
    switch (event->type) {
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_MOTION_NOTIFY:
        case GDK_SCROLL:
        case GDK_TOUCH_BEGIN:
        case GDK_TOUCH_UPDATE:
        case GDK_TOUCH_END:
        case GDK_TOUCH_CANCEL:
            // GDK frees the event after the handler returns, so a copy is kept; ServeToolkitFor
            // frees it.
            static_cast<std::vector<GdkEvent*>*>(data)->push_back(gdk_event_copy(event));
            return;
        default:
            // Exposes, resizes, focus changes and the like go to GTK at once, which is what keeps
            // windows repainting during the wait.
            gtk_main_do_event(event);
    }
}

}  // namespace

void GtkBackend::ServeToolkitFor(unsigned ms) {
    // The framework is held, so the program sees a plain sleep; the toolkit meanwhile repaints
    // what is shown, lets the web engine start its process and load a preloaded page, and
    // sets up the windows made and not shown yet (a dialog prepared behind a splash), so that
    // such a window appears sooner once the wait is over.
    SuspendFramework(true);
    std::vector<GdkEvent*> held;
    gdk_event_handler_set(HoldInput, &held, nullptr);
    bool due = false;
    // The pointer to the local flag stays valid: the loop below can't end before this timer has
    // fired, and it fires once. Being an event source, it also wakes the blocking iteration.
    g_timeout_add(
        ms,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &due);
    // Inside the wait, not before it: the wait keeps its length.
    RealizeHiddenToplevels();
    while (!due) {
        g_main_context_iteration(nullptr, TRUE);
    }
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                          nullptr);  // the toolkit's own handler again
    // Put back in arrival order, now that the normal handler is in place. gdk_event_put queues its
    // own copy, so the held one is freed.
    for (GdkEvent* event : held) {
        gdk_event_put(event);
        gdk_event_free(event);
    }
    SuspendFramework(false);
}

void GtkBackend::MenuBarChanged(Dialog& dialog) {
    ShowMenuBar(dialog);
}

// Returns 0 when there is no owner or its window has no GDK window yet. Otherwise it blocks in
// RunPopupMenu and returns the result.
int GtkBackend::TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight,
                               Window* owner) {
    if (owner == nullptr) {
        return 0;
    }
    Window* top = owner->GetTopLevel();
    GtkPeer* peer = PeerOf(*top);
    GtkWindow* window = ToplevelWindowOf(*top);
    if (peer == nullptr || window == nullptr || peer->Container() == nullptr ||
        gtk_widget_get_window(GTK_WIDGET(window)) == nullptr) {
        return 0;
    }
    // The framework's screen point, relative to the client area it was computed from.
    const Point origin = top->ClientToScreen(Point{0, 0});
    int x = 0;
    int y = 0;
    // With the client origin at 100, 80 and a screen point of 130, 90, the menu belongs at 30, 10
    // in the container; GTK then adds the container's offset in the window. Only the difference
    // counts, so it doesn't matter whether the framework's idea of the window position matches the
    // real one.
    gtk_widget_translate_coordinates(GTK_WIDGET(peer->Container()), GTK_WIDGET(window),
                                     screenPoint.x - origin.x, screenPoint.y - origin.y, &x, &y);
    const int chosen =
        RunPopupMenu(popup, gtk_widget_get_window(GTK_WIDGET(window)), x, y, alignRight);
    AfterInput();
    return chosen;
}

BaseUnits GtkBackend::DialogBaseUnits(std::string_view face, int pointSize) {
    return MeasureBaseUnits(face, pointSize);
}

int GtkBackend::FontHeightForPoints(int pointSize) {
    return PixelsForPoints(pointSize);
}

int GtkBackend::SystemMetric(Metric metric) {
    switch (metric) {
        case Metric::DialogFrameWidth:
        case Metric::DialogFrameHeight:
            return 3;
        case Metric::CaptionHeight:
            return 19;
        case Metric::SmallCaptionHeight:
            return 15;
        case Metric::MenuHeight:
            // The probe height measured in Install, or 19 if that gave nothing.
            return m_menuBarHeight > 0 ? m_menuBarHeight : 19;
        case Metric::IconWidth:
        case Metric::IconHeight:
            return 32;
        case Metric::BorderWidth:
        case Metric::BorderHeight:
            return 1;
        case Metric::ScrollBarWidth:
            return 17;
        case Metric::ScreenWidth:
        case Metric::ScreenHeight: {
            GdkRectangle area{0, 0, 1024, 768};
            GdkDisplay* display = gdk_display_get_default();
            // Some desktops name no primary monitor, so the first one is used. Without a monitor
            // the size stays 1024 by 768.
            if (GdkMonitor* monitor =
                    display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
                monitor != nullptr ||
                (display != nullptr && (monitor = gdk_display_get_monitor(display, 0)))) {
                gdk_monitor_get_geometry(monitor, &area);
            }
            return metric == Metric::ScreenWidth ? area.width : area.height;
        }
        case Metric::WorkAreaHeight: {
            GdkDisplay* display = gdk_display_get_default();
            GdkMonitor* monitor =
                display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
            if (monitor == nullptr && display != nullptr) {
                monitor = gdk_display_get_monitor(display, 0);
            }
            // Zero here means unknown; unlike the screen size, there is no default.
            if (monitor == nullptr) {
                return 0;
            }
            GdkRectangle area{};
            gdk_monitor_get_workarea(monitor, &area);
            return area.height;
        }
    }
    return 0;
}

Color GtkBackend::SystemColor(SysColor which) {
    // Read from the theme on the first call and kept, so a later theme change is not picked up.
    // GTK must be initialized by then, since widgets are created to ask for their styles.
    static const struct Theme {
        Color highlight{53, 132, 228};
        Color highlightText{255, 255, 255};
        Color face{246, 245, 244};
    } theme = [] {
        Theme t;
        GtkWidget* view = gtk_tree_view_new();
        g_object_ref_sink(view);
        GtkStyleContext* ctx = gtk_widget_get_style_context(view);
        gtk_style_context_save(ctx);
        gtk_style_context_set_state(ctx, GTK_STATE_FLAG_SELECTED);
        GdkRGBA* back = nullptr;
        gtk_style_context_get(ctx, GTK_STATE_FLAG_SELECTED, "background-color", &back, nullptr);
        GdkRGBA fore{};
        gtk_style_context_get_color(ctx, GTK_STATE_FLAG_SELECTED, &fore);
        // A mostly transparent background says little about the visible color, so the defaults
        // stay. Both colors are replaced together, or the text might not stand out from its
        // highlight.
        if (back != nullptr && back->alpha > 0.5) {
            t.highlight = ToColor(*back);
            t.highlightText = ToColor(fore);
        }
        if (back != nullptr) {
            gdk_rgba_free(back);
        }
        gtk_style_context_restore(ctx);
        g_object_unref(view);
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GdkRGBA* bg = nullptr;
        gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL,
                              "background-color", &bg, nullptr);
        if (bg != nullptr) {
            if (bg->alpha > 0.5) {
                t.face = ToColor(*bg);
            }
            gdk_rgba_free(bg);
        }
        gtk_widget_destroy(window);
        return t;
    }();
    switch (which) {
        case SysColor::Highlight:
            return theme.highlight;
        case SysColor::HighlightText:
            return theme.highlightText;
        case SysColor::Window:
            return Color{255, 255, 255};
        case SysColor::WindowText:
            return Color{0, 0, 0};
        case SysColor::ButtonFace:
            return theme.face;
    }
    return Color{};
}

// Layout calls answer 0, false or an empty list while no watcher exists, before Install and after
// Uninstall.
std::uint32_t GtkBackend::ActiveLayout() {
    return m_layouts ? m_layouts->Active() : 0;
}

bool GtkBackend::ActivateLayout(std::uint32_t layout) {
    return m_layouts && m_layouts->Activate(layout);
}

std::vector<std::uint32_t> GtkBackend::InstalledLayouts() {
    return m_layouts ? m_layouts->Installed() : std::vector<std::uint32_t>{};
}

// A switch the program made itself is only announced to the focused window. One made by the person
// is put to that window as a request, and only while the program is active, so switching layouts
// in another program changes nothing here.
void GtkBackend::OnLayoutGroupChanged(std::uint32_t layout, bool ownActivation,
                                      std::uint32_t previous) {
    Window* focus = Window::GetFocus();
    if (focus == nullptr) {
        return;
    }
    if (ownActivation) {
        focus->DeliverInput(Message::Layout(MsgId::InputLangChange, layout));
    } else if (ProgramIsActive()) {
        // The person switched: the focused control is asked first; a refusal undoes it.
        if (!focus->DeliverInput(Message::Layout(MsgId::InputLangChangeRequest, layout)) &&
            m_layouts) {
            m_layouts->Revert(previous);
        }
    }
    AfterInput();
}

// The closing step of input handling. Painting comes first, then the GTK focus follows the
// framework's, then the loop source is woken for what the handlers left to do.
void GtkBackend::AfterInput() {
    if (!m_installed) {
        return;
    }
    loop::PaintDirty();
    SyncFocus();
    LoopSource::Wake();
}

void GtkBackend::SyncFocus() {
    Window* focus = Window::GetFocus();
    if (focus == m_toolkitFocus) {
        return;
    }
    // Recorded before the grab: grabbing focus raises focus-in, which comes back through
    // FocusFromToolkit and AfterInput to this method, and the equal pointers end the recursion.
    m_toolkitFocus = focus;
    // With no framework focus, the GTK focus stays where it is.
    if (focus == nullptr) {
        return;
    }
    if (GtkPeer* peer = PeerOf(*focus)) {
        GtkWidget* widget = peer->FocusWidget();
        if (widget != nullptr && !gtk_widget_has_focus(widget)) {
            gtk_widget_grab_focus(widget);
        }
    }
}

// GTK has moved the focus already, so it is recorded first and AfterInput doesn't grab it again.
// If a handler run by SetFocus moves the focus elsewhere, the pointers differ and AfterInput
// passes that on to GTK.
void GtkBackend::FocusFromToolkit(Window& window) {
    m_toolkitFocus = &window;
    if (Window::GetFocus() != &window && window.IsCreated()) {
        window.SetFocus();
    }
    AfterInput();
}

bool GtkBackend::ProgramIsActive() const {
    return AnyToplevelActive();
}

void GtkBackend::SuspendFramework(bool suspend) {
    if (m_source) {
        m_source->Suspend(suspend);
    }
}

// Looks at the bar's own Visible style bit, not at whether its parents are shown.
bool GtkBackend::HasProgressToShow() const {
    return std::any_of(m_progressBars.begin(), m_progressBars.end(),
                       [](Window* w) { return (w->GetStyle() & Style::Visible) != 0; });
}

void GtkBackend::ShowProgress() {
    for (Window* w : m_progressBars) {
        if (GtkPeer* peer = PeerOf(*w); peer != nullptr && (w->GetStyle() & Style::Visible) != 0) {
            PollProgress(*peer);
        }
    }
}

// The condition ends the loop after ms; the extra second is only an outer limit that is not meant
// to be reached.
void GtkBackend::Pump(unsigned ms) {
    const std::uint64_t deadline = NowMs() + ms;
    PumpUntil([&] { return NowMs() >= deadline; }, ms + 1000);
}

// Runs the main loop with the framework active, unlike the waits above. The condition is called
// before each iteration and once more at the end, so it must bear repeated calls; one that comes
// true just at the deadline still counts. The 5 ms timer keeps the blocking iteration from
// sleeping past the deadline.
bool GtkBackend::PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    const std::uint64_t deadline = NowMs() + timeoutMs;
    const guint ticker = g_timeout_add(
        5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && NowMs() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
    }
    g_source_remove(ticker);
    return done();
}

}  // namespace quilmora::ui::gtk
