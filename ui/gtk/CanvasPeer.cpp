// A window the framework paints itself (the list box, plain windows): a drawing area with
// the window's border, a backing surface of its client area that the framework's paint
// fills (so a paint asked for "now" is done now, and exposures only copy it), and the
// window's own vertical scroll bar, whose arrows, trough and thumb send the scroll codes.
#include <algorithm>

#include "ui/DeviceContext.h"
#include "ui/Styles.h"
#include "ui/gtk/CairoDC.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/Peers.h"
#include "ui/gtk/ScrollBarGeometry.h"

namespace quilmora::ui::gtk {

namespace {

// A held arrow or trough scrolls once at the press, again after 350 ms, then every 50 ms.
constexpr guint kFirstRepeatMs = 350;
constexpr guint kRepeatMs = 50;

void Source(cairo_t* cr, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
}

// Mouse handling is a small state machine around m_pressed: OnPress sets it from a hit test,
// OnRepeat and OnMotion act on it while the button is down, and OnRelease clears it. The scroll
// bar is drawn straight onto the widget and is not part of the backing surface, so moving the
// thumb needs a redraw but no framework paint.
class CanvasPeer : public GtkPeer {
  public:
    explicit CanvasPeer(Window& window) : GtkPeer(window) {
        m_area = gtk_drawing_area_new();
        // A new widget has a floating reference; sinking it makes this peer an owner, so the
        // widget outlives its removal from a container until the destructor releases it.
        g_object_ref_sink(m_area);
        gtk_widget_set_can_focus(m_area, TRUE);
        // A drawing area is not sent these input events unless it asks for them.
        gtk_widget_add_events(m_area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                          GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                          GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                          GDK_FOCUS_CHANGE_MASK);
        Connect(m_area, "draw", G_CALLBACK(OnDraw), this);
        Connect(m_area, "button-press-event", G_CALLBACK(OnPress), this);
        Connect(m_area, "button-release-event", G_CALLBACK(OnRelease), this);
        Connect(m_area, "motion-notify-event", G_CALLBACK(OnMotion), this);
        Connect(m_area, "scroll-event", G_CALLBACK(OnScroll), this);
        Connect(m_area, "key-press-event", G_CALLBACK(OnKey), this);
        Connect(m_area, "focus-in-event", G_CALLBACK(OnFocusIn), this);
        Place();
        gtk_widget_set_visible(m_area, (window.GetStyle() & Style::Visible) != 0);
    }

    ~CanvasPeer() override {
        // The timer holds a raw pointer to this peer, so it must be gone before the object is.
        StopRepeat();
        if (m_surface != nullptr) {
            cairo_surface_destroy(m_surface);
        }
        if (GtkWidget* parent = gtk_widget_get_parent(m_area)) {
            gtk_container_remove(GTK_CONTAINER(parent), m_area);
        }
        g_object_unref(m_area);
    }

    GtkWidget* Widget() const override { return m_area; }

    // Renders the client area into the surface at once, then queues a draw in which OnDraw copies
    // it. The surface is kept between paints and replaced only when the client size changes.
    void Paint() override {
        const Rect client = m_window.GetClientRect();
        // An empty client area still gets a surface of 1 by 1, so the drawing code needs no
        // special case.
        const int w = std::max(1, client.Width());
        const int h = std::max(1, client.Height());
        if (m_surface == nullptr || cairo_image_surface_get_width(m_surface) != w ||
            cairo_image_surface_get_height(m_surface) != h) {
            if (m_surface != nullptr) {
                cairo_surface_destroy(m_surface);
            }
            m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        }
        cairo_t* cr = cairo_create(m_surface);
        // Clearing first keeps pixels of the previous picture from showing where the handler
        // paints nothing.
        Source(cr, 1, 1, 1);
        cairo_paint(cr);
        CairoDC dc(cr, m_window.GetFont());
        dc.SetTextColor(GetSysColor(SysColor::WindowText));
        dc.SetBkColor(GetSysColor(SysColor::Window));
        m_window.PaintWith(dc);
        cairo_destroy(cr);
        gtk_widget_queue_draw(m_area);
    }

    void Update(unsigned what) override {
        GtkPeer::Update(what);
        if ((what & (Change::ScrollBar | Change::Geometry)) != 0) {
            gtk_widget_queue_draw(m_area);
        }
    }

