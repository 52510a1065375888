// The host of the embedded browser (control 1001): the one page display operation, a
// one-item Copy context menu in place of the browser's own, and keyboard-layout switches
// made while the page has the focus reported to the search box's layout check.
#pragma once

#include <functional>
#include <string>

#include "ui/BrowserControl.h"

class CExplorer1 : public quilmora::ui::BrowserControl {
  public:
    // Raised when a keyboard-layout switch is asked for while the page has the focus.
    std::function<void()> onLayoutSwitch;

    // Replaces the body of the shown document by `html` ("<html></html>" for an empty
    // text); dropped when there is no document or no body yet.
    void DisplayPage(const std::string& html);

    bool PreTranslateMessage(quilmora::ui::Message& message) override;
    bool OnCommand(int commandId) override;

  private:
    void ShowCopyMenu(const quilmora::ui::Message& message);
};
