// The headless device context: records what a paint drew, row by row for list boxes, with
// a fixed text width so that tests can read texts, colours and alignment.
#pragma once

#include "ui/DeviceContext.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::ui::headless {

class RecordingDC : public DeviceContext {
  public:
    RecordingDC(HeadlessBackend& backend, const Window& window, std::vector<DrawnRow>* rows);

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
    void BeginItem(const DrawItemInfo& info) override;
    void EndItem() override;

    // Headless text metrics of a font.
    static int CharWidth(const Font& font);
    static int LineHeight(const Font& font);

  private:
    int Draw(std::string utf8, std::string bytes, int codePage, Rect& rect, unsigned format);
    HeadlessBackend& m_backend;
    const Window& m_window;
    std::vector<DrawnRow>* m_rows;
    DrawnRow* m_current = nullptr;
    Font m_font;
    Color m_text;
    Color m_back;
};

}  // namespace quilmora::ui::headless
