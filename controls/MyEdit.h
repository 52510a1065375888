// The search box: a one-line edit that ties the keyboard layout to the search language.
//
// It remembers the layout it wants active (m_hKeyboardLayout). Any layout switch made in
// the main window starts TIMER_LAYOUT_CHECK on the box; when the check runs it compares
// the active layout with the remembered one and raises onLayoutChanged (the dialog runs its
// Hebrew, Russian or English input command: a Latin layout means English while English
// input is available), or, when the active layout is none of them (or already the
// remembered one), activates the other of Hebrew and Russian and checks again. The check is
// one timer id on one window, so starting it again only restarts it: there is never more
// than one pending. What the person types between the switch and the check belongs to the
// new language: the input command empties the box, and the box then takes those keys back
// (the last run of the new language's letters; the program may notice the switch after the
// first of them).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Edit.h"

namespace quilmora::controls {

class CMyEdit : public ui::Edit {
  public:
    uint32_t m_hKeyboardLayout = 0;
    // Whether a Latin layout selects English input (the English files could be opened).
    bool m_bEnglishLayout = false;
    // Raised when the layout check finds another search language's layout active, with
    // that language's input mode (INPUT_HEBREW, INPUT_RUSSIAN, INPUT_ENGLISH).
    std::function<void(uint16_t inputMode)> onLayoutChanged;

    // The layout of an input mode: Hebrew, Russian, or the Latin one for English.
    static uint32_t LayoutOf(uint16_t inputMode);

    // TIMER_LAYOUT_CHECK, 50 ms (the box, the result list and the browser host start it).
    void StartLayoutCheck();

    // Right-aligned, right-to-left reading for Hebrew; none of it for Russian.
    void SetHebrewStyles(bool hebrew);
    bool HasHebrewStyles() const;

    // The search key of the box's text: converted to code page 1255 (Hebrew input) or
    // 1251 (Russian; English is ASCII, which 1251 holds as it is), at most 511 bytes; for
    // Hebrew the vowel points and other marks (bytes 0xC0 to 0xD3) are removed.
    static std::string SearchKey(const std::string& utf8, uint16_t inputMode);
    // The text's last run of Hebrew (or Russian) letters, spaces and hyphens inside it
    // included; empty when the text does not end in one.
    static std::string TrailingRunOf(const std::string& utf8, bool hebrew);
    // The same for the letters of an input mode (English: Latin letters).
    static std::string TrailingRunIn(const std::string& utf8, uint16_t inputMode);

    std::intptr_t DefWindowProc(ui::Message& message) override;

  private:
    std::intptr_t OnLayoutCheck(ui::Message& message);
    void ChangeTo(uint16_t inputMode);
    bool PasteReplacingAll();
};

}  // namespace quilmora::controls
