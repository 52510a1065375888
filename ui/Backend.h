// The interface a backend implements: native peers and rendering, loops and the clock,
// the cross-thread wake-up, and the system services. Exactly one backend is installed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Clipboard.h"
#include "ui/DeviceContext.h"
#include "ui/DialogTemplate.h"
#include "ui/KeyFile.h"
#include "ui/Services.h"
#include "ui/Settings.h"

namespace quilmora::ui {

class BrowserControl;
class BrowserEngine;
class Dialog;
class Menu;
class Window;

class Backend {
  public:
    virtual ~Backend() = default;

    // Windows: created (after the framework set them up), changed, about to be destroyed.
    virtual void WindowCreated(Window& window) = 0;
    virtual void WindowChanged(Window& window, unsigned what) = 0;
    virtual void WindowDestroyed(Window& window) = 0;
    // Paints `window` now: a device context for it, then window.PaintWith(dc).
    virtual void PaintWindow(Window& window) = 0;
    virtual std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserControl& control) = 0;

    // Runs the modal loop of `dialog` until it is ended; the loop serves sends, posted
    // messages, painting and timers.
    virtual void RunModal(Dialog& dialog) = 0;
    // One wait of a loop of the UI thread, for ServeUntil: runs what is due and, when
    // nothing was, waits for a wake-up. Returns false when nothing could ever come.
    virtual bool WaitAndServe() = 0;
    // Thread-safe: work for the UI thread was queued (a send, a post, a timer change).
    virtual void Wake() = 0;
    virtual std::uint64_t NowMs() = 0;
    virtual void Sleep(unsigned ms) = 0;

    // Menus and popups.
    virtual void MenuBarChanged(Dialog& dialog) = 0;
    virtual int TrackPopupMenu(const Menu& popup, Point screenPoint, bool alignRight,
                               Window* owner) = 0;

    // Fonts and metrics.
    virtual BaseUnits DialogBaseUnits(std::string_view face, int pointSize) = 0;
    virtual int FontHeightForPoints(int pointSize) = 0;
    virtual int SystemMetric(Metric metric) = 0;
    virtual Color SystemColor(SysColor which) = 0;

    // Services.
    virtual bool ClipboardAvailable() = 0;
    virtual ClipboardContent GetClipboard() = 0;
    virtual void SetClipboard(const ClipboardContent& content) = 0;
    virtual std::uint32_t ActiveLayout() = 0;
    virtual bool ActivateLayout(std::uint32_t layout) = 0;
    virtual std::vector<std::uint32_t> InstalledLayouts() = 0;
    virtual int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption,
                               unsigned flags) = 0;
    virtual bool Shell(std::string_view verb, std::string_view file, std::string_view parameters,
                       std::string_view directory) = 0;
    virtual std::uint16_t SystemLangId() = 0;
    // The file chooser of ChooseSaveFile; "" when cancelled (or without one).
    virtual std::string SaveFileDialog(Window* owner, const std::string& title,
                                       const std::string& suggestedName) {
        (void)owner;
        (void)title;
        (void)suggestedName;
        return {};
    }
    virtual std::string ModulePath() = 0;

    // Settings files (ui/Settings.h): whether a run remembers settings without
    // QUILMORA_CONFIG_DIR, and the key-file text of the values and back. The plain codec
    // serves unless the backend has the toolkit's own.
    virtual bool RemembersSettings() { return false; }
    virtual std::string EncodeSettings(const SettingsValues& values) {
        return EncodeKeyFile(values);
    }
    virtual bool DecodeSettings(std::string_view text, SettingsValues& values, std::string& error) {
        return DecodeKeyFile(text, values, error);
    }
};

// Installs the backend (the calling thread becomes the UI thread); null uninstalls.
void SetBackend(Backend* backend);
// The installed backend. Using the framework without one is a programming error.
Backend& GetBackend();
bool HasBackend();

}  // namespace quilmora::ui
