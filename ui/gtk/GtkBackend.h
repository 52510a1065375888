// The desktop backend: GTK 3 windows and controls, WebKitGTK pages, XKB keyboard groups.
//
// Every framework window gets a peer: a GtkWindow for a top-level window (a menu bar above a
// GtkFixed that holds the controls at their pixel rectangles), a GtkEntry for an edit box, a
// WebKitWebView for the browser, and drawing areas painted by the framework (list boxes) or
// from the window's state (statics, the progress bar). The framework's queued work (sends of
// the worker, posted messages, timers, painting) runs from one GSource on the default main
// context, so every loop of the UI thread — gtk's, a modal run, a message box, a popup menu,
// ServeUntil — keeps serving it. Input reaches the framework as its own messages through
// Window::DeliverInput, so pre-translation sees every key, click and layout switch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Backend.h"

struct _GApplication;

namespace quilmora::ui::gtk {

class LoopSource;
class XkbLayouts;

class GtkBackend : public Backend {
  public:
    GtkBackend();
    ~GtkBackend() override;

    // Before Install, for the program (tests leave it unset): the desktop id its windows are
    // known by (the Wayland app id and X11 WM_CLASS instance, as in the .desktop file's name),
    // the X11 WM_CLASS class (StartupWMClass), and one instance per desktop session.
    void SetApplicationIdentity(std::string applicationId, std::string windowClass) {
        m_applicationId = std::move(applicationId);
        m_windowClass = std::move(windowClass);
    }
    // Opens the display (gtk_init_check) and installs the backend; false without a display.
    bool Install(int* argc, char*** argv);
    // After Install with an identity: another instance of the program already runs in this
    // session; it was asked to bring its window to the front, and this start should end.
    bool HandedToRunningInstance() const { return m_handedOver; }
    void Uninstall();
    static GtkBackend* Instance();

    // Tests: shell requests are handed here instead of the desktop when set.
    void SetShellHandler(std::function<bool(const std::string& uri)> handler) {
        m_shellHandler = std::move(handler);
    }
    // Tests: the program folder is taken from this path instead of the executable's.
    void SetModulePath(std::string path) { m_modulePath = std::move(path); }
    // Tests: the next message boxes are answered at once with their default button.
    void SetAutoAnswerMessageBoxes(bool on) { m_autoAnswer = on; }
    bool AutoAnswersDialogs() const { return m_autoAnswer; }
    // What the save file chooser answers while dialogs are answered automatically.
    void SetSaveFileAnswer(std::string path) { m_saveAnswer = std::move(path); }
    struct MessageBoxRecord {
        std::string text;
        std::string caption;
        unsigned flags = 0;
    };
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    // Tests: how many waits (Sleep) began, and how many found a window shown and every shown
    // window painted.
    int Waits() const { return m_waits; }
    int WaitsAfterPaint() const { return m_waitsAfterPaint; }
    // Tests and screenshots: runs the GTK loop (serving the framework) for `ms`.
    void Pump(unsigned ms);
    // Runs the loop until `done` or `timeoutMs` passed; returns done().
    bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs);

    // Called by peers after they delivered input: paints what it dirtied, follows the focus.
    void AfterInput();
    // The framework's focus window as the toolkit's focus.
    void SyncFocus();
    // A peer's toolkit widget got the focus from the person.
    void FocusFromToolkit(Window& window);
    // Whether a window of this program is the active one (layout switches count then).
    bool ProgramIsActive() const;
    XkbLayouts* Layouts() const { return m_layouts.get(); }
    LoopSource* Source() const { return m_source.get(); }
    // Blocks the framework's work while a toolkit wait (clipboard, splash paint) runs.
    void SuspendFramework(bool suspend);
    // Progress bars: whether one is shown, and showing what the worker stored.
    bool HasProgressToShow() const;
    void ShowProgress();

    // Backend.
    void WindowCreated(Window& window) override;
    void WindowChanged(Window& window, unsigned what) override;
    void WindowDestroyed(Window& window) override;
    void PaintWindow(Window& window) override;
    std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserControl& control) override;
    void RunModal(Dialog& dialog) override;
    bool WaitAndServe() override;
    void Wake() override;
    std::uint64_t NowMs() override;
    void Sleep(unsigned ms) override;
    void MenuBarChanged(Dialog& dialog) override;
    int TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight,
                       Window* owner) override;
    BaseUnits DialogBaseUnits(std::string_view face, int pointSize) override;
    int FontHeightForPoints(int pointSize) override;
    int SystemMetric(Metric metric) override;
    Color SystemColor(SysColor which) override;
    bool ClipboardAvailable() override { return true; }
    ClipboardContent GetClipboard() override;
    void SetClipboard(const ClipboardContent& content) override;
    std::uint32_t ActiveLayout() override;
    bool ActivateLayout(std::uint32_t layout) override;
    std::vector<std::uint32_t> InstalledLayouts() override;
    int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                       unsigned flags) override;
    bool Shell(std::string_view verb, std::string_view file, std::string_view parameters,
               std::string_view directory) override;
    std::uint16_t SystemLangId() override;
    std::string ModulePath() override;
    bool RemembersSettings() override;
    std::string EncodeSettings(const SettingsValues& values) override;
    bool DecodeSettings(std::string_view text, SettingsValues& values, std::string& error) override;
    std::string SaveFileDialog(Window* owner, const std::string& title,
                               const std::string& suggestedName) override;

  private:
    void PaintPendingTopLevels();
    // Runs the toolkit's loop for `ms` with the framework held and input kept for after.
    void ServeToolkitFor(unsigned ms);
    void OnLayoutGroupChanged(std::uint32_t layout, bool ownActivation, std::uint32_t previous);

    std::unique_ptr<LoopSource> m_source;
    std::unique_ptr<XkbLayouts> m_layouts;
    std::function<bool(const std::string&)> m_shellHandler;
    bool m_autoAnswer = false;
    std::string m_saveAnswer;
    std::string m_modulePath;
    std::vector<MessageBoxRecord> m_messageBoxes;
    Window* m_toolkitFocus = nullptr;
    std::vector<Window*> m_progressBars;
    // Claims the application id on the session bus; true when another instance holds it
    // (this start was handed to it).
    bool RegisterSingleInstance();
    static void PresentProgramWindows();
    bool m_installed = false;
    std::string m_applicationId;
    std::string m_windowClass;
    ::_GApplication* m_application = nullptr;
    bool m_handedOver = false;
    int m_menuBarHeight = 0;
    int m_waits = 0;
    int m_waitsAfterPaint = 0;
};

}  // namespace quilmora::ui::gtk
