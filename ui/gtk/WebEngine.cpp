/*
 * Drives a WebKitGTK view as the engine of a browser control and places that view in the dialog.
 * Navigate asks the control on a later loop turn before it loads, while Preload fetches a page
 * that stays out of sight until Navigate asks for it. Page bodies and scripts need a document
 * present or on its way: they are applied when the view is ready and otherwise wait in m_pending
 * for the load to finish. m_allowedUri lets the program's own load pass the policy handler, and
 * other navigations go through Decide. Work put off to a later turn checks m_alive, so it does not
 * run on a destroyed engine.
 */
#include "ui/gtk/WebEngine.h"

#include <memory>

#include "ui/Services.h"
#include "ui/Styles.h"
#include "ui/gtk/GtkBackend.h"
#include "ui/gtk/MenuBar.h"
#include "ui/gtk/Peers.h"

namespace quilmora::ui::gtk {

namespace {

// One web process for the program, sandboxed, keeping nothing on disk.
WebKitWebContext* SharedContext() {
    // Built at the first call and kept until the program ends. Each engine passes it to its view,
    // so all of them share these settings.
    static WebKitWebContext* context = [] {
        WebKitWebContext* c = webkit_web_context_new_ephemeral();
        webkit_web_context_set_sandbox_enabled(c, TRUE);
        // This cache model suits a view that stays on one document and has little to gain from
        // remembering others.
        webkit_web_context_set_cache_model(c, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        return c;
    }();
    return context;
}

// The caller receives a reference of its own and must release it once the view has taken the
// settings. Script stays on, and the features a start page can do without are switched off.
WebKitSettings* PageSettings() {
    WebKitSettings* s = webkit_settings_new();
    webkit_settings_set_enable_javascript(s, TRUE);  // the translation rows are scripts
    webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(s, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(s, FALSE);
    webkit_settings_set_enable_developer_extras(s, FALSE);
    webkit_settings_set_enable_html5_local_storage(s, FALSE);
    webkit_settings_set_enable_webgl(s, FALSE);
    webkit_settings_set_enable_media(s, FALSE);
    webkit_settings_set_enable_page_cache(s, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(s, FALSE);
    webkit_settings_set_enable_site_specific_quirks(s, FALSE);
    webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return s;
}

std::string WithoutFragment(const std::string& uri) {
    return uri.substr(0, uri.find('#'));
}

std::string AbsoluteUri(std::string_view url) {
    if (!url.empty() && url.front() == '/') {
        gchar* uri = g_filename_to_uri(std::string(url).c_str(), nullptr, nullptr);
        if (uri != nullptr) {
            std::string out = uri;
            g_free(uri);
            return out;
        }
    }
    return ToUrl(url);
}

// Called once the control or the page has handed input to the program, so the backend can do its
// follow-up work. Without a backend it does nothing.
void After() {
    if (GtkBackend* b = GtkBackend::Instance()) {
        b->AfterInput();
    }
}

// Work for the next loop turn that must not outlive the engine.
void Later(std::shared_ptr<bool> alive, std::function<void()> fn) {
    struct Task {
        std::shared_ptr<bool> alive;
        std::function<void()> fn;
    };
    // Default priority runs the task ahead of ordinary idle work such as redraws. The last
    // argument deletes the task when its source goes away, whether or not it ran.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* task = static_cast<Task*>(data);
            if (*task->alive) {
                task->fn();
            }
            return G_SOURCE_REMOVE;
        },
        new Task{std::move(alive), std::move(fn)},
        [](gpointer data) { delete static_cast<Task*>(data); });
}

}  // namespace

WebEngine::WebEngine(BrowserControl& control)
    : m_control(control), m_alive(std::make_shared<bool>(true)) {
    WebKitSettings* settings = PageSettings();
    // The web context can be set only while the view is being constructed, so the view is made
    // through g_object_new with its properties.
    m_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedContext(),
                                     "settings", settings, nullptr));
    // The view holds its own reference to the settings by now.
    g_object_unref(settings);
    g_object_ref_sink(m_view);
    auto connect = [&](const char* signal, GCallback cb) {
        // The ids are kept because the view can outlive the engine if someone else holds a
        // reference. The destructor disconnects each one so no signal reaches a dead engine.
        m_handlers.push_back(g_signal_connect(m_view, signal, cb, this));
    };
    connect("decide-policy", G_CALLBACK(OnDecidePolicy));
    connect("load-changed", G_CALLBACK(OnLoadChanged));
    connect("load-failed", G_CALLBACK(OnLoadFailed));
    connect("context-menu", G_CALLBACK(OnContextMenu));
    connect("create", G_CALLBACK(OnCreate));
    connect("permission-request", G_CALLBACK(OnPermission));
    connect("web-process-terminated", G_CALLBACK(OnTerminated));
    // TRUE tells WebKit the request is dealt with, so the page does not go full screen. The file
    // chooser below is refused in the same way.
    connect("enter-fullscreen",
            G_CALLBACK(+[](WebKitWebView*, gpointer) -> gboolean { return TRUE; }));
    connect("run-file-chooser", G_CALLBACK(+[](WebKitWebView*, WebKitFileChooserRequest*,
                                               gpointer) -> gboolean { return TRUE; }));
}

