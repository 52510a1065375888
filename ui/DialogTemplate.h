// Dialog templates as data, and the conversion of dialog units to pixels.
//
// One horizontal dialog unit is a quarter of the template font's average character width,
// one vertical unit an eighth of its character height (the backend measures the font;
// headless uses fixed metrics, see HeadlessBackend.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace quilmora::ui {

enum class ControlType {
    Browser,
    StaticRect,  // a filled rectangle (white) or a sunken frame
    StaticFrame,
    StaticPicture,  // shows bitmap `resourceId`
    StaticText,
    Edit,
    ListBox,
    ProgressBar,
    Button,
    EtchedLine,
    Icon,  // shows icon `resourceId`
};

struct ControlTemplate {
    int id = 0;
    ControlType type = ControlType::StaticText;
    Rect rect;  // dialog units: left, top, right, bottom (right = x + width)
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::string text;  // UTF-8
    int resourceId = 0;

    static Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
};

struct DialogTemplate {
    int id = 0;
    int width = 0;  // dialog units
    int height = 0;
    std::string caption;  // UTF-8
    std::string fontFace;
    int fontPointSize = 8;
    int fontCharset = 0;
    std::uint32_t style = 0;    // Style::Caption, SysMenu, MinimizeBox, ModalFrame, Popup,
                                // Centered, NoBorder, Visible
    std::uint32_t exStyle = 0;  // ExStyle::ToolWindow, AppWindow
    int menuId = 0;
    std::vector<ControlTemplate> controls;
};

// The template font's base units in pixels: average character width and character height.
struct BaseUnits {
    int x = 6;
    int y = 13;
};

// Dialog units to pixels, rounded as the platform rounds (x * base.x / 4, y * base.y / 8).
int DialogUnitsToPixelsX(int units, const BaseUnits& base);
int DialogUnitsToPixelsY(int units, const BaseUnits& base);
Rect DialogUnitsToPixels(const Rect& units, const BaseUnits& base);

}  // namespace quilmora::ui
