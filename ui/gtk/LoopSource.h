// The framework's queued work as one GSource of the default main context: cross-thread
// sends, posted messages, due timers and painting run whenever any loop of the UI thread
// turns (gtk's own, a modal run, a message box, a popup, a clipboard wait), and a wake-up
// from any thread (g_main_context_wakeup) makes it look again.
#pragma once

#include <glib.h>

namespace quilmora::ui::gtk {

class LoopSource {
  public:
    LoopSource();
    ~LoopSource();
    LoopSource(const LoopSource&) = delete;
    LoopSource& operator=(const LoopSource&) = delete;

    // Thread-safe.
    static void Wake();
    // While suspended the framework's work waits (a toolkit wait runs meanwhile).
    void Suspend(bool suspend) { m_suspended = suspend; }

  private:
    struct Source;
    static gboolean Prepare(GSource* source, gint* timeout);
    static gboolean Check(GSource* source);
    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer);
    static bool Ready(gint* timeout);

    GSource* m_source = nullptr;
    bool m_suspended = false;
    static LoopSource* s_instance;
};

}  // namespace quilmora::ui::gtk
