/*
 * Passes browser requests to an engine that the backend creates together with the window. Until
 * then, or with no backend installed, requests answer false or an empty string. In the other
 * direction the engine calls RaiseBeforeNavigate, which lets the handler veto a load.
 */
#include "ui/BrowserControl.h"

#include "ui/Backend.h"

namespace quilmora::ui {

BrowserControl::BrowserControl() = default;

// The window is destroyed while the engine still exists; the engine, created with a reference to
// this control, then goes before the base class does.
BrowserControl::~BrowserControl() {
    Destroy();
    m_engine.reset();
}

void BrowserControl::OnCreate() {
    if (HasBackend()) {
        m_engine = GetBackend().CreateBrowserEngine(*this);
    }
}

bool BrowserControl::Navigate(std::string_view url) {
    return m_engine && m_engine->Navigate(url);
}

bool BrowserControl::HasDocument() const {
    return m_engine && m_engine->HasDocument();
}

bool BrowserControl::SetBodyHtml(std::string_view html) {
    return m_engine && m_engine->HasDocument() && m_engine->HasBody() &&
           m_engine->SetBodyHtml(html);
}

bool BrowserControl::CopySelection() {
    return m_engine && m_engine->CopySelection();
}

bool BrowserControl::RunScript(std::string_view script) {
    return m_engine && m_engine->HasDocument() && m_engine->RunScript(script);
}

bool BrowserControl::Preload(std::string_view url) {
    return m_engine && m_engine->Preload(url);
}

std::string BrowserControl::DocumentUrl() const {
    return m_engine ? m_engine->DocumentUrl() : std::string();
}

bool BrowserControl::Print() {
    return m_engine && m_engine->HasDocument() && m_engine->Print();
}

void BrowserControl::OnBeforeNavigate(const std::string& url, bool& cancel) {
    if (onBeforeNavigate) {
        onBeforeNavigate(url, cancel);
    }
}

bool BrowserControl::RaiseBeforeNavigate(const std::string& url) {
    // Starts as false, so a navigation goes ahead when no handler is set.
    bool cancel = false;
    OnBeforeNavigate(url, cancel);
    return cancel;
}

// A relative path such as "a/b.htm" matches neither test and comes back unchanged.
std::string ToUrl(std::string_view pathOrUrl) {
    if (pathOrUrl.find("://") != std::string_view::npos || pathOrUrl.starts_with("about:")) {
        return std::string(pathOrUrl);
    }
    if (pathOrUrl.starts_with("/")) {
        return "file://" + std::string(pathOrUrl);
    }
    return std::string(pathOrUrl);
}

}  // namespace quilmora::ui
