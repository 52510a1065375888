/*
 * Stands in for a rendering browser by keeping a page's URL and body text in memory. Navigate puts
 * its work on the backend's deferred queue, while FollowLink does the same steps at once; both
 * record the URL, raise the control's before-navigate event and reach Load only if it was not
 * cancelled. Load decides whether a document exists, and until one does, body changes, copying and
 * scripts are refused.
 */
#include <fstream>
#include <sstream>

#include "ui/Clipboard.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::ui::headless {

namespace {

std::string WithoutFragment(const std::string& url) {
    return url.substr(0, url.find('#'));
}

// The content between <body ...> and </body>, or the whole text without such tags.
std::string BodyOf(const std::string& html) {
    std::string lower = html;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t open = lower.find("<body");
    if (open == std::string::npos) {
        return html;
    }
    const size_t start = lower.find('>', open);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = lower.find("</body>", start);
    // Lowercasing byte by byte keeps the length, so offsets found in the copy fit the original.
    // For "<body>x</body>" start is 5 and end is 7, giving one character, "x".
    return html.substr(start + 1, (end == std::string::npos ? html.size() : end) - start - 1);
}

}  // namespace

HeadlessBrowser::HeadlessBrowser(HeadlessBackend& backend, BrowserControl& control)
    : m_backend(backend), m_control(control), m_alive(std::make_shared<bool>(true)) {}

HeadlessBrowser::~HeadlessBrowser() {
    *m_alive = false;
    auto it = m_backend.m_browsers.find(&m_control);
    // Erases only its own entry, so an engine registered later for the same control stays listed.
    if (it != m_backend.m_browsers.end() && it->second == this) {
        m_backend.m_browsers.erase(it);
    }
}

bool HeadlessBrowser::Navigate(std::string_view url) {
    const std::string full = ToUrl(url);
    m_navigations.push_back(full);
    // The queued task holds a raw this and may run after the engine is destroyed. It must test
    // this token before it touches a member.
    std::weak_ptr<bool> alive = m_alive;
    m_backend.Defer([this, alive, full] {
        auto lock = alive.lock();
        if (!lock || !*lock) {
            return;
        }
        if (!m_control.RaiseBeforeNavigate(full)) {
            Load(full);
        }
    });
    return true;
}

bool HeadlessBrowser::FollowLink(std::string_view href) {
    std::string full(href);
    if (full.starts_with("#")) {
        full = WithoutFragment(m_documentUrl) + full;
    }
    m_navigations.push_back(full);
    const bool cancelled = m_control.RaiseBeforeNavigate(full);
    if (!cancelled) {
        Load(full);
    }
    return cancelled;
}

void HeadlessBrowser::Load(const std::string& url) {
    const std::string base = WithoutFragment(url);
    // A body set through SetBodyHtml survives here, since the file is not read again, even when
    // the URL is identical.
    if (m_hasDocument && base == WithoutFragment(m_documentUrl)) {
        m_documentUrl = url;  // a fragment keeps the document
        return;
    }
    if (base.starts_with("file://")) {
        std::ifstream in(base.substr(7), std::ios::binary);
        if (!in) {
            m_hasDocument = false;
            m_hasBody = false;
            m_documentUrl.clear();
            m_body.clear();
            return;
        }
        std::stringstream content;
        content << in.rdbuf();
        m_body = BodyOf(content.str());
    } else {
        m_body.clear();  // a web page: a document of its own, its content unknown here
    }
    m_hasDocument = true;
    m_hasBody = true;
    m_documentUrl = url;
    m_selection.clear();
}

bool HeadlessBrowser::SetBodyHtml(std::string_view html) {
    if (!HasBody()) {
        return false;
    }
    m_body = std::string(html);
    ++m_bodySets;
    return true;
}

bool HeadlessBrowser::CopySelection() {
    if (!m_hasDocument) {
        return false;
    }
    if (m_selection.empty() || !Clipboard::Open()) {
        return true;
    }
    Clipboard::Empty();
    Clipboard::SetUnicodeText(m_selection);
    Clipboard::Close();
    return true;
}

bool HeadlessBrowser::Print() {
    m_prints.push_back(m_body);
    return true;
}

bool HeadlessBrowser::RunScript(std::string_view script) {
    if (!m_hasDocument) {
        return false;
    }
    m_scripts.emplace_back(script);
    return true;
}

}  // namespace quilmora::ui::headless
