// Framework fonts as Pango fonts, and the measurements dialogs are laid out with.
//
// A framework font height is in pixels: positive is the character cell (ascent + descent),
// negative the em size, as the program's platform counts them. The faces it names resolve
// through fontconfig (Arial to Liberation Sans and so on); the dialog faces of that platform
// have no alias there and are mapped here to the face they stand for.
#pragma once

#include <pango/pango.h>

#include <string>
#include <string_view>

#include "ui/DialogTemplate.h"
#include "ui/Font.h"

namespace quilmora::ui::gtk {

std::string FamilyOf(std::string_view face);
// Em size in pixels of a framework font (13 pixels for a font without height).
double EmPixels(const Font& font);
// A new description of the font (free with pango_font_description_free).
PangoFontDescription* DescriptionOf(const Font& font);
// A shared Pango context for measuring (96 dots per inch).
PangoContext* MeasureContext();
// Pixels of a point size at 96 dots per inch, rounded.
int PixelsForPoints(int points);
// Base units of a dialog font: the average width of the Latin letters and the cell height.
BaseUnits MeasureBaseUnits(std::string_view face, int points);
// CSS text for a widget's font ("font-family: ...; font-size: ...px;").
std::string CssFontOf(const Font& font);

}  // namespace quilmora::ui::gtk