// The flag falls first, so waiting tasks turn into no-ops. Then the handlers are cut, the view
// leaves its container and the engine's reference is released.
WebEngine::~WebEngine() {
    *m_alive = false;
    for (gulong id : m_handlers) {
        g_signal_handler_disconnect(m_view, id);
    }
    if (GtkWidget* parent = gtk_widget_get_parent(m_view)) {
        gtk_container_remove(GTK_CONTAINER(parent), m_view);
    }
    g_object_unref(m_view);
}

// True means the navigation was accepted for a later turn, not that the page has loaded. The
// program can still cancel it when the control is asked.
bool WebEngine::Navigate(std::string_view url) {
    const std::string uri = AbsoluteUri(url);
    if (uri.empty()) {
        return false;
    }
    // From now on a page written is kept for the document to come.
    ++m_requested;
    // The question is raised outside the caller's own stack, so a handler does not run in the
    // middle of the code that called Navigate. m_requested is a counter because several calls can
    // be waiting at once.
    Later(m_alive, [this, uri] {
        --m_requested;
        const bool cancel = m_control.RaiseBeforeNavigate(uri);
        After();
        if (cancel) {
            // Text written since the call was meant for a document that will not come, so it is
            // dropped. If another document is there or on its way, the text stays queued for that
            // one.
            if (!HasDocument()) {
                m_pending.clear();
            }
            return;
        }
        if (m_preloadPending && uri == m_preloadUri) {
            // Loaded already, or on its way: the document is taken as it is.
            m_preloadPending = false;
            // A preload that has finished brings no further load event, so the queue is emptied
            // here. One still running empties it in OnLoadChanged, now that the preload flag is
            // down.
            if (m_loaded) {
                ApplyPending();
            }
            return;
        }
        // Another page is wanted than the preloaded one. The flag goes down before DocumentUrl is
        // asked, because that reports nothing while a preload is pending.
        m_preloadPending = false;
        const std::string current = DocumentUrl();
        // Going from "start.html" to "start.html#two" moves within the document and brings no new
        // load. Marking it as loading would leave m_loading set, with no finished load to clear
        // it.
        if (current.empty() || WithoutFragment(current) != WithoutFragment(uri)) {
            m_loading = true;
            m_loaded = false;
        }
        // Set before the load starts, because WebKit asks for a policy decision on this address
        // and OnDecidePolicy must recognise it.
        m_allowedUri = uri;
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), uri.c_str());
    });
    return true;
}

