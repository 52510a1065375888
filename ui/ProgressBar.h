// The progress bar. Setting the position is a lock-free store that any thread may make;
// the UI shows it on its next turn. Range and visibility are sent to the UI thread.
#pragma once

#include <atomic>

#include "ui/Window.h"

namespace quilmora::ui {

class ProgressBar : public Window {
  public:
    ControlKind Kind() const override { return ControlKind::ProgressBar; }

    void SetRange(int min, int max);
    int GetMin() const;
    int GetMax() const;
    int SetPos(int pos);  // returns the previous position
    int GetPos() const { return m_pos.load(std::memory_order_relaxed); }

  private:
    std::atomic<int> m_min{0};
    std::atomic<int> m_max{100};
    std::atomic<int> m_pos{0};
};

}  // namespace quilmora::ui
