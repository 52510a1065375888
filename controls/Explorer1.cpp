/*
 * Shows pages in the embedded browser and steers the messages that reach it. DisplayPage hands
 * over one page at a time, while PreTranslateMessage replaces the browser's right-click handling
 * with a Copy menu and reports layout-switch requests through onLayoutSwitch. OnCommand carries
 * out the Copy command and leaves other commands to the base class.
 */
#include "controls/Explorer1.h"

#include <cstdint>

#include "core/Ids.h"
#include "ui/Menu.h"
#include "ui/Resources.h"

namespace ui = quilmora::ui;

void CExplorer1::DisplayPage(const std::string& html) {
    // Both arms give a temporary string, whose life the reference extends to the end of the
    // function.
    const std::string& text = html.empty() ? std::string("<html></html>") : html;
    if (!HasDocument()) {
        return;
    }
    // No body: SetBodyHtml refuses and the page is dropped.
    SetBodyHtml(text);
}

bool CExplorer1::PreTranslateMessage(ui::Message& message) {
    switch (message.id) {
        case ui::MsgId::RButtonDown:
            // The message still goes to the base class below, but as a null message, so the
            // browser sees no right click.
            message.id = ui::MsgId::Null;
            break;
        case ui::MsgId::RButtonUp:
            ShowCopyMenu(message);
            message.id = ui::MsgId::Null;
            break;
        case ui::MsgId::InputLangChangeRequest:
            if (onLayoutSwitch) {
                onLayoutSwitch();
            }
            break;
        default:
            break;
    }
    return BrowserControl::PreTranslateMessage(message);
}

void CExplorer1::ShowCopyMenu(const ui::Message& message) {
    std::unique_ptr<ui::Menu> menu = ui::LoadMenu(IDR_COPY_MENU);
    if (!menu) {
        return;
    }
    const ui::Menu* popup = menu->GetSubMenu(0);
    if (popup == nullptr) {
        return;
    }
    // The position travels as two unsigned 16-bit halves, as the platform packs it.
    const ui::Rect host = GetWindowRect();
    // A click at (30, 40) in a host whose corner is at (200, 100) opens the menu at (230, 140).
    const ui::Point at{static_cast<int>(static_cast<uint16_t>(message.point.x)) + host.left,
                       static_cast<int>(static_cast<uint16_t>(message.point.y)) + host.top};
    ui::TrackPopupMenu(*popup, at, true, this);
}

bool CExplorer1::OnCommand(int commandId) {
    if (commandId == ID_COPY_PAGE_TEXT) {
        CopySelection();
        return true;
    }
    return BrowserControl::OnCommand(commandId);
}
