/*
 * Keeps m_current on the page shown: Visit cuts off the pages ahead before it replaces or appends,
 * while Back and Forward only move the index.
 */
#include "app/PageHistory.h"

void PageHistory::Visit(const PageRef& page, bool replaceCurrent) {
    if (!m_pages.empty() && m_pages[m_current] == page) {
        return;
    }
    if (!m_pages.empty()) {
        m_pages.resize(m_current + 1);
    }
    if (replaceCurrent && !m_pages.empty()) {
        m_pages.back() = page;
        return;
    }
    m_pages.push_back(page);
    // The 101st page pushes out the oldest; m_current is set after that, to 99.
    if (m_pages.size() > kLimit) {
        m_pages.erase(m_pages.begin());
    }
    m_current = m_pages.size() - 1;
}

std::optional<PageRef> PageHistory::Back() {
    if (!CanGoBack()) {
        return std::nullopt;
    }
    return m_pages[--m_current];
}

std::optional<PageRef> PageHistory::Forward() {
    if (!CanGoForward()) {
        return std::nullopt;
    }
    return m_pages[++m_current];
}
