// Controls drawn from their window's state: static texts, white and sunken rectangles,
// etched lines, pictures and icons, and the progress bar (whose position the worker stores
// lock-free; the loop shows it). Push buttons are GtkButtons.
#include <algorithm>

#include <pango/pangocairo.h>

#include "ui/ProgressBar.h"
#include "ui/Static.h"
#include "ui/Styles.h"
#include "ui/gtk/CairoDC.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/Images.h"
#include "ui/gtk/Peers.h"

namespace quilmora::ui::gtk {

namespace {

// Color holds channels from 0 to 255 and cairo wants 0.0 to 1.0, so 160 becomes about 0.63. The
// source stays set on the context until the next call, so each shape below sets its own before
// painting.
void Source(cairo_t* cr, Color c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Base for peers that paint themselves on a GtkDrawingArea. A derived class supplies Draw and
// calls Start from its own constructor: while this base constructor runs, virtual calls such as
// WidgetSize would not yet reach the derived override.
class DrawnPeer : public GtkPeer {
  public:
    explicit DrawnPeer(Window& window) : GtkPeer(window) {
        m_area = gtk_drawing_area_new();
        // A new widget comes with a floating reference. Sinking it makes the reference the peer's
        // own, so the area outlives its removal from a container and is released by the unref in
        // the destructor.
        g_object_ref_sink(m_area);
        Connect(m_area, "draw", G_CALLBACK(OnDraw), this);
    }
    ~DrawnPeer() override {
        // The parent holds its own reference and would keep showing the area after the peer is
        // gone, so the area leaves the parent before the peer's reference is dropped.
        if (GtkWidget* parent = gtk_widget_get_parent(m_area)) {
            gtk_container_remove(GTK_CONTAINER(parent), m_area);
        }
        g_object_unref(m_area);
    }
    GtkWidget* Widget() const override { return m_area; }

  protected:
    void Start() {
        Place();
        gtk_widget_set_visible(m_area, (m_window.GetStyle() & Style::Visible) != 0);
    }
    virtual void Draw(cairo_t* cr, int width, int height) = 0;

  private:
    // The size is read from the allocation at each draw, so nothing has to be stored when the
    // control is resized. TRUE ends the handling of the signal: the area has no further drawing to
    // do.
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
        static_cast<DrawnPeer*>(self)->Draw(cr, gtk_widget_get_allocated_width(widget),
                                            gtk_widget_get_allocated_height(widget));
        return TRUE;
    }
    GtkWidget* m_area = nullptr;
};

// Paints the static kinds from what the window holds at the moment of drawing. It keeps no copy of
// text, font or image, so a change needs no more than a redraw, or a new placement when the
// image's size may differ.
class StaticPeer : public DrawnPeer {
  public:
    explicit StaticPeer(Window& window) : DrawnPeer(window) { Start(); }

    void Update(unsigned what) override {
        // A picture takes its bitmap's size, so a new bitmap places it again.
        DrawnPeer::Update((what & Change::Content) != 0 ? (what | Change::Geometry) : what);
    }

  protected:
    // An image's own size takes the place of the rectangle's, so a 48 by 20 bitmap gives a 48 by
    // 20 widget. Other kinds, a zero handle or a missing pixbuf fall back to the base class. The
    // icon is asked for at 32 here and in Draw, so the measured picture is the painted one.
    Size WidgetSize(const Rect& rect) const override {
        const auto& s = static_cast<const Static&>(m_window);
        GdkPixbuf* p = nullptr;
        if (s.GetStaticKind() == StaticKind::Picture && s.GetBitmap() != 0) {
            p = BitmapPixbuf(s.GetBitmap());
        } else if (s.GetStaticKind() == StaticKind::Icon && s.GetIcon() != 0) {
            p = IconPixbuf(s.GetIcon(), 32);
        }
        if (p != nullptr) {
            return {gdk_pixbuf_get_width(p), gdk_pixbuf_get_height(p)};
        }
        return DrawnPeer::WidgetSize(rect);
    }

