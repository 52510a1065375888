// Static controls (text, white or etched rectangles, pictures, icons) and push buttons.
#pragma once

#include "ui/Window.h"

namespace quilmora::ui {

enum class StaticKind { Text, Rect, Frame, Picture, EtchedLine, Icon };

class Static : public Window {
  public:
    ControlKind Kind() const override { return ControlKind::Static; }

    StaticKind GetStaticKind() const { return m_kind; }
    void SetStaticKind(StaticKind kind) { m_kind = kind; }
    // Bitmap resource of a picture (0: none); icon resource of an icon.
    void SetBitmap(int bitmapId);
    int GetBitmap() const { return m_bitmap; }
    void SetIcon(int iconId);
    int GetIcon() const { return m_icon; }

  private:
    StaticKind m_kind = StaticKind::Text;
    int m_bitmap = 0;
    int m_icon = 0;
};

// A push button: a click reaches the parent as the command of its id.
class Button : public Window {
  public:
    ControlKind Kind() const override { return ControlKind::Button; }
    void Click();
    std::intptr_t DefWindowProc(Message& message) override;
};

}  // namespace quilmora::ui
