// The framework's device context on cairo with Pango text.
#pragma once

#include <cairo.h>

#include "ui/DeviceContext.h"

namespace quilmora::ui::gtk {

class CairoDC : public DeviceContext {
  public:
    // Draws on `cr` (not owned); text starts black on white in `font`.
    CairoDC(cairo_t* cr, const Font& font);

    void FillRect(const Rect& rect, Color color) override;
    void FrameRect(const Rect& rect, Color color) override;
    Color GetTextColor() const override { return m_text; }
    Color SetTextColor(Color color) override;
    Color GetBkColor() const override { return m_back; }
    Color SetBkColor(Color color) override;
    const Font& GetFont() const override { return m_font; }
    void SelectFont(const Font& font) override { m_font = font; }
    int DrawText(std::string_view bytes, Rect& rect, unsigned format) override;
    int DrawTextUtf8(std::string_view utf8, Rect& rect, unsigned format) override;
    void DrawIcon(int x, int y, int iconId) override;

  private:
    cairo_t* m_cr;
    Font m_font;
    Color m_text{0, 0, 0};
    Color m_back{255, 255, 255};
};

}  // namespace quilmora::ui::gtk