  private:
    // The bar, in widget coordinates, starts where the client area ends. With a widget 200 wide, a
    // right inset of 18 and a bar width of 17 it spans x 182 to 199, leaving one pixel for the
    // border.
    Rect ScrollBarRect() const {
        const Rect f = m_window.FrameInsets();
        const int width = gtk_widget_get_allocated_width(m_area);
        const int height = gtk_widget_get_allocated_height(m_area);
        const int bar = GetSystemMetrics(Metric::ScrollBarWidth);
        const int edge = f.top;
        return {width - f.right, edge, width - f.right + bar, height - f.bottom};
    }

    // Built anew from the window's current scroll state on each call, so it cannot go stale. Its
    // coordinates start at the bar's top left corner; callers subtract ScrollBarRect's left and
    // top from a pointer position first.
    ScrollBarGeometry Geometry() const {
        const Rect r = ScrollBarRect();
        return ScrollBarGeometry(r.Width(), r.Height(), m_window.GetScrollInfo());
    }

    // During a drag the thumb follows the pointer, even if the window does not update its own
    // position until the release.
    int ShownPos() const { return m_dragging ? m_trackPos : m_window.GetScrollInfo().pos; }

    void DrawScrollBar(cairo_t* cr) {
        const Rect r = ScrollBarRect();
        const ScrollBarGeometry g = Geometry();
        cairo_save(cr);
        // Moves the origin to the bar's corner, so the rectangles from the geometry can be used as
        // they are.
        cairo_translate(cr, r.left, r.top);
        Source(cr, 0.93, 0.93, 0.93);
        cairo_rectangle(cr, 0, 0, r.Width(), r.Height());
        cairo_fill(cr);
        auto box = [&](const Rect& b, bool pressed) {
            pressed ? Source(cr, 0.62, 0.62, 0.62) : Source(cr, 0.82, 0.82, 0.82);
            cairo_rectangle(cr, b.left + 1, b.top + 1, b.Width() - 2, b.Height() - 2);
            cairo_fill(cr);
        };
        // Draws a triangle whose base and tip swap sides with `up`. A button 16 wide gives s = 4,
        // so the triangle is 8 wide and 4 high; s never drops below 2, which keeps it visible on
        // narrow bars.
        auto arrow = [&](const Rect& b, bool up, bool pressed) {
            box(b, pressed);
            const double cx = b.left + b.Width() / 2.0;
            const double cy = b.top + b.Height() / 2.0;
            const double s = std::max(2.0, b.Width() / 4.0);
            Source(cr, 0.25, 0.25, 0.25);
            cairo_move_to(cr, cx - s, up ? cy + s / 2 : cy - s / 2);
            cairo_line_to(cr, cx + s, up ? cy + s / 2 : cy - s / 2);
            cairo_line_to(cr, cx, up ? cy - s / 2 : cy + s / 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        };
        arrow(g.UpArrow(), true, m_pressed == ScrollPart::UpArrow);
        arrow(g.DownArrow(), false, m_pressed == ScrollPart::DownArrow);
        const Rect thumb = g.Thumb(ShownPos());
        if (!thumb.IsEmpty()) {
            box(thumb, m_pressed == ScrollPart::Thumb);
        }
        cairo_restore(cr);
    }

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        Window& w = peer->m_window;
        const int width = gtk_widget_get_allocated_width(widget);
        const int height = gtk_widget_get_allocated_height(widget);
        const Rect f = w.FrameInsets();
        const Rect client = w.GetClientRect();
        // Covers an exposure that comes before the first paint. Paint queues one more draw, but
        // that one finds the surface and does not paint again.
        if (peer->m_surface == nullptr && w.CanPaint()) {
            peer->Paint();
        }
        Source(cr, 1, 1, 1);
        cairo_paint(cr);
        if (peer->m_surface != nullptr) {
            cairo_save(cr);
            // The surface can still have an older size after a resize; the clip keeps a larger one
            // from running over the scroll bar and border.
            cairo_rectangle(cr, f.left, f.top, client.Width(), client.Height());
            cairo_clip(cr);
            cairo_set_source_surface(cr, peer->m_surface, f.left, f.top);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        if (w.IsScrollBarVisible()) {
            peer->DrawScrollBar(cr);
        }
        // The border is drawn last, over the widget's outermost ring of pixels, and only if the
        // frame leaves room for it.
        if (f.top > 0 && (w.GetStyle() & Style::Border) != 0) {
            Source(cr, 0.51, 0.53, 0.56);
            cairo_set_line_width(cr, 1.0);
            cairo_rectangle(cr, 0.5, 0.5, width - 1.0, height - 1.0);
            cairo_stroke(cr);
        }
        return TRUE;
    }

    // Send returns once the window has handled the code, so the redraw queued at the end shows the
    // bar with the position the window has settled on.
    void SendScroll(int code, int pos = 0) {
        m_window.Send(Message::VScroll(code, pos));
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->AfterInput();
        }
        gtk_widget_queue_draw(m_area);
    }

