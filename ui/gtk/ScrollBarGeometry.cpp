/*
 * Computes the layout of a vertical scroll bar from its size and a scroll state. The arrows take
 * the ends, the trough is what lies between them, and the thumb's length and offset are scaled
 * from the page and the position. HitTest and PositionForThumbTop build on the same lengths, so
 * drawing, clicking and dragging agree.
 */
#include "ui/gtk/ScrollBarGeometry.h"

#include <algorithm>

namespace quilmora::ui::gtk {

namespace {
constexpr int kMinThumb = 8;
}

ScrollBarGeometry::ScrollBarGeometry(int width, int height, const ScrollInfo& info)
    : m_width(width), m_height(height), m_arrow(std::min(width, height / 2)), m_info(info) {}

int ScrollBarGeometry::TroughLength() const {
    return std::max(0, m_height - 2 * m_arrow);
}

int ScrollBarGeometry::ThumbLength() const {
    // Both ends count, so 0 to 99 spans 100. With a page of 10 and a trough of 200 the thumb is 20
    // long.
    const int span = m_info.max - m_info.min + 1;
    const int trough = TroughLength();
    if (span <= 0 || m_info.page <= 0 || m_info.page >= span) {
        return trough;
    }
    const long long length = static_cast<long long>(trough) * m_info.page / span;
    // The lower bound shrinks with the trough, since clamp needs it to be no greater than the
    // upper one.
    return std::clamp(static_cast<int>(length), std::min(kMinThumb, trough), trough);
}

int ScrollBarGeometry::HighestPosition() const {
    // The last page ends at max: 99 - 10 + 1 = 90. A page of 0 counts as 1.
    return std::max(m_info.min, m_info.max - std::max(m_info.page, 1) + 1);
}

Rect ScrollBarGeometry::Thumb(int pos) const {
    const int trough = TroughLength();
    const int thumb = ThumbLength();
    if (trough < kMinThumb || thumb >= trough) {
        return {};
    }
    const int range = HighestPosition() - m_info.min;
    const int free = trough - thumb;
    // With 180 free pixels and a range of 90, position 45 gives offset 90. The product is formed
    // in long long so that large ranges do not overflow.
    const int offset =
        range <= 0
            ? 0
            : static_cast<int>(static_cast<long long>(
                                   std::clamp(pos, m_info.min, HighestPosition()) - m_info.min) *
                               free / range);
    return {0, TroughTop() + offset, m_width, TroughTop() + offset + thumb};
}

ScrollPart ScrollBarGeometry::HitTest(Point p, int pos) const {
    if (p.x < 0 || p.x >= m_width || p.y < 0 || p.y >= m_height) {
        return ScrollPart::None;
    }
    if (UpArrow().Contains(p)) {
        return ScrollPart::UpArrow;
    }
    if (DownArrow().Contains(p)) {
        return ScrollPart::DownArrow;
    }
    const Rect thumb = Thumb(pos);
    // Without a thumb there is nothing to page around, so the trough does not react.
    if (thumb.IsEmpty()) {
        return ScrollPart::None;
    }
    if (thumb.Contains(p)) {
        return ScrollPart::Thumb;
    }
    return p.y < thumb.top ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollBarGeometry::PositionForThumbTop(int thumbTop) const {
    const int free = TroughLength() - ThumbLength();
    const int range = HighestPosition() - m_info.min;
    if (free <= 0 || range <= 0) {
        return m_info.min;
    }
    // Dragging past either end stops at the first or the highest position.
    const int offset = std::clamp(thumbTop - TroughTop(), 0, free);
    // Rounded to the nearest position, so the thumb lands where it was let go.
    const long long pos = (static_cast<long long>(offset) * range + free / 2) / free;
    return m_info.min + static_cast<int>(pos);
}

}  // namespace quilmora::ui::gtk
