// Posted messages, timers and dirty windows of the UI thread, and the loop turn that runs
// them. Posts and timers may be added from any thread (under a mutex, then a wake-up);
// everything is delivered on the UI thread.
#include <algorithm>
#include <cassert>
#include <deque>
#include <mutex>
#include <vector>

#include "ui/Backend.h"
#include "ui/Loop.h"
#include "ui/UiThread.h"
#include "ui/Window.h"
#include "ui/detail/Queues.h"

namespace quilmora::ui {

namespace {

// Holds a raw window pointer, so ForgetWindow has to drop the entry before the window goes away.
struct Posted {
    Window* target = nullptr;
    Message message;
};

// A timer is identified by target and id together, so two windows may use the same id. `seq` grows
// with each arming and breaks ties between equal due times: the one armed first fires first.
struct TimerEntry {
    Window* target;
    int id;
    unsigned period;
    std::uint64_t due;
    std::uint64_t seq;
};

// Neither mutex is held while a message is delivered, because handlers may post or set timers
// themselves and std::mutex cannot be locked twice by one thread.
std::mutex g_postMutex;
std::deque<Posted> g_posted;

std::mutex g_timerMutex;
std::vector<TimerEntry> g_timers;
std::uint64_t g_timerSeq = 0;

std::vector<Window*> g_dirty;  // UI thread only

// Input kinds pass pre-translation; the rest go straight to the window.
void Deliver(Window* target, Message message) {
    if (IsInputMessage(message.id)) {
        target->DeliverInput(message);
    } else {
        target->Send(message);
    }
}

}  // namespace

// Timer, Paste and the layout request count as input here, besides keys and mouse. A new MsgId
// goes straight to the window unless it is listed.
bool IsInputMessage(MsgId id) {
    switch (id) {
        case MsgId::KeyDown:
        case MsgId::Char:
        case MsgId::MouseWheel:
        case MsgId::LButtonDown:
        case MsgId::LButtonUp:
        case MsgId::LButtonDblClk:
        case MsgId::RButtonDown:
        case MsgId::RButtonUp:
        case MsgId::InputLangChangeRequest:
        case MsgId::Paste:
        case MsgId::Timer:
            return true;
        default:
            return false;
    }
}

void detail::QueuePost(Window* target, const Message& message) {
    {
        std::lock_guard lock(g_postMutex);
        g_posted.push_back({target, message});
    }
    // Wakes after the lock is released, so the UI thread does not wake only to wait for the mutex.
    WakeUi();
}

void detail::SetTimer(Window* target, int id, unsigned ms) {
    // A period of 0 would leave a timer due again at the very moment it fired, and repeated
    // FireNextDueTimer calls with the same time would never run out.
    const unsigned period = std::max(ms, 1u);
    const std::uint64_t due = NowMs() + period;
    {
        std::lock_guard lock(g_timerMutex);
        auto it = std::find_if(g_timers.begin(), g_timers.end(), [&](const TimerEntry& t) {
            return t.target == target && t.id == id;
        });
        // Setting an existing timer restarts its countdown with the new period instead of adding a
        // second entry.
        if (it != g_timers.end()) {
            it->period = period;
            it->due = due;
            it->seq = ++g_timerSeq;
        } else {
            g_timers.push_back({target, id, period, due, ++g_timerSeq});
        }
    }
    WakeUi();
}

bool detail::KillTimer(Window* target, int id) {
    std::lock_guard lock(g_timerMutex);
    auto it = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const TimerEntry& t) { return t.target == target && t.id == id; });
    if (it == g_timers.end()) {
        return false;
    }
    g_timers.erase(it);
    return true;
}

void detail::MarkDirty(Window* window) {
    assert(IsUiThread());
    if (std::find(g_dirty.begin(), g_dirty.end(), window) == g_dirty.end()) {
        g_dirty.push_back(window);
    }
}

// Call on the UI thread, since the dirty list has no lock. Afterwards the queues hold no pointer
// to the window.
void detail::ForgetWindow(Window* window) {
    {
        std::lock_guard lock(g_postMutex);
        std::erase_if(g_posted, [&](const Posted& p) { return p.target == window; });
    }
    {
        std::lock_guard lock(g_timerMutex);
        std::erase_if(g_timers, [&](const TimerEntry& t) { return t.target == window; });
    }
    std::erase(g_dirty, window);
}

