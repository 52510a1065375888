/*
 * Lets GLib's default main context drive the framework's loop. Prepare and Check ask Ready whether
 * work is queued or a timer is due, Dispatch runs it, and Prepare also tells GLib how long it may
 * sleep. The static callbacks reach the suspend flag through s_instance, so they serve one object
 * at a time.
 */
#include "ui/gtk/LoopSource.h"

#include <algorithm>

#include "ui/Loop.h"
#include "ui/gtk/GtkBackend.h"

namespace quilmora::ui::gtk {

LoopSource* LoopSource::s_instance = nullptr;

namespace {

GSourceFuncs g_funcs;

// While a progress bar may be filling, the loop looks at it this often.
constexpr gint kProgressPollMs = 40;

}  // namespace

LoopSource::LoopSource() {
    g_funcs.prepare = Prepare;
    g_funcs.check = Check;
    g_funcs.dispatch = Dispatch;
    m_source = g_source_new(&g_funcs, sizeof(GSource));
    g_source_set_name(m_source, "quilmora framework");
    g_source_set_priority(m_source, G_PRIORITY_DEFAULT);
    g_source_attach(m_source, nullptr);
    s_instance = this;
}

LoopSource::~LoopSource() {
    s_instance = nullptr;
    g_source_destroy(m_source);
    g_source_unref(m_source);
}

void LoopSource::Wake() {
    g_main_context_wakeup(nullptr);
}

bool LoopSource::Ready(gint* timeout) {
    if (s_instance == nullptr || s_instance->m_suspended) {
        if (timeout != nullptr) {
            *timeout = -1;
        }
        return false;
    }
    if (loop::HasQueuedWork()) {
        return true;
    }
    // -1 means sleep without limit. A timer due in 25 ms keeps its 25 while progress is polled;
    // one due in 500 ms is cut to 40.
    gint wait = -1;
    if (const auto next = loop::NextTimerDue()) {
        const std::uint64_t now = GtkBackend::Instance()->NowMs();
        if (*next <= now) {
            return true;
        }
        // The cap keeps a far-off timer within gint's range.
        wait = static_cast<gint>(std::min<std::uint64_t>(*next - now, 1u << 30));
    }
    if (GtkBackend::Instance()->HasProgressToShow()) {
        wait = wait < 0 ? kProgressPollMs : std::min(wait, kProgressPollMs);
    }
    if (timeout != nullptr) {
        *timeout = wait;
    }
    return false;
}

gboolean LoopSource::Prepare(GSource*, gint* timeout) {
    return Ready(timeout) ? TRUE : FALSE;
}

gboolean LoopSource::Check(GSource*) {
    // A poll timeout alone does not make the source ready, so Dispatch would not run; the progress
    // is therefore shown here.
    if (s_instance != nullptr && !s_instance->m_suspended &&
        GtkBackend::Instance()->HasProgressToShow()) {
        GtkBackend::Instance()->ShowProgress();
    }
    return Ready(nullptr) ? TRUE : FALSE;
}

gboolean LoopSource::Dispatch(GSource*, GSourceFunc, gpointer) {
    GtkBackend* backend = GtkBackend::Instance();
    loop::RunPendingOnce();
    loop::FireDueTimers(backend->NowMs());
    // Runs what the timers have just queued in this same turn.
    loop::RunPendingOnce();
    backend->ShowProgress();
    backend->SyncFocus();
    return G_SOURCE_CONTINUE;
}

}  // namespace quilmora::ui::gtk
