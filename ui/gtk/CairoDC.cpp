/*
 * Draws rectangles, text and icons in integer pixel coordinates on a cairo context it borrows.
 * Each drawing call sets its own cairo source first, so none depends on the colour the call before
 * it left. Text colour and font are kept as state here and read when text is drawn. DrawText only
 * converts bytes to UTF-8 and hands over to DrawTextUtf8, which measures and, unless CalcRect is
 * given, draws.
 */
#include "ui/gtk/CairoDC.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <utility>

#include "ui/Encoding.h"
#include "ui/gtk/Fonts.h"
#include "ui/gtk/Images.h"

namespace quilmora::ui::gtk {

namespace {

// Cairo takes channels from 0 to 1; dividing by 255.0 keeps the fraction, so 128 becomes about
// 0.502.
void SetSource(cairo_t* cr, Color c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

}  // namespace

CairoDC::CairoDC(cairo_t* cr, const Font& font) : m_cr(cr), m_font(font) {}

void CairoDC::FillRect(const Rect& rect, Color color) {
    if (rect.IsEmpty()) {
        return;
    }
    SetSource(m_cr, color);
    cairo_rectangle(m_cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(m_cr);
}

void CairoDC::FrameRect(const Rect& rect, Color color) {
    if (rect.IsEmpty()) {
        return;
    }
    SetSource(m_cr, color);
    cairo_set_line_width(m_cr, 1.0);
    // Cairo centres a line on its path, so the half-pixel inset makes it cover whole pixels inside
    // the rectangle: edges 10 and 20 give a path from 10.5 to 19.5, which fills pixels 10 and 19.
    cairo_rectangle(m_cr, rect.left + 0.5, rect.top + 0.5, rect.Width() - 1.0, rect.Height() - 1.0);
    cairo_stroke(m_cr);
}

Color CairoDC::SetTextColor(Color color) {
    return std::exchange(m_text, color);
}

Color CairoDC::SetBkColor(Color color) {
    return std::exchange(m_back, color);
}

int CairoDC::DrawText(std::string_view bytes, Rect& rect, unsigned format) {
    // The font's charset decides how the bytes are read, so the right font must be selected before
    // the call.
    return DrawTextUtf8(BytesToUtf8(bytes, CodePageOfCharset(m_font.charset)), rect, format);
}

int CairoDC::DrawTextUtf8(std::string_view utf8, Rect& rect, unsigned format) {
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    PangoFontDescription* d = DescriptionOf(m_font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    // With automatic direction Pango would take the direction from the text and override the base
    // direction set below.
    pango_layout_set_auto_dir(layout, FALSE);
    PangoContext* context = pango_layout_get_context(layout);
    pango_context_set_base_dir(context, (format & DrawFormat::RtlReading) != 0
                                            ? PANGO_DIRECTION_RTL
                                            : PANGO_DIRECTION_LTR);
    // The context was changed behind the layout's back, so the layout must be told to drop what it
    // has computed.
    pango_layout_context_changed(layout);
    const bool single = (format & DrawFormat::SingleLine) != 0;
    // Wrapping applies only when drawing several lines; a CalcRect call measures lines unwrapped.
    if (!single && (format & DrawFormat::CalcRect) == 0) {
        pango_layout_set_width(layout, rect.Width() * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_single_paragraph_mode(layout, single);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const int width = logical.width;
    const int height = logical.height;
    if ((format & DrawFormat::CalcRect) != 0) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        g_object_unref(layout);
        return height;
    }
    int x = rect.left;
    if ((format & DrawFormat::Right) != 0) {
        x = rect.right - width;
    } else if ((format & DrawFormat::Center) != 0) {
        x = rect.left + (rect.Width() - width) / 2;
    }
    int y = rect.top;
    if ((format & DrawFormat::VCenter) != 0 && single) {
        y = rect.top + (rect.Height() - height) / 2;
    }
    cairo_save(m_cr);
    cairo_rectangle(m_cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(m_cr);
    SetSource(m_cr, m_text);
    // The logical box need not start at the layout's origin: right-to-left text 50 wide in a
    // layout 200 wide starts at 150. Subtracting that offset puts the box itself at x, y.
    cairo_move_to(m_cr, x - logical.x, y - logical.y);
    pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
    g_object_unref(layout);
    return height;
}

void CairoDC::DrawIcon(int x, int y, int iconId) {
    if (GdkPixbuf* icon = IconPixbuf(iconId, 32)) {
        gdk_cairo_set_source_pixbuf(m_cr, icon, x, y);
        cairo_paint(m_cr);
    }
}

}  // namespace quilmora::ui::gtk
