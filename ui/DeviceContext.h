// The small drawing interface that owner-drawn rows and window painting use.
//
// Text comes in two forms: DrawText takes 8-bit bytes read in the code page of the selected
// font's character set (Hebrew 1255, Russian 1251, else 1252), as the platform's byte-text
// drawing does; DrawTextUtf8 takes UTF-8. Both measure with DT_CALCRECT: the rectangle's
// right and bottom edges become those of the measured text (left and top stay), nothing is
// drawn, and the result is the text's height.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/Font.h"
#include "ui/Geometry.h"

namespace quilmora::ui {

namespace DrawFormat {
constexpr unsigned Left = 0;
constexpr unsigned Center = 1u << 0;
constexpr unsigned Right = 1u << 1;
constexpr unsigned VCenter = 1u << 2;
constexpr unsigned SingleLine = 1u << 3;
constexpr unsigned RtlReading = 1u << 4;
constexpr unsigned CalcRect = 1u << 5;
constexpr unsigned NoPrefix = 1u << 6;
}  // namespace DrawFormat

enum class SysColor { Highlight, HighlightText, Window, WindowText, ButtonFace };

// The system colour (headless: fixed values).
Color GetSysColor(SysColor which);

struct DrawItemInfo;

class DeviceContext {
  public:
    virtual ~DeviceContext() = default;

    virtual void FillRect(const Rect& rect, Color color) = 0;
    // A one-pixel frame just inside `rect`.
    virtual void FrameRect(const Rect& rect, Color color) = 0;

    virtual Color GetTextColor() const = 0;
    virtual Color SetTextColor(Color color) = 0;  // returns the previous colour
    virtual Color GetBkColor() const = 0;
    virtual Color SetBkColor(Color color) = 0;

    virtual const Font& GetFont() const = 0;
    virtual void SelectFont(const Font& font) = 0;

    virtual int DrawText(std::string_view bytes, Rect& rect, unsigned format) = 0;
    virtual int DrawTextUtf8(std::string_view utf8, Rect& rect, unsigned format) = 0;

    // Draws icon resource `iconId` with its top-left corner at (x, y).
    virtual void DrawIcon(int x, int y, int iconId) = 0;

    // Brackets the drawing of one owner-drawn row (a recording context keeps rows apart).
    virtual void BeginItem(const DrawItemInfo&) {}
    virtual void EndItem() {}
};

// What the list box hands to DrawItem for one row.
struct DrawItemInfo {
    int index = -1;  // -1: an empty list being drawn (only its focus is shown)
    Rect rect;       // the row in the list's client coordinates
    bool selected = false;
    bool focused = false;  // the row carries the keyboard focus frame
    std::uintptr_t itemData = 0;
    DeviceContext* dc = nullptr;
};

}  // namespace quilmora::ui