    // Meant for arrows and trough parts only; OnPress handles the thumb and a miss separately, so
    // they do not get here from there.
    int CodeOf(ScrollPart part) const {
        switch (part) {
            case ScrollPart::UpArrow:
                return SB_LINEUP;
            case ScrollPart::DownArrow:
                return SB_LINEDOWN;
            case ScrollPart::PageUp:
                return SB_PAGEUP;
            case ScrollPart::PageDown:
                return SB_PAGEDOWN;
            default:
                return 0;
        }
    }

    void StartRepeat(guint delay) {
        // Stopping the old timer first keeps at most one running, the one whose id m_repeat holds.
        StopRepeat();
        m_repeat = g_timeout_add(delay, OnRepeat, this);
    }
    void StopRepeat() {
        if (m_repeat != 0) {
            g_source_remove(m_repeat);
            m_repeat = 0;
        }
    }

    static gboolean OnRepeat(gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        // Returning G_SOURCE_REMOVE ends this timer, so its id is forgotten first; otherwise
        // StopRepeat, reached through the scroll handler, would work with a stale id. A new timer
        // is started because the next delay is shorter than the first.
        peer->m_repeat = 0;
        const Rect r = peer->ScrollBarRect();
        const Point p{peer->m_pointer.x - r.left, peer->m_pointer.y - r.top};
        // A page press repeats only while the thumb has not reached the pointer.
        if (peer->Geometry().HitTest(p, peer->ShownPos()) == peer->m_pressed) {
            peer->SendScroll(peer->CodeOf(peer->m_pressed));
        }
        // Tested after the send, so a release handled meanwhile ends the repeat. While the button
        // stays down the timer goes on even with the pointer off the pressed part, and scrolling
        // resumes when it comes back.
        if (peer->m_pressed != ScrollPart::None) {
            peer->m_repeat = g_timeout_add(kRepeatMs, OnRepeat, self);
        }
        return G_SOURCE_REMOVE;
    }

    bool InScrollBar(double x, double y) const {
        return m_window.IsScrollBarVisible() && ScrollBarRect().Contains(Point{int(x), int(y)});
    }

    static gboolean OnPress(GtkWidget*, GdkEventButton* e, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        if (e->type == GDK_2BUTTON_PRESS && e->button == 1 && !peer->InScrollBar(e->x, e->y)) {
            // The second press was already a down; the double click follows it.
            peer->m_window.DeliverInput(
                Message::Mouse(MsgId::LButtonDblClk, ClientPointOf(peer->m_window, e->x, e->y)));
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
            return TRUE;
        }
        // Drops triple clicks and double clicks on the scroll bar, whose second press has already
        // scrolled as a plain press.
        if (e->type != GDK_BUTTON_PRESS) {
            return TRUE;
        }
        // Recorded here as well as in OnMotion, since the repeat timer hit-tests this point and
        // the pointer may not move after the press.
        peer->m_pointer = {int(e->x), int(e->y)};
        if (e->button == 1 && peer->InScrollBar(e->x, e->y)) {
            const Rect r = peer->ScrollBarRect();
            const Point p{int(e->x) - r.left, int(e->y) - r.top};
            const ScrollBarGeometry g = peer->Geometry();
            const int pos = peer->m_window.GetScrollInfo().pos;
            peer->m_pressed = g.HitTest(p, pos);
            if (peer->m_pressed == ScrollPart::Thumb) {
                peer->m_dragging = true;
                peer->m_trackPos = pos;
                // Remembers where on the thumb it was grabbed, so it does not jump to the pointer:
                // with the thumb's top at 40 and the press at 46 the offset is 6, and moving to 60
                // asks for a top of 54.
                peer->m_grabOffset = p.y - g.Thumb(pos).top;
                gtk_widget_queue_draw(peer->m_area);
            } else if (peer->m_pressed != ScrollPart::None) {
                peer->SendScroll(peer->CodeOf(peer->m_pressed));
                peer->StartRepeat(kFirstRepeatMs);
            }
            return TRUE;
        }
        const Point client = ClientPointOf(peer->m_window, e->x, e->y);
        if (e->button == 1 || e->button == 3) {
            peer->m_window.DeliverInput(
                Message::Mouse(e->button == 1 ? MsgId::LButtonDown : MsgId::RButtonDown, client));
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
        }
        return TRUE;
    }

