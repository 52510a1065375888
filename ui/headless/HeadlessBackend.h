// The headless backend: everything in memory, one thread of our own, a virtual clock.
//
// Timers fire only when the virtual clock reaches them, in due-time order; Sleep advances
// the clock without firing anything. Settle runs the loop until no send, posted message,
// worker or due timer is left, moving the clock to each pending timer in turn.
//
// Fixed metrics: a font of p points is ceil(p * 96 / 72) pixels high (13 for the default
// font); its dialog base units are x = round(0.55 * height), y = height + 2 (8 points:
// 6 x 13, 9 points: 7 x 14). A character of drawn text is max(1, height / 2) pixels wide
// and a line is `height` pixels high. Frames: border 1, dialog frame 3, caption 19 (tool
// window 15), menu bar 19, icons 32 x 32, screen 1024 x 768, no work area unless a test
// sets one. Top-level dialogs stand at
// the screen's origin, centred ones in the middle of the screen, owned ones centred on
// their owner.
//
// Modal runs: the first top-level modal run is handed to the main-loop function (the
// driver or a test drives the program inside it and returns when done, or the dialog ends
// itself); every other modal run is handed to the modal responder after OnInitDialog,
// then the loop settles until the dialog has ended (a dialog still open after that is
// ended with Cancel). Message boxes are recorded and answered with their default button.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/Backend.h"
#include "ui/BrowserControl.h"
#include "ui/Dialog.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"

namespace quilmora::ui::headless {

struct DrawnText {
    std::string utf8;
    std::string bytes;  // as handed to DrawText (UTF-8 for DrawTextUtf8)
    int codePage = 65001;
    Color color;
    Color background;
    Rect rect;
    unsigned format = 0;
};

// One owner-drawn row as its last paint drew it.
struct DrawnRow {
    int index = -1;
    Rect rect;
    bool selected = false;
    bool focused = false;
    std::uintptr_t itemData = 0;
    std::vector<std::pair<Rect, Color>> fills;
    std::vector<DrawnText> texts;
    std::optional<Color> frame;
    Rect frameRect;
    std::string Text() const;  // the texts joined, UTF-8
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    int answer = 0;
};

struct ShellRecord {
    std::string verb;
    std::string file;
    std::string parameters;
    std::string dir;
};

// A save file chooser the program opened: its title and proposed name, and the path it
// answered ("" for a cancel).
struct SaveDialogRecord {
    std::string title;
    std::string suggestedName;
    std::string answer;
};

struct PopupRecord {
    std::vector<std::string> items;  // UTF-8 texts
    Point point;
    int chosen = 0;
};

class HeadlessBrowser;

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Installs this backend; the calling thread becomes the UI thread.
    void Install();
    void Uninstall();

    // Clock.
    std::uint64_t Now() const;
    // Advances the clock by `ms`, firing the timers that fall due in order and serving
    // the loop after each; then settles nothing further.
    void Advance(std::uint64_t ms);
    // Runs sends, posted messages and painting until none is left (no clock change).
    bool RunPending();
    // Settles: see above. Returns false when it gave up after `maxTimerFirings` firings
    // or `maxVirtualMs` of clock (a timer that is never stopped).
    bool Settle(int maxTimerFirings = 10000, std::uint64_t maxVirtualMs = 600000);

    // Modal runs.
    void SetMainLoop(std::function<void(Dialog&)> mainLoop) { m_mainLoop = std::move(mainLoop); }
    void SetModalResponder(std::function<void(Dialog&)> responder) {
        m_responder = std::move(responder);
    }
    // Chooses the command of the next context menus (0: none); unset chooses nothing.
    void SetPopupResponder(std::function<int(const Menu&)> responder) {
        m_popupResponder = std::move(responder);
    }

