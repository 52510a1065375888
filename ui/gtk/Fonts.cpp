/*
 * Turns a framework font into a Pango description or a CSS string. Both take the family from
 * FamilyOf and the em size from EmPixels, so measured text and widget text agree in face and size.
 * A positive height needs the family's cell-to-em ratio, which is measured once in the shared 96
 * dpi context and cached by family.
 */
#include "ui/gtk/Fonts.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace quilmora::ui::gtk {

std::string FamilyOf(std::string_view face) {
    if (face.empty() || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" ||
        face == "MS Sans Serif" || face == "Microsoft Sans Serif" || face == "System") {
        return "Liberation Sans";
    }
    return std::string(face);
}

PangoContext* MeasureContext() {
    // Created on first use and kept for the life of the process; callers borrow it and must not
    // unref it.
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(c, 96.0);
        return c;
    }();
    return context;
}

namespace {

// Cell height per em of a family, measured once.
double CellPerEm(const std::string& family) {
    static std::map<std::string, double> cache;
    auto it = cache.find(family);
    if (it != cache.end()) {
        return it->second;
    }
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family.c_str());
    // With an em of 100 pixels, a cell of 115 gives the ratio 1.15, and a font height of 23 then
    // becomes an em of 20.
    pango_font_description_set_absolute_size(d, 100.0 * PANGO_SCALE);
    PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), d, nullptr);
    const double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) /
                        static_cast<double>(PANGO_SCALE);
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
    // A font without usable metrics would give a ratio near zero and a huge em in EmPixels, hence
    // the fallback.
    const double ratio = cell > 1.0 ? cell / 100.0 : 1.15;
    cache[family] = ratio;
    return ratio;
}

}  // namespace

double EmPixels(const Font& font) {
    if (font.height < 0) {
        return -font.height;
    }
    if (font.height == 0) {
        return 13.0;
    }
    return font.height / CellPerEm(FamilyOf(font.face));
}

PangoFontDescription* DescriptionOf(const Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FamilyOf(font.face).c_str());
    pango_font_description_set_absolute_size(d, EmPixels(font) * PANGO_SCALE);
    pango_font_description_set_weight(
        d, static_cast<PangoWeight>(font.weight > 0 ? font.weight : 400));
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Adding half of 72 rounds to nearest: 8 points give 804 / 72 = 11, 10 points give 996 / 72 = 13.
int PixelsForPoints(int points) {
    return (points * 96 + 36) / 72;
}

BaseUnits MeasureBaseUnits(std::string_view face, int points) {
    Font font;
    font.face = std::string(face);
    font.height = -PixelsForPoints(points);
    PangoFontDescription* d = DescriptionOf(font);
    PangoLayout* layout = pango_layout_new(MeasureContext());
    pango_layout_set_font_description(layout, d);
    pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), d, nullptr);
    const int ascent =
        static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
    const int descent =
        static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
    pango_font_metrics_unref(m);
    g_object_unref(layout);
    pango_font_description_free(d);
    BaseUnits units;
    // The 52 letters make 26 pairs, and halving with +1 rounds up: a width of 338 gives 13 per
    // pair, then 14 / 2 = 7.
    units.x = (width / 26 + 1) / 2;
    units.y = ascent + descent;
    return units;
}

std::string CssFontOf(const Font& font) {
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx", EmPixels(font));
    std::string css = "font-family: \"" + FamilyOf(font.face) + "\"; font-size: " + size + ";";
    // CSS gets only normal or bold, while DescriptionOf passes the exact weight on.
    if (font.weight >= 600) {
        css += " font-weight: bold;";
    }
    return css;
}

}  // namespace quilmora::ui::gtk
