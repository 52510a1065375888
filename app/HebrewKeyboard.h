// Options > Hebrew Keyboard...: a small non-modal window of the 27 Hebrew letters in the
// standard Israeli layout, with space and backspace, for learners without a Hebrew layout.
// A click on a key raises onKey with the character it types (U'\b' for backspace); the
// main dialog hands it to the search box as typing.
#pragma once

#include <functional>

#include "ui/Dialog.h"

class CHebrewKeyboard : public quilmora::ui::Dialog {
  public:
    explicit CHebrewKeyboard(quilmora::ui::Window* parent = nullptr);

    std::function<void(char32_t)> onKey;

    bool OnCommand(int commandId) override;
    // The close box hides the window; it stays for the next time it is asked for.
    void OnCancel() override;
    void OnOK() override {}

    // The character of a key's control id; 0 for any other id.
    static char32_t CharacterOfKey(int controlId);
};