    // Input as a person gives it; each passes the pre-translation chain. Every function
    // returns whether the message was dispatched (not swallowed by pre-translation).
    bool Key(Window& target, int key);
    bool Char(Window& target, char32_t character);
    bool Wheel(Window& target, int delta);
    bool Scroll(Window& target, int code, int pos = 0);
    // A left click on row `row` (counted from the top row shown) of a list box.
    bool ClickRow(ListBox& list, int row);
    // A double click on row `row` (counted from the top row shown): down, up, the double
    // click's message, up.
    bool DoubleClickRow(ListBox& list, int row);
    bool LeftClick(Window& target, Point client);
    bool RightClick(Window& target, Point client);  // button down, then up
    // The edit's whole text becomes `utf8` as typing does (change notification).
    void Type(Edit& edit, std::string_view utf8);
    void Focus(Window& target);
    // The person switches the layout: the focused window gets the change request and, when
    // it accepts it, the layout becomes active and it gets the changed message.
    bool SwitchLayout(std::uint32_t layout);
    // A link click or script navigation in the shown page; returns whether it was cancelled.
    bool ClickLink(BrowserControl& browser, std::string_view href);
    // The close box of a top-level window.
    void CloseBox(Window& window);
    // The person drags the frame of a top-level window to `size` (window pixels).
    void ResizeFrame(Window& window, Size size);

    // Read back.
    std::vector<DrawnRow> Rows(const ListBox& list) const;  // as last painted
    int PaintCount(const Window& window) const;
    // Icons drawn by the last paint of `window`: x, y, icon id.
    struct DrawnIcon {
        int x = 0;
        int y = 0;
        int iconId = 0;
    };
    std::vector<DrawnIcon> IconsDrawn(const Window& window) const;
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<ShellRecord>& ShellRequests() const { return m_shell; }
    const std::vector<PopupRecord>& Popups() const { return m_popups; }
    const std::vector<SaveDialogRecord>& SaveDialogs() const { return m_saveDialogs; }
    // The path the next save file choosers answer ("": they are cancelled).
    void SetSaveFileAnswer(std::string path) { m_saveAnswer = std::move(path); }
    int MenuBarDraws() const { return m_menuBarDraws; }
    HeadlessBrowser* BrowserOf(const BrowserControl& control) const;
    std::vector<Dialog*> OpenDialogs() const { return m_dialogs; }

    // Settings.
    void SetInstalledLayouts(std::vector<std::uint32_t> layouts) { m_layouts = std::move(layouts); }
    void SetActiveLayoutDirect(std::uint32_t layout) { m_activeLayout = layout; }
    void SetSystemLangId(std::uint16_t id) { m_langId = id; }
    void SetModulePath(std::string path) { m_modulePath = std::move(path); }
    // Whether settings are remembered without QUILMORA_CONFIG_DIR (off: a scripted run).
    void SetRemembersSettings(bool remembers) { m_remembersSettings = remembers; }
    void SetClipboardAvailable(bool available) { m_clipboardAvailable = available; }
    // The desktop's work area height (none by default: windows keep their template sizes).
    void SetWorkAreaHeight(int height) { m_workAreaHeight = height; }
    // Whether the shell's requests find a program to open them (they are recorded either way).
    void SetShellAccepts(bool accepts) { m_shellAccepts = accepts; }

