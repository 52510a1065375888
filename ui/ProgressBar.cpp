#include "ui/ProgressBar.h"

#include "ui/UiThread.h"

namespace quilmora::ui {

void ProgressBar::SetRange(int min, int max) {
    CallOnUi([&] {
        m_min.store(min, std::memory_order_relaxed);
        m_max.store(max, std::memory_order_relaxed);
        Changed(Change::Content);
        Invalidate();
    });
}

int ProgressBar::GetMin() const {
    return m_min.load(std::memory_order_relaxed);
}
int ProgressBar::GetMax() const {
    return m_max.load(std::memory_order_relaxed);
}

int ProgressBar::SetPos(int pos) {
    // No wake-up, no lock and no locked instruction (the worker sets it once per record):
    // the backend reads the position when it next shows the bar. One thread sets it at a time.
    const int previous = m_pos.load(std::memory_order_relaxed);
    m_pos.store(pos, std::memory_order_relaxed);
    return previous;
}

}  // namespace quilmora::ui