int loop::DeliverPosted() {
    assert(IsUiThread());
    // Only what was queued at the start: a handler that posts again waits for the next turn.
    size_t limit;
    {
        std::lock_guard lock(g_postMutex);
        limit = g_posted.size();
    }
    int delivered = 0;
    for (size_t i = 0; i < limit; ++i) {
        Posted p;
        {
            // Locks for one message at a time and lets go before delivery. With three messages
            // queued, if the first handler posts a fourth, three are delivered now and the fourth
            // stays queued.
            std::lock_guard lock(g_postMutex);
            if (g_posted.empty()) {
                break;  // destroyed windows took their messages with them
            }
            p = g_posted.front();
            g_posted.pop_front();
        }
        Deliver(p.target, p.message);
        ++delivered;
    }
    return delivered;
}

int loop::PaintDirty() {
    assert(IsUiThread());
    int painted = 0;
    std::vector<Window*> pending;
    // Takes the list away first, so a window marked dirty during painting lands in the fresh list
    // and waits for the next call.
    pending.swap(g_dirty);
    for (Window* w : pending) {
        if (!w->NeedsPaint()) {
            continue;
        }
        if (w->CanPaint()) {
            GetBackend().PaintWindow(*w);
            ++painted;
        } else {
            g_dirty.push_back(w);  // stays dirty until it can be painted
        }
    }
    return painted;
}

bool loop::FireNextDueTimer(std::uint64_t nowMs) {
    assert(IsUiThread());
    Window* target = nullptr;
    int id = 0;
    {
        std::lock_guard lock(g_timerMutex);
        TimerEntry* best = nullptr;
        for (auto& t : g_timers) {
            if (t.due <= nowMs && (best == nullptr || t.due < best->due ||
                                   (t.due == best->due && t.seq < best->seq))) {
                best = &t;
            }
        }
        if (best == nullptr) {
            return false;
        }
        target = best->target;
        id = best->id;
        // Rearmed before delivery, so a handler that kills or resets the timer has the last word.
        // Counting from `nowMs` drops missed periods: period 100, due at 1000, served at 1350
        // fires once and is next due at 1450.
        best->due = nowMs + best->period;
        best->seq = ++g_timerSeq;
    }
    Deliver(target, Message::TimerMsg(id));
    return true;
}

int loop::FireDueTimers(std::uint64_t nowMs) {
    // Each timer due now fires once, even if a handler sets it again for "now".
    std::vector<std::pair<Window*, int>> due;
    {
        std::lock_guard lock(g_timerMutex);
        std::vector<TimerEntry*> ready;
        for (auto& t : g_timers) {
            if (t.due <= nowMs) {
                ready.push_back(&t);
            }
        }
        std::sort(ready.begin(), ready.end(), [](const TimerEntry* a, const TimerEntry* b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        // Copies target and id out, because the entry pointers hold only while the lock keeps the
        // vector from changing.
        for (TimerEntry* t : ready) {
            due.emplace_back(t->target, t->id);
            t->due = nowMs + t->period;
            t->seq = ++g_timerSeq;
        }
    }
    int fired = 0;
    for (const auto& [dueTarget, dueId] : due) {
        // Named copies: a lambda cannot capture structured bindings everywhere.
        Window* const target = dueTarget;
        const int id = dueId;
        bool alive;
        {
            std::lock_guard lock(g_timerMutex);
            // Looks the timer up again by target and id, so one that was killed and then set again
            // by an earlier handler still fires in this pass.
            alive = std::any_of(g_timers.begin(), g_timers.end(), [&](const TimerEntry& t) {
                return t.target == target && t.id == id;
            });
        }
        if (alive) {  // an earlier handler may have killed it or destroyed its window
            Deliver(target, Message::TimerMsg(id));
            ++fired;
        }
    }
    return fired;
}

// The time may already lie in the past, which means a timer is overdue; no value means no timer is
// set.
std::optional<std::uint64_t> loop::NextTimerDue() {
    std::lock_guard lock(g_timerMutex);
    std::optional<std::uint64_t> next;
    for (const auto& t : g_timers) {
        if (!next || t.due < *next) {
            next = t.due;
        }
    }
    return next;
}

// Due timers and dirty windows are not counted, so false does not mean the loop has nothing to do.
bool loop::HasQueuedWork() {
    if (detail::HasSends()) {
        return true;
    }
    std::lock_guard lock(g_postMutex);
    return !g_posted.empty();
}

bool loop::RunPendingOnce() {
    // Each call stands left of `|| any` so that it runs even when earlier work was found; the
    // other way round it would be skipped. Sends are served again after the posted messages, so
    // those that arrived meanwhile take effect before painting. Timers are not fired here.
    bool any = ServeSends() > 0;
    any = DeliverPosted() > 0 || any;
    any = ServeSends() > 0 || any;
    any = PaintDirty() > 0 || any;
    return any;
}

}  // namespace quilmora::ui