// Loads a page ahead of time without telling the control. It is refused when a document is present
// or expected, or when a preload is already pending, so it cannot replace a page in use.
bool WebEngine::Preload(std::string_view url) {
    const std::string uri = AbsoluteUri(url);
    if (uri.empty() || HasDocument() || m_preloadPending) {
        return false;
    }
    m_preloadUri = uri;
    m_preloadPending = true;
    m_allowedUri = uri;  // its policy decision is the program's own, raised at Navigate
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), uri.c_str());
    return true;
}

bool WebEngine::HasDocument() const {
    // A preloaded page does not count until Navigate has asked for it: with m_loaded and
    // m_preloadPending both true the first part is false. A waiting Navigate counts by itself, so
    // text can be written straight after the call.
    return ((m_loaded || m_loading) && !m_preloadPending) || m_requested > 0;
}

bool WebEngine::HasBody() const {
    return HasDocument();
}

bool WebEngine::SetBodyHtml(std::string_view html) {
    if (!HasBody()) {
        return false;
    }
    // The flag tells a page body (true) from a script (false). Both kinds share one queue, so they
    // reach the document in the order they were written.
    Pending op{true, std::string(html)};
    if (!Ready()) {
        m_pending.push_back(std::move(op));
    } else {
        Apply(op);
    }
    return true;
}

bool WebEngine::RunScript(std::string_view script) {
    // Without a document present or expected there is nothing to run the script in, and it is
    // refused instead of being queued.
    if (!HasDocument()) {
        return false;
    }
    Pending op{false, std::string(script)};
    if (!Ready()) {
        m_pending.push_back(std::move(op));
    } else {
        Apply(op);
    }
    return true;
}

void WebEngine::Apply(const Pending& op) {
    // Invalid bytes are replaced, because a GVariant string must be valid UTF-8. The result is a
    // new copy, freed at the end, and op is left as it was.
    gchar* valid = g_utf8_make_valid(op.text.data(), static_cast<gssize>(op.text.size()));
    if (op.body) {
        // The text goes as an argument, never spliced into the script's source.
        GVariantDict args;
        g_variant_dict_init(&args, nullptr);
        g_variant_dict_insert_value(&args, "html", g_variant_new_string(valid));
        // No callback is given, so the call returns at once and neither a result nor a script
        // error comes back to the caller.
        webkit_web_view_call_async_javascript_function(
            WEBKIT_WEB_VIEW(m_view), "if (document.body) { document.body.innerHTML = html; }", -1,
            g_variant_dict_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(m_view), valid, -1, nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    }
    g_free(valid);
}

void WebEngine::ApplyPending() {
    std::vector<Pending> pending;
    // The queue is emptied before the first entry is applied, so the loop walks a private list and
    // anything queued meanwhile waits for the next round.
    pending.swap(m_pending);
    for (const Pending& op : pending) {
        Apply(op);
    }
}

// The command goes to the web process without waiting. True means it was sent and does not say
// whether anything was selected.
bool WebEngine::CopySelection() {
    webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(m_view), WEBKIT_EDITING_COMMAND_COPY);
    return true;
}

bool WebEngine::Print() {
    // Counted before the early return, so a request answered without a dialog is counted too.
    ++m_printRequests;
    GtkBackend* backend = GtkBackend::Instance();
    if (backend != nullptr && backend->AutoAnswersDialogs()) {
        return true;
    }
    WebKitPrintOperation* operation = webkit_print_operation_new(WEBKIT_WEB_VIEW(m_view));
    // For a view that is not inside a window this gives the topmost ancestor or the view itself,
    // so the type is tested before it is used as the dialog's parent.
    GtkWidget* top = gtk_widget_get_toplevel(m_view);
    // The dialog is modal; printing itself goes on in the background once it is closed.
    webkit_print_operation_run_dialog(operation, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    g_object_unref(operation);
    if (backend != nullptr) {
        backend->AfterInput();
    }
    return true;
}

// Empty before the first load and while a preload is pending, so the program does not learn of a
// page it has not asked for.
std::string WebEngine::DocumentUrl() const {
    if (m_preloadPending) {
        return {};
    }
    const gchar* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_view));
    return uri != nullptr ? uri : "";
}

