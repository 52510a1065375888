#include "PaintClock.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <sstream>

namespace quilmora::gtk::test {

namespace {

double g_splashClosed = 0;
double g_startPageLoaded = 0;
std::vector<double> g_viewPaints;
std::vector<PageChange> g_changes;

constexpr const char* kChannel = "paintclock";

// Injected as soon as the page has loaded, before the program writes into it: each
// replacement of the body and the start of the animation frame after it (the frame that shows
// it), posted to the program's side once that frame begins. Posting, not polling, leaves the
// page's thread to the page while it is being timed.
constexpr const char* kPageObserver =
    "(function(){ if (window.__paintClock) return; window.__paintClock = true;"
    " var now = function(){ return performance.timeOrigin + performance.now(); };"
    " var post = function(m){ window.webkit.messageHandlers.paintclock.postMessage(m); };"
    " new MutationObserver(function(){ var c = now();"
    "   requestAnimationFrame(function(){ post(c + ' ' + now()); });"
    " }).observe(document.body, {childList: true}); })()";

gboolean OnUnmap(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
    if (g_splashClosed == 0 && GTK_IS_WINDOW(widget) && gtk_widget_is_toplevel(widget)) {
        g_splashClosed = PaintClock::NowMs();
    }
    return TRUE;
}

// The toolkit emits a widget's draw signal only when it has a handler (hooks do not count),
// so the view gets one of its own.
gboolean OnViewDraw(GtkWidget*, cairo_t*, gpointer) {
    g_viewPaints.push_back(PaintClock::NowMs());
    return FALSE;
}

void OnPageMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::istringstream in(text != nullptr ? text : "");
    g_free(text);
    PageChange c;
    if (in >> c.changed >> c.frame) {
        g_changes.push_back(c);
    }
}

gboolean OnLoadChanged(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    auto* view = WEBKIT_WEB_VIEW(g_value_get_object(&values[0]));
    if (g_object_get_data(G_OBJECT(view), "paint-clock") == nullptr) {
        g_object_set_data(G_OBJECT(view), "paint-clock", view);
        g_signal_connect_after(view, "draw", G_CALLBACK(OnViewDraw), nullptr);
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
        webkit_user_content_manager_register_script_message_handler(content, kChannel);
        g_signal_connect(content, "script-message-received::paintclock", G_CALLBACK(OnPageMessage),
                         nullptr);
    }
    if (static_cast<WebKitLoadEvent>(g_value_get_enum(&values[1])) == WEBKIT_LOAD_FINISHED) {
        if (g_startPageLoaded == 0) {
            g_startPageLoaded = PaintClock::NowMs();
        }
        webkit_web_view_evaluate_javascript(view, kPageObserver, -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    }
    return TRUE;
}

}  // namespace

void PaintClock::Install() {
    g_type_class_unref(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    // Emission hooks run before the program's own handlers of the same emission.
    g_signal_add_emission_hook(g_signal_lookup("unmap", GTK_TYPE_WIDGET), 0, OnUnmap, nullptr,
                               nullptr);
    g_signal_add_emission_hook(g_signal_lookup("load-changed", WEBKIT_TYPE_WEB_VIEW), 0,
                               OnLoadChanged, nullptr, nullptr);
}

double PaintClock::NowMs() {
    return static_cast<double>(g_get_real_time()) / 1000.0;
}

double PaintClock::SplashClosedMs() {
    return g_splashClosed;
}

double PaintClock::StartPageLoadedMs() {
    return g_startPageLoaded;
}

double PaintClock::FirstPaintAfterMs(double ms) {
    const auto paint = std::lower_bound(g_viewPaints.begin(), g_viewPaints.end(), ms);
    return paint != g_viewPaints.end() ? *paint : 0;
}

std::vector<PageChange> PaintClock::Changes() {
    std::vector<PageChange> changes = g_changes;
    for (PageChange& c : changes) {
        c.pixels = FirstPaintAfterMs(c.frame);
    }
    return changes;
}

}  // namespace quilmora::gtk::test
