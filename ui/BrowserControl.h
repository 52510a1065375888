// The embedded browser: navigation, the shown document's body, copying the selection,
// scripts in the page, and a cancellable before-navigation event with the full URL.
// The backend supplies the engine as a BrowserEngine; the control only forwards to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/Window.h"

namespace quilmora::ui {

class BrowserControl;

// A backend's browser engine behind one control.
class BrowserEngine {
  public:
    virtual ~BrowserEngine() = default;
    // Starts a navigation and returns at once; the engine raises the before-navigation
    // event (BrowserControl::RaiseBeforeNavigate) before it loads anything.
    virtual bool Navigate(std::string_view url) = 0;
    virtual bool HasDocument() const = 0;
    virtual bool HasBody() const = 0;
    virtual bool SetBodyHtml(std::string_view html) = 0;
    virtual bool CopySelection() = 0;
    virtual bool RunScript(std::string_view script) = 0;
    virtual std::string DocumentUrl() const = 0;
    // Opens the desktop's print dialog for the shown document; false when it cannot.
    virtual bool Print() { return false; }
    // Starts loading `url` ahead of a Navigate to it, raising nothing; false where the
    // engine has no use for it (it loads at Navigate). See BrowserControl::Preload.
    virtual bool Preload(std::string_view) { return false; }
};

class BrowserControl : public Window {
  public:
    BrowserControl();
    ~BrowserControl() override;
    ControlKind Kind() const override { return ControlKind::Browser; }

    // `url` may be a file path or an address; the navigation completes later.
    bool Navigate(std::string_view url);
    bool HasDocument() const;
    // The document body's innerHTML becomes `html`; false without a document or a body.
    bool SetBodyHtml(std::string_view html);
    // The page's selected text goes to the clipboard.
    bool CopySelection();
    // Runs a script in the shown page; false without a document.
    bool RunScript(std::string_view script);
    // The location of the loaded document ("" without one).
    std::string DocumentUrl() const;
    // The desktop's print dialog for the shown document (Print to File makes a PDF);
    // false without a document.
    bool Print();
    // A hint for an engine that starts slowly: it may load `url` now, so that the Navigate to
    // it that is to come finds it loaded. Nothing is raised and nothing is shown for it: the
    // Navigate still raises the before-navigation event first, and a cancelled one leaves no
    // document, as without the hint.
    bool Preload(std::string_view url);

    // Called before every navigation with its full URL; set `cancel` to stop it. The
    // default calls onBeforeNavigate when it is set.
    virtual void OnBeforeNavigate(const std::string& url, bool& cancel);
    std::function<void(const std::string& url, bool& cancel)> onBeforeNavigate;

    // Engine side: raises the event and answers whether the navigation was cancelled.
    bool RaiseBeforeNavigate(const std::string& url);
    BrowserEngine* Engine() const { return m_engine.get(); }

  protected:
    void OnCreate() override;

  private:
    std::unique_ptr<BrowserEngine> m_engine;
};

// A local path as a file URL ("/a/b.htm" -> "file:///a/b.htm"); URLs are kept.
std::string ToUrl(std::string_view pathOrUrl);

}  // namespace quilmora::ui
