// The browser control's engine on WebKitGTK.
//
// Every navigation raises the control's before-navigation event with its full URL first:
// the program's own Navigate calls raise it before the load starts, everything the page does
// (a link, a script setting the location) arrives through decide-policy and is decided
// there by the program's handler. A navigation the handler lets
// through stays inside the start document only when it is a fragment of it; another document
// is opened in the desktop's browser instead, so the page area always keeps the start page.
//
// Page texts written while the start page is still loading (the web process takes a few
// hundred milliseconds to start) are kept, in order with scripts, and applied once it has
// loaded, instead of being dropped. Preload starts that load earlier (during the splash
// wait), unseen by the program until its Navigate to the same page takes the document.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "ui/BrowserControl.h"

namespace quilmora::ui::gtk {

class WebEngine : public BrowserEngine {
  public:
    explicit WebEngine(BrowserControl& control);
    ~WebEngine() override;

    bool Navigate(std::string_view url) override;
    bool HasDocument() const override;
    bool HasBody() const override;
    bool SetBodyHtml(std::string_view html) override;
    bool CopySelection() override;
    bool RunScript(std::string_view script) override;
    std::string DocumentUrl() const override;
    // WebKit's print operation with the desktop's print dialog (none when message boxes
    // are answered automatically, as in tests: the request is only counted).
    bool Print() override;
    int PrintRequests() const { return m_printRequests; }
    bool Preload(std::string_view url) override;

    GtkWidget* Widget() const { return m_view; }
    BrowserControl& Control() const { return m_control; }
    // Whether the shown document has finished loading.
    bool Loaded() const { return m_loaded; }
    // Tests: evaluates `script` and hands back its result as text (waits, serving the loop).
    bool EvaluateForTest(const std::string& script, std::string& result, unsigned timeoutMs = 5000);

  private:
    struct Pending {
        bool body = false;
        std::string text;
    };
    void Apply(const Pending& op);
    void ApplyPending();
    // Whether page texts and scripts go to the document now (else they wait for it).
    bool Ready() const { return m_loaded && !m_preloadPending; }
    void Decide(WebKitPolicyDecision* decision, const std::string& uri, bool pageInitiated);

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer);
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
    static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer);
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
    static gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest*, gpointer);
    static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);

    BrowserControl& m_control;
    GtkWidget* m_view = nullptr;
    std::vector<gulong> m_handlers;
    std::string m_allowedUri;  // the program's own navigation, already reported
    int m_requested = 0;       // the program's navigations not yet started
    bool m_loading = false;
    bool m_loaded = false;
    std::vector<Pending> m_pending;
    // A document loaded by Preload that no Navigate has taken yet: the program does not see
    // it (no document, no URL) until then.
    std::string m_preloadUri;
    bool m_preloadPending = false;
    std::shared_ptr<bool> m_alive;
    int m_printRequests = 0;
};

}  // namespace quilmora::ui::gtk
