// The user-interface thread, synchronous sends from other threads, and the loop primitive.
#pragma once

#include <functional>
#include <type_traits>

namespace quilmora::ui {

// The calling thread becomes the UI thread (the backend's start does this).
void BecomeUiThread();
bool IsUiThread();

// Runs `fn` on the UI thread and returns when it ran: directly when called on the UI
// thread, else queued for the UI thread's next loop turn while the caller waits.
void SendToUi(const std::function<void()>& fn);

// Calls `fn` on the UI thread and hands its result back.
template <class F>
auto CallOnUi(F&& fn) -> decltype(fn()) {
    if constexpr (std::is_void_v<decltype(fn())>) {
        SendToUi(std::function<void()>(fn));
    } else {
        if (IsUiThread()) {
            return fn();
        }
        decltype(fn()) result{};
        SendToUi([&] { result = fn(); });
        return result;
    }
}

// A loop of the UI thread: serves sends, posted messages, painting and timers until `done`
// returns true. Returns false if `done` can never become true (headless: nothing is left
// that could change it).
bool ServeUntil(const std::function<bool()>& done);

// Starts a detached worker thread; the framework counts it until its body returns, so that
// loops (and the headless settle) know that sends may still come.
void StartWorker(std::function<void()> body);
int LiveWorkers();

}  // namespace quilmora::ui
