// Moves and resizes a dialog and its controls by one zoom step: each registered window
// carries anchor flags that say which of its edges follow the step.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Window.h"

namespace quilmora::controls {

constexpr uint16_t ANCHOR_GROW_RIGHT = 1;
constexpr uint16_t ANCHOR_GROW_DOWN = 2;
constexpr uint16_t ANCHOR_MOVE_RIGHT = 4;  // overrides ANCHOR_GROW_RIGHT
constexpr uint16_t ANCHOR_MOVE_DOWN = 8;   // overrides ANCHOR_GROW_DOWN

struct AnchorEntry {
    uint16_t flags = 0;
    uint16_t controlId = 0;  // 0: the parent window itself
    ui::Window* parent = nullptr;
};

class AnchorLayout {
  public:
    static constexpr int16_t kStepWidth = 210;
    static constexpr int16_t kStepHeight = 93;

    void AddAnchor(ui::Window* parent, uint16_t controlId, uint16_t flags);
    void ApplyStep(int dx, int dy);
    void Grow() { ApplyStep(m_stepWidth, m_stepHeight); }
    void Shrink() { ApplyStep(-m_stepWidth, -m_stepHeight); }

    const std::vector<AnchorEntry>& Anchors() const { return m_anchors; }

    // The edges of `rect` after a step of (dx, dy) under `flags`.
    static ui::Rect Stepped(const ui::Rect& rect, uint16_t flags, int dx, int dy);

  private:
    void Reposition(const AnchorEntry& anchor, int dx, int dy);

    std::vector<AnchorEntry> m_anchors;
    int16_t m_stepWidth = kStepWidth;
    int16_t m_stepHeight = kStepHeight;
};

}  // namespace quilmora::controls
