// What the page layer asks of the window that shows its pages: the browser, the result
// list's selection, the search box's focus, a redraw, a dialog timer and a new query.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/ResultList.h"

class PageHost {
  public:
    virtual ~PageHost() = default;

    virtual IResultList& ResultList() = 0;
    virtual void DisplayPage(const std::string& html) = 0;
    virtual void NavigateBrowser(const std::string& url) = 0;
    virtual bool RunPageScript(const std::string& script) = 0;
    // The start page's full URL, against which page links arrive.
    virtual std::string StartPageUrl() const = 0;
    virtual void FocusSearchBox() = 0;
    virtual void RedrawDialog() = 0;  // invalidate, erase and update the whole dialog
    virtual void SetDialogTimer(unsigned id, unsigned milliseconds) = 0;
    // Starts the search worker for a query kind (a page link that changes the current verb
    // rebuilds the lists that depend on it).
    virtual void StartQuery(uint32_t kind) = 0;
};
