// Framework-internal queues of the UI thread: posted messages, timers and dirty windows.
#pragma once

#include <cstdint>

#include "ui/Message.h"

namespace quilmora::ui {
class Window;
}

namespace quilmora::ui::detail {

void QueuePost(Window* target, const Message& message);
void SetTimer(Window* target, int id, unsigned ms);
bool KillTimer(Window* target, int id);
void MarkDirty(Window* window);
// Drops everything queued for a window that goes away.
void ForgetWindow(Window* window);
bool HasSends();
// Wakes the UI thread's loop if a backend is installed (any thread).
void WakeUi();
// The backend's clock, or 0 without a backend (any thread).
std::uint64_t NowMs();

}  // namespace quilmora::ui::detail