    // Backend.
    void WindowCreated(Window& window) override;
    void WindowChanged(Window& window, unsigned what) override;
    void WindowDestroyed(Window& window) override;
    void PaintWindow(Window& window) override;
    std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserControl& control) override;
    void RunModal(Dialog& dialog) override;
    bool WaitAndServe() override;
    void Wake() override;
    std::uint64_t NowMs() override { return Now(); }
    void Sleep(unsigned ms) override;
    void MenuBarChanged(Dialog& dialog) override;
    int TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight,
                       Window* owner) override;
    BaseUnits DialogBaseUnits(std::string_view face, int pointSize) override;
    int FontHeightForPoints(int pointSize) override;
    int SystemMetric(Metric metric) override;
    Color SystemColor(SysColor which) override;
    bool ClipboardAvailable() override { return m_clipboardAvailable; }
    ClipboardContent GetClipboard() override { return m_clipboard; }
    void SetClipboard(const ClipboardContent& content) override { m_clipboard = content; }
    std::uint32_t ActiveLayout() override { return m_activeLayout; }
    bool ActivateLayout(std::uint32_t layout) override;
    std::vector<std::uint32_t> InstalledLayouts() override { return m_layouts; }
    int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                       unsigned flags) override;
    bool Shell(std::string_view verb, std::string_view file, std::string_view parameters,
               std::string_view directory) override;
    std::uint16_t SystemLangId() override { return m_langId; }
    std::string ModulePath() override { return m_modulePath; }
    bool RemembersSettings() override { return m_remembersSettings; }
    std::string SaveFileDialog(Window* owner, const std::string& title,
                               const std::string& suggestedName) override;

    // Queues work for the next loop turn on the UI thread (the browser's loads).
    void Defer(std::function<void()> task);

  private:
    friend class HeadlessBrowser;
    bool RunDeferred();
    bool WaitForWake(std::uint64_t timeoutMs);

    std::atomic<std::uint64_t> m_now{0};
    std::function<void(Dialog&)> m_mainLoop;
    std::function<void(Dialog&)> m_responder;
    std::function<int(const Menu&)> m_popupResponder;
    bool m_mainLoopRunning = false;
    std::vector<Dialog*> m_dialogs;  // open modal runs, innermost last
    std::map<const Window*, std::vector<DrawnRow>> m_rows;
    std::map<const Window*, int> m_paints;
    std::map<const Window*, std::vector<DrawnIcon>> m_icons;
    friend class RecordingDC;
    std::map<const BrowserControl*, HeadlessBrowser*> m_browsers;
    std::vector<std::function<void()>> m_deferred;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<ShellRecord> m_shell;
    std::vector<PopupRecord> m_popups;
    std::vector<SaveDialogRecord> m_saveDialogs;
    std::string m_saveAnswer;
    int m_menuBarDraws = 0;
    std::vector<std::uint32_t> m_layouts{0x040D040D, 0x04090409, 0x04190419};
    std::uint32_t m_activeLayout = 0x04090409;
    std::uint16_t m_langId = 1033;
    std::string m_modulePath = "/opt/quilmora/quilmora";
    bool m_remembersSettings = false;
    bool m_clipboardAvailable = true;
    bool m_shellAccepts = true;
    int m_workAreaHeight = 0;
    ClipboardContent m_clipboard;

    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCv;
    std::uint64_t m_wakeCount = 0;
};

// The headless browser engine behind one BrowserControl: a document loaded (when the loop
// next runs) by a navigation to a local file, whose body is what SetBodyHtml put there.
class HeadlessBrowser : public BrowserEngine {
  public:
    HeadlessBrowser(HeadlessBackend& backend, BrowserControl& control);
    ~HeadlessBrowser() override;

    bool Navigate(std::string_view url) override;
    bool HasDocument() const override { return m_hasDocument; }
    bool HasBody() const override { return m_hasDocument && m_hasBody; }
    bool SetBodyHtml(std::string_view html) override;
    bool CopySelection() override;
    bool RunScript(std::string_view script) override;
    std::string DocumentUrl() const override { return m_documentUrl; }
    // Records the request; the print dialog is the desktop's, so nothing else happens.
    bool Print() override;

    // A link in the page: raises the event now; returns whether it was cancelled.
    bool FollowLink(std::string_view href);

    const std::vector<std::string>& Navigations() const { return m_navigations; }
    const std::vector<std::string>& Scripts() const { return m_scripts; }
    const std::string& BodyHtml() const { return m_body; }
    int BodySetCount() const { return m_bodySets; }
    // The bodies shown when printing was asked for, in order.
    const std::vector<std::string>& PrintRequests() const { return m_prints; }
    void SetSelectionText(std::string utf8) { m_selection = std::move(utf8); }

  private:
    void Load(const std::string& url);
    HeadlessBackend& m_backend;
    BrowserControl& m_control;
    bool m_hasDocument = false;
    bool m_hasBody = false;
    std::string m_documentUrl;
    std::string m_body;
    std::string m_selection;
    int m_bodySets = 0;
    std::vector<std::string> m_navigations;
    std::vector<std::string> m_scripts;
    std::vector<std::string> m_prints;
    std::shared_ptr<bool> m_alive;
};

}  // namespace quilmora::ui::headless