    void Draw(cairo_t* cr, int width, int height) override {
        const auto& s = static_cast<const Static&>(m_window);
        const std::uint32_t style = s.GetStyle();
        switch (s.GetStaticKind()) {
            case StaticKind::Rect:
            case StaticKind::Frame: {
                // The white fill belongs to Rect alone. Without WhiteRect nothing is filled and
                // what lies behind the area stays visible.
                if (s.GetStaticKind() == StaticKind::Rect && (style & Style::WhiteRect) != 0) {
                    Source(cr, Color{255, 255, 255});
                    cairo_paint(cr);
                }
                if ((style & Style::Sunken) != 0 || s.GetStaticKind() == StaticKind::Frame) {
                    // Shadow on the top and left edges, light on the others: a sunken edge.
                    cairo_set_line_width(cr, 1.0);
                    Source(cr, Color{160, 160, 160});
                    // A line one unit wide centred on 0.5 covers exactly the pixels from 0 to 1.
                    // On a whole coordinate it would straddle two pixels and come out blurred.
                    cairo_move_to(cr, 0.5, height);
                    cairo_line_to(cr, 0.5, 0.5);
                    cairo_line_to(cr, width, 0.5);
                    cairo_stroke(cr);
                    Source(cr, Color{255, 255, 255});
                    // In an area 100 wide the line at 99.5 fills the last column. This stroke
                    // comes second, so the top right and bottom left corners end up light.
                    cairo_move_to(cr, width - 0.5, 0);
                    cairo_line_to(cr, width - 0.5, height - 0.5);
                    cairo_line_to(cr, 0, height - 0.5);
                    cairo_stroke(cr);
                }
                break;
            }
            case StaticKind::EtchedLine:
                // Two rows make the etched look: row 0 dark and row 1 light, across the full
                // width. Any height below them stays unpainted.
                cairo_set_line_width(cr, 1.0);
                Source(cr, Color{160, 160, 160});
                cairo_move_to(cr, 0, 0.5);
                cairo_line_to(cr, width, 0.5);
                cairo_stroke(cr);
                Source(cr, Color{255, 255, 255});
                cairo_move_to(cr, 0, 1.5);
                cairo_line_to(cr, width, 1.5);
                cairo_stroke(cr);
                break;
            case StaticKind::Picture:
                if (GdkPixbuf* p = BitmapPixbuf(s.GetBitmap())) {
                    gdk_cairo_set_source_pixbuf(cr, p, 0, 0);
                    cairo_paint(cr);
                }
                break;
            case StaticKind::Icon:
                if (GdkPixbuf* p = IconPixbuf(s.GetIcon(), 32)) {
                    gdk_cairo_set_source_pixbuf(cr, p, 0, 0);
                    cairo_paint(cr);
                }
                break;
            case StaticKind::Text: {
                CairoDC dc(cr, s.GetFont());
                Rect r{0, 0, width, height};
                unsigned format = DrawFormat::NoPrefix;
                // Either the window style or the extended style is enough to align right. Reading
                // order is a separate flag, so right-aligned text can still read left to right.
                if ((style & Style::RightText) != 0 || (s.GetExStyle() & ExStyle::Right) != 0) {
                    format |= DrawFormat::Right;
                }
                if ((s.GetExStyle() & ExStyle::RtlReading) != 0) {
                    format |= DrawFormat::RtlReading;
                }
                dc.DrawTextUtf8(s.GetWindowText(), r, format);
                break;
            }
        }
    }
};

// Splits the work between Poll, which compares the bar with what was last painted, and Draw, which
// records what it paints. An unchanged bar therefore costs three comparisons a turn and no
// repaint.
class ProgressPeer : public DrawnPeer {
  public:
    explicit ProgressPeer(Window& window) : DrawnPeer(window) { Start(); }

    // Called by the loop: shows a position the worker stored since the last turn.
    void Poll() {
        const auto& bar = static_cast<const ProgressBar&>(m_window);
        const int now[3] = {bar.GetMin(), bar.GetMax(), bar.GetPos()};
        // m_shown is not updated here but in Draw. A value stored between this test and the redraw
        // is picked up by that redraw, and one stored after it differs again at the next Poll.
        if (now[0] != m_shown[0] || now[1] != m_shown[1] || now[2] != m_shown[2]) {
            gtk_widget_queue_draw(Widget());
        }
    }

