/*
 * Implements what the toolkit peers of framework windows have in common. A change reported by the
 * framework comes in through Update, which moves, shows or redraws the widget, while input goes
 * the other way through ClientPointOf and DeliverKeyPress. Place turns the framework's screen
 * rectangles into positions inside a GtkFixed and remembers the last one to avoid needless moves.
 */
#include "ui/gtk/Peers.h"

#include <algorithm>
#include <utility>

#include "ui/DeviceContext.h"
#include "ui/Styles.h"

#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/KeyMap.h"

namespace quilmora::ui::gtk {

GtkPeer::~GtkPeer() {
    for (const Handler& h : m_handlers) {
        if (G_IS_OBJECT(h.instance) && g_signal_handler_is_connected(h.instance, h.id)) {
            g_signal_handler_disconnect(h.instance, h.id);
        }
    }
}

void GtkPeer::Connect(gpointer instance, const char* signal, GCallback callback, gpointer data) {
    m_handlers.push_back({instance, g_signal_connect(instance, signal, callback, data)});
}

void GtkPeer::Update(unsigned what) {
    if ((what & Change::Geometry) != 0) {
        Place();
    }
    if ((what & Change::Visibility) != 0) {
        gtk_widget_set_visible(Widget(), (m_window.GetStyle() & Style::Visible) != 0);
    }
    // Any flag other than these two, alone or combined with them, costs one queued redraw.
    if ((what & ~(Change::Geometry | Change::Visibility)) != 0) {
        gtk_widget_queue_draw(Widget());
    }
}

namespace {

// Paints into nothing: the toolkit draws these windows itself.
class NullDC : public DeviceContext {
  public:
    void FillRect(const Rect&, Color) override {}
    void FrameRect(const Rect&, Color) override {}
    Color GetTextColor() const override { return m_text; }
    Color SetTextColor(Color c) override { return std::exchange(m_text, c); }
    Color GetBkColor() const override { return m_back; }
    Color SetBkColor(Color c) override { return std::exchange(m_back, c); }
    const Font& GetFont() const override { return m_font; }
    void SelectFont(const Font& font) override { m_font = font; }
    int DrawText(std::string_view, Rect&, unsigned) override { return 0; }
    int DrawTextUtf8(std::string_view, Rect&, unsigned) override { return 0; }
    void DrawIcon(int, int, int) override {}

  private:
    Color m_text;
    Color m_back{255, 255, 255};
    Font m_font;
};

}  // namespace

void GtkPeer::Paint() {
    NullDC dc;
    // The window's own paint code still runs for its side effects; the visible result comes from
    // the redraw queued next.
    m_window.PaintWith(dc);
    Update(Change::Content);
}

void GtkPeer::Place() {
    const Window* parent = m_window.GetParent();
    GtkFixed* fixed = nullptr;
    // The direct parent may have no container, so the search goes up to the first ancestor that
    // has one. Positions must then be relative to that ancestor: a window at screen x 130 under a
    // client origin of 100 lands at 30.
    for (; parent != nullptr; parent = parent->GetParent()) {
        if (GtkPeer* peer = PeerOf(*parent); peer != nullptr && peer->Container() != nullptr) {
            fixed = peer->Container();
            break;
        }
    }
    if (parent == nullptr || fixed == nullptr) {
        return;
    }
    const Rect screen = m_window.GetWindowRect();
    const Point origin = parent->ClientToScreen(Point{0, 0});
    const int x = screen.left - origin.x;
    const int y = screen.top - origin.y;
    GtkWidget* widget = Widget();
    const Size size = WidgetSize(screen);
    // GTK reads -1 as "natural size", so an empty or inverted rectangle is raised to one pixel.
    gtk_widget_set_size_request(widget, std::max(1, size.width), std::max(1, size.height));
    // A widget can be put into the container only once; afterwards it is moved, and only if its
    // position changed.
    if (!m_placed) {
        gtk_fixed_put(fixed, widget, x, y);
        m_placed = true;
    } else if (x != m_x || y != m_y) {
        gtk_fixed_move(fixed, widget, x, y);
    }
    m_x = x;
    m_y = y;
}

GtkPeer* PeerOf(const Window& window) {
    return dynamic_cast<GtkPeer*>(window.Peer());
}

Point ClientPointOf(const Window& window, double x, double y) {
    const Rect f = window.FrameInsets();
    return Point{static_cast<int>(x) - f.left, static_cast<int>(y) - f.top};
}

// The result says that the press had a key code or a character to deliver, not that a handler used
// it.
bool DeliverKeyPress(Window& window, const GdkEventKey* event, bool typedText) {
    const int key = FrameworkKey(event);
    const char32_t typed = typedText ? TypedChar(event) : 0;
    if (key == 0 && typed == 0) {
        return false;
    }
    if (key != 0) {
        window.DeliverInput(Message::KeyDown(key));
    }
    // The KeyDown handler may have destroyed the window, for example by closing its dialog.
    if (typed != 0 && window.IsCreated()) {
        Message ch = Message::Of(MsgId::Char);
        ch.key = static_cast<int>(typed);
        window.DeliverInput(ch);
    }
    if (GtkBackend* backend = GtkBackend::Instance()) {
        backend->AfterInput();
    }
    return true;
}

}  // namespace quilmora::ui::gtk
