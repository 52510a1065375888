#include "controls/AnchorLayout.h"

#include <cassert>

namespace quilmora::controls {

using ui::Point;
using ui::Rect;
using ui::Window;

void AnchorLayout::AddAnchor(Window* parent, uint16_t controlId, uint16_t flags) {
    assert(parent != nullptr);
    m_anchors.push_back(AnchorEntry{flags, controlId, parent});
}

void AnchorLayout::ApplyStep(int dx, int dy) {
    for (const AnchorEntry& anchor : m_anchors) {
        Reposition(anchor, dx, dy);
    }
}

Rect AnchorLayout::Stepped(const Rect& rect, uint16_t flags, int dx, int dy) {
    const int width = rect.Width();
    const int height = rect.Height();
    Rect r = rect;
    if (flags & ANCHOR_GROW_RIGHT) {
        r.right = rect.right + dx;
    }
    if (flags & ANCHOR_GROW_DOWN) {
        r.bottom = rect.bottom + dy;
    }
    if (flags & ANCHOR_MOVE_RIGHT) {
        r.left = rect.left + dx;
        r.right = r.left + width;
    }
    if (flags & ANCHOR_MOVE_DOWN) {
        r.top = rect.top + dy;
        r.bottom = r.top + height;
    }
    return r;
}

void AnchorLayout::Reposition(const AnchorEntry& anchor, int dx, int dy) {
    Window* parent = anchor.parent;
    if (parent == nullptr) {
        return;
    }
    Window* window = anchor.controlId == 0 ? parent : parent->GetDlgItem(anchor.controlId);
    if (window == nullptr) {
        return;
    }
    const Rect moved = Stepped(window->GetWindowRect(), anchor.flags, dx, dy);
    if (anchor.controlId == 0) {
        parent->MoveWindow(moved, true);
        return;
    }
    // The framework converts to client coordinates from the parent's real client origin;
    // for the main dialog's frame (dialog frame, caption, one-line menu bar) this is the
    // same as subtracting those frame allowances from the parent's window rectangle.
    const Point origin = parent->ScreenToClient(Point{moved.left, moved.top});
    window->MoveWindow(origin.x, origin.y, moved.Width(), moved.Height(), true);
    window->Invalidate(true);
}

}  // namespace quilmora::controls
