// The pages shown, for Back and Forward: a bounded list with a current position, as a
// browser keeps it. Visiting a page after going back drops the pages ahead of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One page as the page builders can make it again: the list entry it was built for, in the
// input mode of its time, and the row link chosen on it ("" for none).
struct PageRef {
    uint16_t inputMode = 0;
    uint32_t entry = 0;
    std::string rowLink;
    friend bool operator==(const PageRef&, const PageRef&) = default;
};

class PageHistory {
  public:
    static constexpr size_t kLimit = 100;

    // A page was shown. Showing the current page again changes nothing; `replaceCurrent`
    // puts it in the current page's place (a search box that is still being typed in).
    void Visit(const PageRef& page, bool replaceCurrent = false);
    // Moves one page back or forward and answers that page; nothing at either end.
    std::optional<PageRef> Back();
    std::optional<PageRef> Forward();

    bool CanGoBack() const { return !m_pages.empty() && m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_pages.size(); }
    size_t Size() const { return m_pages.size(); }
    // The current page's index (0 when empty).
    size_t Position() const { return m_current; }

  private:
    std::vector<PageRef> m_pages;
    size_t m_current = 0;
};