// The program is asked first and its refusal is final. Otherwise a move within the current
// document is allowed, and any other address is ignored in the view and may be handed to the
// desktop.
void WebEngine::Decide(WebKitPolicyDecision* decision, const std::string& uri, bool personClicked) {
    const bool cancel = m_control.RaiseBeforeNavigate(uri);
    After();
    const std::string current = DocumentUrl();
    if (cancel) {
        webkit_policy_decision_ignore(decision);
    } else if (!current.empty() && WithoutFragment(uri) == WithoutFragment(current)) {
        webkit_policy_decision_use(decision);  // a place inside the start document
    } else {
        // Another document never replaces the page area; a link the person followed opens
        // in the desktop's browser.
        webkit_policy_decision_ignore(decision);
        const std::string folder =
            current.substr(0, current.find_last_of('/', current.find('#')) + 1);
        const bool besideStartPage =
            !folder.empty() && uri.starts_with("file://") && uri.starts_with(folder);
        const bool openable =
            uri.starts_with("http://") || uri.starts_with("https://") || besideStartPage;
        // A navigation started by a script or a redirect, or an address of another scheme, ends
        // here without opening anything.
        if (personClicked && openable) {
            ShellExecute(nullptr, "open", uri, "", "");
        }
    }
}

gboolean WebEngine::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self) {
    auto* engine = static_cast<WebEngine*>(self);
    // The response decision comes after the navigation was let through, when the content type is
    // known. FALSE leaves a type the view can show to WebKit's default handling.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        if (!webkit_response_policy_decision_is_mime_type_supported(
                WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
            webkit_policy_decision_ignore(decision);  // nothing is downloaded
            return TRUE;
        }
        return FALSE;
    }
    // Navigations and requests for a new window both arrive as navigation decisions, so one cast
    // serves both.
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw != nullptr ? raw : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && !engine->m_allowedUri.empty() &&
        uri == engine->m_allowedUri) {
        // The permission is good for one navigation. If the page later goes to the same address by
        // itself, the program is asked.
        engine->m_allowedUri.clear();  // the program's own navigation, reported already
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // Decided here and now: a fragment navigation whose decision is deferred has already
    // changed the document's location by the time it is ignored.
    const bool clicked =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    engine->Decide(decision, uri, clicked);
    return TRUE;
}

void WebEngine::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* engine = static_cast<WebEngine*>(self);
    if (event == WEBKIT_LOAD_COMMITTED) {
        // Set at the commit as well, because Preload starts a load without touching the flags.
        engine->m_loading = true;
        engine->m_loaded = false;
    } else if (event == WEBKIT_LOAD_FINISHED) {
        engine->m_loading = false;
        engine->m_loaded = true;
        // Text is held back while a preload is unclaimed. Navigate applies it once it takes the
        // page.
        if (!engine->m_preloadPending) {
            engine->ApplyPending();
        }
    }
}

gboolean WebEngine::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                                 gpointer self) {
    auto* engine = static_cast<WebEngine*>(self);
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        // The flags and the queue are left alone here, since a stopped navigation says nothing
        // about the document already shown or on its way.
        return TRUE;  // a navigation the program stopped
    }
    engine->m_loading = false;
    // The document this text was waiting for did not arrive. TRUE below also keeps WebKit from
    // showing an error page of its own.
    engine->m_pending.clear();
    return TRUE;  // a missing start page is not reported
}