  protected:
    void Draw(cairo_t* cr, int width, int height) override {
        const auto& bar = static_cast<const ProgressBar&>(m_window);
        // The values are taken once, before anything is computed, so the bar painted and the
        // values Poll compares with are the same even if the worker stores a new position
        // meanwhile.
        m_shown[0] = bar.GetMin();
        m_shown[1] = bar.GetMax();
        m_shown[2] = bar.GetPos();
        // With a range of 0 to 200, position 50 gives 0.25 and position 250 is held at 1.0. An
        // empty or reversed range gives 0.0 and avoids a division by zero.
        const int span = m_shown[1] - m_shown[0];
        const double fraction =
            span > 0 ? std::clamp(double(m_shown[2] - m_shown[0]) / span, 0.0, 1.0) : 0.0;
        Source(cr, Color{230, 230, 230});
        cairo_paint(cr);
        // The border takes one pixel on each side. A bordered bar 102 wide has 100 pixels to fill,
        // so a fraction of 0.25 paints 25 of them, starting at x = 1.
        const int inner = (m_window.GetStyle() & Style::Border) != 0 ? 1 : 0;
        Source(cr, GetSysColor(SysColor::Highlight));
        cairo_rectangle(cr, inner, inner, (width - 2 * inner) * fraction, height - 2 * inner);
        cairo_fill(cr);
        if (inner != 0) {
            Source(cr, Color{160, 160, 160});
            cairo_set_line_width(cr, 1.0);
            cairo_rectangle(cr, 0.5, 0.5, width - 1.0, height - 1.0);
            cairo_stroke(cr);
        }
    }

  private:
    // Minimum, maximum and position as last painted. The starting -1 makes a bar standing at
    // position 0 count as changed before its first Draw.
    int m_shown[3] = {0, 0, -1};
};

// Wraps a native button, which paints itself, so there is no Draw here. Text and enabled state
// flow from the window to the widget in Update, and clicks flow back through OnClicked.
class ButtonPeer : public GtkPeer {
  public:
    explicit ButtonPeer(Window& window) : GtkPeer(window) {
        m_button = gtk_button_new_with_label(window.GetWindowText().c_str());
        g_object_ref_sink(m_button);
        // The style class lets a style sheet address the program's buttons without touching other
        // GTK buttons.
        gtk_style_context_add_class(gtk_widget_get_style_context(m_button), "quilmora");
        Connect(m_button, "clicked", G_CALLBACK(OnClicked), this);
        Place();
        gtk_widget_set_visible(m_button, (window.GetStyle() & Style::Visible) != 0);
    }
    ~ButtonPeer() override {
        if (GtkWidget* parent = gtk_widget_get_parent(m_button)) {
            gtk_container_remove(GTK_CONTAINER(parent), m_button);
        }
        g_object_unref(m_button);
    }
    GtkWidget* Widget() const override { return m_button; }
    void Update(unsigned what) override {
        GtkPeer::Update(what);
        if ((what & Change::Text) != 0) {
            gtk_button_set_label(GTK_BUTTON(m_button), m_window.GetWindowText().c_str());
        }
        // Sensitivity is set at every update, whichever bits came in, so it follows the Disabled
        // style without a change bit of its own.
        gtk_widget_set_sensitive(m_button, (m_window.GetStyle() & Style::Disabled) == 0);
    }

  private:
    // The program's click handler may close the window that owns this peer. After Click the code
    // reads nothing through self and asks for the backend afresh.
    static void OnClicked(GtkButton*, gpointer self) {
        static_cast<Button&>(static_cast<ButtonPeer*>(self)->m_window).Click();
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->AfterInput();
        }
    }
    GtkWidget* m_button = nullptr;
};

}  // namespace

// The factories keep the peer classes private to this translation unit. Each peer casts its window
// without a check, so this one must be given a Static, and the two below a ProgressBar and a
// Button.
std::unique_ptr<GtkPeer> MakeStaticPeer(Window& window) {
    return std::make_unique<StaticPeer>(window);
}
std::unique_ptr<GtkPeer> MakeProgressPeer(Window& window) {
    return std::make_unique<ProgressPeer>(window);
}
std::unique_ptr<GtkPeer> MakeButtonPeer(Window& window) {
    return std::make_unique<ButtonPeer>(window);
}

void PollProgress(GtkPeer& peer) {
    // Peers of other kinds fail the cast and are passed over, so the caller need not know which
    // ones are progress bars.
    if (auto* p = dynamic_cast<ProgressPeer*>(&peer)) {
        p->Poll();
    }
}

}  // namespace quilmora::ui::gtk