    static gboolean OnRelease(GtkWidget*, GdkEventButton* e, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        // Tests the pressed part, not the pointer's place, so a scroll that began on the bar also
        // ends when the button comes up elsewhere.
        if (e->button == 1 && peer->m_pressed != ScrollPart::None) {
            const bool dragged = peer->m_dragging;
            // The state is cleared before anything is sent, so redraws caused by the messages show
            // the window's own position again. A drag sends its final position first and
            // SB_ENDSCROLL after it; arrows and trough send only the latter.
            peer->m_pressed = ScrollPart::None;
            peer->m_dragging = false;
            peer->StopRepeat();
            if (dragged) {
                peer->SendScroll(SB_THUMBPOSITION, peer->m_trackPos);
            }
            peer->SendScroll(SB_ENDSCROLL);
            return TRUE;
        }
        if (e->button == 1 || e->button == 3) {
            const Point client = ClientPointOf(peer->m_window, e->x, e->y);
            peer->m_window.DeliverInput(
                Message::Mouse(e->button == 1 ? MsgId::LButtonUp : MsgId::RButtonUp, client));
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
        }
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        peer->m_pointer = {int(e->x), int(e->y)};
        if (!peer->m_dragging) {
            return FALSE;
        }
        const Rect r = peer->ScrollBarRect();
        const int pos =
            peer->Geometry().PositionForThumbTop(int(e->y) - r.top - peer->m_grabOffset);
        // Several pixels can map to the same position; only a change is sent. The track position
        // is stored before the message, so a handler that reads the scroll info finds the value
        // the message carries.
        if (pos != peer->m_trackPos) {
            peer->m_trackPos = pos;
            peer->m_window.SetScrollTrackPos(pos);
            peer->SendScroll(SB_THUMBTRACK, pos);
        }
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        int notches = 0;
        if (e->direction == GDK_SCROLL_UP) {
            notches = 1;
        } else if (e->direction == GDK_SCROLL_DOWN) {
            notches = -1;
        } else if (e->direction == GDK_SCROLL_SMOOTH) {
            // Smooth deltas add up to notches: one message per notch, as a wheel gives.
            peer->m_smooth += e->delta_y;
            while (peer->m_smooth >= 1.0) {
                peer->m_smooth -= 1.0;
                --notches;
            }
            while (peer->m_smooth <= -1.0) {
                peer->m_smooth += 1.0;
                ++notches;
            }
        }
        for (int i = 0; i < std::abs(notches) && peer->m_window.IsCreated(); ++i) {
            // One notch is 120, positive for up, so three notches down arrive as three messages of
            // -120 rather than one of -360.
            peer->m_window.DeliverInput(Message::Wheel(notches > 0 ? 120 : -120));
        }
        // Runs once for the whole batch, and not at all while smooth deltas are still short of a
        // notch.
        if (notches != 0) {
            if (GtkBackend* b = GtkBackend::Instance()) {
                b->AfterInput();
            }
        }
        return TRUE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer self) {
        auto* peer = static_cast<CanvasPeer*>(self);
        // TRUE stops GTK from processing the key further; FALSE lets it go on to GTK's own
        // handling.
        return DeliverKeyPress(peer->m_window, e, true) ? TRUE : FALSE;
    }

    static gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
        if (GtkBackend* b = GtkBackend::Instance()) {
            // Tells the framework that GTK moved the focus here, so both sides agree on its owner.
            // Returning FALSE lets GTK do its own focus work too.
            b->FocusFromToolkit(static_cast<CanvasPeer*>(self)->m_window);
        }
        return FALSE;
    }

    GtkWidget* m_area = nullptr;
    // Null until the first paint; owned, and sized to the client area as it was at the latest
    // paint.
    cairo_surface_t* m_surface = nullptr;
    ScrollPart m_pressed = ScrollPart::None;
    bool m_dragging = false;
    // Together with m_grabOffset this has meaning only while m_dragging is true; each press on the
    // thumb sets both anew.
    int m_trackPos = 0;
    int m_grabOffset = 0;
    // The latest pointer position in widget coordinates, frame included.
    Point m_pointer;
    // The id of the running repeat timer, or 0 when there is none.
    guint m_repeat = 0;
    // The part of a notch carried over between smooth scroll events; between events it stays above
    // -1 and below 1.
    double m_smooth = 0.0;
};

}  // namespace

std::unique_ptr<GtkPeer> MakeCanvasPeer(Window& window) {
    return std::make_unique<CanvasPeer>(window);
}

}  // namespace quilmora::ui::gtk