gboolean WebEngine::OnContextMenu(WebKitWebView* view, WebKitContextMenu*, GdkEvent* event,
                                  WebKitHitTestResult*, gpointer self) {
    auto* engine = static_cast<WebEngine*>(self);
    // The page's own menu never opens; the host hears of the right button instead, on the
    // next turn (outside WebKit's handler), and may show the program's menu.
    double rootX = 0;
    double rootY = 0;
    // A menu asked for without an event, or with one that carries no position, falls back to where
    // the pointer is now.
    if (event == nullptr || !gdk_event_get_root_coords(event, &rootX, &rootY)) {
        GdkDevice* pointer = gdk_seat_get_pointer(
            gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(view))));
        int x = 0;
        int y = 0;
        gdk_device_get_position(pointer, nullptr, &x, &y);
        rootX = x;
        rootY = y;
    }
    int ox = 0;
    int oy = 0;
    if (GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(view))) {
        gdk_window_get_origin(w, &ox, &oy);
        // A widget without its own window reports the origin of the window it is drawn in, so its
        // offset inside that window is added.
        if (!gtk_widget_get_has_window(GTK_WIDGET(view))) {
            GtkAllocation a;
            gtk_widget_get_allocation(GTK_WIDGET(view), &a);
            ox += a.x;
            oy += a.y;
        }
    }
    // Turns screen coordinates into the view's own. A click at 500, 300 with an origin of 100, 50
    // gives 400, 250; with an extra offset of 10, 20 it gives 390, 230.
    const Point p{static_cast<int>(rootX) - ox, static_cast<int>(rootY) - oy};
    // The event belongs to the signal being handled and may be gone by the next turn, so the task
    // carries a copy.
    GdkEvent* trigger = event != nullptr ? gdk_event_copy(event) : nullptr;
    Later(engine->m_alive, [engine, p, trigger] {
        // Set before the input is delivered, so a menu the program opens in answer can be tied to
        // the click. It is cleared before the copy is freed, so no pointer to freed memory stays
        // behind.
        SetPopupTrigger(trigger);
        engine->m_control.DeliverInput(Message::Mouse(MsgId::RButtonDown, p));
        // The program may destroy the control while handling the press, so the release is sent
        // only if the control still exists.
        if (engine->m_control.IsCreated()) {
            engine->m_control.DeliverInput(Message::Mouse(MsgId::RButtonUp, p));
        }
        SetPopupTrigger(nullptr);
        if (trigger != nullptr) {
            gdk_event_free(trigger);
        }
        After();
    });
    return TRUE;
}

// Null tells WebKit that no view was made, so a page cannot open a second window.
GtkWidget* WebEngine::OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

// Every request is turned down at once, and TRUE keeps it from being handled any further, so the
// person is not prompted.
gboolean WebEngine::OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
}

void WebEngine::OnTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                             gpointer self) {
    auto* engine = static_cast<WebEngine*>(self);
    engine->m_loaded = false;
    // These pages and scripts were written for the document that died with its process and are not
    // replayed into the new one.
    engine->m_pending.clear();
    // During a preload DocumentUrl is empty, so the stored address is used. The preload flag stays
    // up, and a later Navigate can still take the reloaded page.
    const std::string uri = engine->m_preloadPending ? engine->m_preloadUri : engine->DocumentUrl();
    if (!uri.empty()) {
        // The start page comes back; the program writes its next page into it.
        engine->m_loading = true;
        // The reload is the program's own navigation, so it passes the policy handler without the
        // control being asked again.
        engine->m_allowedUri = uri;
        webkit_web_view_load_uri(view, uri.c_str());
    }
}

