// Cross-thread sends.
//
// Every window belongs to the UI thread. A worker that needs a window operation calls
// SendToUi: the function is queued with a completion flag, the backend is woken, and the
// worker waits on a condition variable until the UI thread has run it. The UI thread runs
// queued sends in every loop it has — the main modal loop, nested modal loops, message
// boxes and ServeUntil — through loop::ServeSends, so a worker is never left waiting while
// the UI thread waits for something else. A send made on the UI thread runs at once. A
// sent function may itself send (it is already on the UI thread, so that runs directly).
// The backend pointer is guarded by one mutex so that a worker's last wake-up can never
// reach a backend that is being removed.
#include "ui/UiThread.h"

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "ui/Backend.h"
#include "ui/Loop.h"
#include "ui/detail/Queues.h"

namespace quilmora::ui {

namespace {

struct SendTask {
    const std::function<void()>* fn = nullptr;
    bool done = false;
};

std::mutex g_sendMutex;
std::condition_variable g_sendDone;
std::deque<SendTask*> g_sends;

std::atomic<std::thread::id> g_uiThread{};
std::atomic<int> g_liveWorkers{0};

std::mutex g_backendMutex;
std::atomic<Backend*> g_backend{nullptr};

}  // namespace

void BecomeUiThread() {
    g_uiThread.store(std::this_thread::get_id());
}

bool IsUiThread() {
    return g_uiThread.load() == std::this_thread::get_id();
}

void SendToUi(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return;
    }
    SendTask task{&fn, false};
    {
        std::lock_guard lock(g_sendMutex);
        g_sends.push_back(&task);
    }
    detail::WakeUi();
    std::unique_lock lock(g_sendMutex);
    g_sendDone.wait(lock, [&] { return task.done; });
}

int loop::ServeSends() {
    assert(IsUiThread());
    int ran = 0;
    for (;;) {
        SendTask* task = nullptr;
        {
            std::lock_guard lock(g_sendMutex);
            if (g_sends.empty()) {
                break;
            }
            task = g_sends.front();
            g_sends.pop_front();
        }
        (*task->fn)();
        ++ran;
        {
            std::lock_guard lock(g_sendMutex);
            task->done = true;
        }
        g_sendDone.notify_all();
    }
    return ran;
}

bool detail::HasSends() {
    std::lock_guard lock(g_sendMutex);
    return !g_sends.empty();
}

bool ServeUntil(const std::function<bool()>& done) {
    assert(IsUiThread());
    while (!done()) {
        if (loop::RunPendingOnce()) {
            continue;
        }
        if (done()) {
            break;
        }
        if (!GetBackend().WaitAndServe()) {
            return done();
        }
    }
    return true;
}

void StartWorker(std::function<void()> body) {
    g_liveWorkers.fetch_add(1);
    std::thread([body = std::move(body)] {
        body();
        std::lock_guard lock(g_backendMutex);
        g_liveWorkers.fetch_sub(1);
        if (Backend* backend = g_backend.load()) {
            backend->Wake();
        }
    }).detach();
}

int LiveWorkers() {
    return g_liveWorkers.load();
}

void SetBackend(Backend* backend) {
    std::lock_guard lock(g_backendMutex);
    g_backend = backend;
    if (backend != nullptr) {
        BecomeUiThread();
    }
}

Backend& GetBackend() {
    Backend* backend = g_backend.load();
    assert(backend != nullptr && "no ui backend installed");
    return *backend;
}

bool HasBackend() {
    return g_backend.load() != nullptr;
}

void detail::WakeUi() {
    std::lock_guard lock(g_backendMutex);
    if (Backend* backend = g_backend.load()) {
        backend->Wake();
    }
}

std::uint64_t detail::NowMs() {
    std::lock_guard lock(g_backendMutex);
    Backend* backend = g_backend.load();
    return backend != nullptr ? backend->NowMs() : 0;
}

}  // namespace quilmora::ui
