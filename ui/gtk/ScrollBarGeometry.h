// The list's own vertical scroll bar: where its arrows, trough and thumb lie for a scroll
// state, what a press hits, and the position a dragged thumb stands for. No toolkit here.
#pragma once

#include "ui/Geometry.h"
#include "ui/Window.h"

namespace quilmora::ui::gtk {

enum class ScrollPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

class ScrollBarGeometry {
  public:
    // A bar of `width` x `height` pixels showing `info`.
    ScrollBarGeometry(int width, int height, const ScrollInfo& info);

    Rect UpArrow() const { return {0, 0, m_width, m_arrow}; }
    Rect DownArrow() const { return {0, m_height - m_arrow, m_width, m_height}; }
    // The thumb for scroll position `pos` (empty when the bar has no room for one).
    Rect Thumb(int pos) const;
    ScrollPart HitTest(Point p, int pos) const;
    // The scroll position of a thumb whose top edge is at `thumbTop`.
    int PositionForThumbTop(int thumbTop) const;
    // Highest position the thumb can stand for.
    int HighestPosition() const;

  private:
    int TroughTop() const { return m_arrow; }
    int TroughLength() const;
    int ThumbLength() const;
    int m_width;
    int m_height;
    int m_arrow;
    ScrollInfo m_info;
};

}  // namespace quilmora::ui::gtk