bool WebEngine::EvaluateForTest(const std::string& script, std::string& result,
                                unsigned timeoutMs) {
    struct Slot {
        bool done = false;
        std::string text;
    };
    // The answer may come after the wait has timed out and this function has returned. The
    // callback therefore owns a share of the slot through a pointer on the heap, which it deletes
    // when it is done.
    auto slot = std::make_shared<Slot>();
    auto* holder = new std::shared_ptr<Slot>(slot);
    webkit_web_view_evaluate_javascript(
        WEBKIT_WEB_VIEW(m_view), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* res, gpointer data) {
            auto* h = static_cast<std::shared_ptr<Slot>*>(data);
            GError* error = nullptr;
            // Gives either a value or an error. An error is passed back as text starting with
            // "error: ", so the function still returns true: it reports that an answer came, not
            // that the script succeeded.
            JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), res, &error);
            if (value != nullptr) {
                gchar* s = jsc_value_to_string(value);
                (*h)->text = s != nullptr ? s : "";
                g_free(s);
                g_object_unref(value);
            } else {
                (*h)->text = std::string("error: ") + (error != nullptr ? error->message : "");
                g_clear_error(&error);
            }
            (*h)->done = true;
            delete h;
        },
        holder);
    GtkBackend* backend = GtkBackend::Instance();
    // The callback needs the main loop, so the loop is run here until the answer comes or the time
    // is up. Simply blocking would never see it.
    const bool done =
        backend != nullptr && backend->PumpUntil([&] { return slot->done; }, timeoutMs);
    // After a timeout the slot is still empty, so the caller gets an empty result together with
    // false.
    result = slot->text;
    return done;
}

// The browser control's place in the dialog: the engine's view.
class BrowserPeer : public GtkPeer {
  public:
    // The view belongs to the engine and the peer only borrows it. That is why no reference is
    // taken here and the destructor removes the view from its parent without releasing it.
    BrowserPeer(Window& window, WebEngine& engine) : GtkPeer(window), m_engine(engine) {
        GtkWidget* view = engine.Widget();
        gtk_widget_add_events(view, GDK_FOCUS_CHANGE_MASK | GDK_KEY_PRESS_MASK);
        Connect(view, "focus-in-event", G_CALLBACK(OnFocusIn), this);
        Connect(view, "key-press-event", G_CALLBACK(OnKey), this);
        Place();
        gtk_widget_set_visible(view, (window.GetStyle() & Style::Visible) != 0);
    }
    ~BrowserPeer() override {
        if (GtkWidget* parent = gtk_widget_get_parent(m_engine.Widget())) {
            gtk_container_remove(GTK_CONTAINER(parent), m_engine.Widget());
        }
    }
    GtkWidget* Widget() const override { return m_engine.Widget(); }

  private:
    // A click in the page moves GTK's focus without the framework knowing, so the framework is
    // told. FALSE lets the view handle the event as well.
    static gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
        if (GtkBackend* b = GtkBackend::Instance()) {
            b->FocusFromToolkit(static_cast<BrowserPeer*>(self)->m_window);
        }
        return FALSE;
    }
    // Tab belongs to the dialog (it moves between the dialog's controls); other keys are the
    // page's.
    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer self) {
        auto* peer = static_cast<BrowserPeer*>(self);
        // Shift+Tab arrives under its own key name, so both are tested. Either one is passed on as
        // Tab and does not reach the page.
        if (e->keyval != GDK_KEY_Tab && e->keyval != GDK_KEY_ISO_Left_Tab) {
            return FALSE;
        }
        peer->m_window.DeliverInput(Message::KeyDown(Key::Tab));
        After();
        return TRUE;
    }
    // Read in the destructor too, so the engine must outlive this peer.
    WebEngine& m_engine;
};

std::unique_ptr<GtkPeer> MakeBrowserPeer(Window& window) {
    auto& control = static_cast<BrowserControl&>(window);
    auto* engine = dynamic_cast<WebEngine*>(control.Engine());
    // A control whose engine is missing or of another type has no web view to place and gets a
    // canvas peer instead. The window itself must be a BrowserControl, since that cast is not
    // checked.
    if (engine == nullptr) {
        return MakeCanvasPeer(window);
    }
    return std::make_unique<BrowserPeer>(window, *engine);
}

}  // namespace quilmora::ui::gtk
