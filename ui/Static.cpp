/*
 * Implements the picture and icon setters of static controls and the input handling of push
 * buttons. A setter stores the resource id on the UI thread, reports the change to the backend and
 * asks for a repaint.
 */
#include "ui/Static.h"

#include "ui/UiThread.h"

namespace quilmora::ui {

void Static::SetBitmap(int bitmapId) {
    CallOnUi([&] {
        m_bitmap = bitmapId;
        Changed(Change::Content);
        Invalidate();
    });
}

void Static::SetIcon(int iconId) {
    CallOnUi([&] {
        m_icon = iconId;
        Changed(Change::Content);
        Invalidate();
    });
}

void Button::Click() {
    CallOnUi([&] {
        if (GetParent() != nullptr) {
            // The send is synchronous: Click returns after the parent has handled the command. A
            // button without a parent does nothing.
            GetParent()->Send(Message::Command(GetDlgCtrlID()));
        }
    });
}

std::intptr_t Button::DefWindowProc(Message& message) {
    switch (message.id) {
        case MsgId::LButtonDown:
            SetFocus();
            return 0;
        case MsgId::LButtonUp:
            Click();
            return 0;
        case MsgId::KeyDown:
            if (message.key == Key::Space) {
                Click();
            }
            return 0;
        default:
            return Window::DefWindowProc(message);
    }
}

}  // namespace quilmora::ui
