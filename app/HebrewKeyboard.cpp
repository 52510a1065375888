/*
 * Turns the control id of a clicked key into the character it types and hands that to onKey; ids
 * that belong to no key go on to Dialog.
 */
#include "app/HebrewKeyboard.h"

#include "core/Ids.h"
#include "resources/KeyboardLayout.h"

namespace res = quilmora::resources;

CHebrewKeyboard::CHebrewKeyboard(quilmora::ui::Window* parent)
    : Dialog(IDD_HEBREW_KEYBOARD, parent) {}

char32_t CHebrewKeyboard::CharacterOfKey(int controlId) {
    if (controlId == IDC_KEY_SPACE) {
        return U' ';
    }
    if (controlId == IDC_KEY_BACK) {
        return U'\b';
    }
    const auto keys = res::HebrewKeyboardKeys();
    const int index = controlId - IDC_KEY_FIRST;
    // The sign is tested first: a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= keys.size()) {
        return 0;
    }
    return keys[static_cast<size_t>(index)].code;
}

bool CHebrewKeyboard::OnCommand(int commandId) {
    if (const char32_t c = CharacterOfKey(commandId); c != 0) {
        if (onKey) {
            onKey(c);
        }
        return true;
    }
    return Dialog::OnCommand(commandId);
}

void CHebrewKeyboard::OnCancel() {
    ShowWindow(false);
}
