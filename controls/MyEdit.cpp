/*
 * Keeps the search box's direction, remembered layout and language in step with the active
 * keyboard layout. DefWindowProc answers layout messages by starting a short timer; when it fires,
 * OnLayoutCheck compares the active layout with m_hKeyboardLayout and either calls ChangeTo or
 * activates another layout and waits again. The static helpers work on the box's UTF-8 text: they
 * pick out the letters to keep over a switch and make the code-page key for a search.
 */
#include "controls/MyEdit.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/Ids.h"
#include "text/CodePage.h"
#include "ui/Clipboard.h"
#include "ui/Encoding.h"
#include "ui/Services.h"
#include "ui/Styles.h"

namespace quilmora::controls {

using core::g_osFamily;
using core::INPUT_ENGLISH;
using core::INPUT_HEBREW;
using core::INPUT_RUSSIAN;
using core::InputMode;
using core::TIMER_LAYOUT_CHECK;

namespace {
constexpr unsigned kLayoutCheckMs = 50;
constexpr size_t kKeyBytes = 511;
}  // namespace

uint32_t CMyEdit::LayoutOf(uint16_t inputMode) {
    switch (inputMode) {
        case INPUT_RUSSIAN:
            return ui::kLayoutRussian;
        case INPUT_ENGLISH:
            return ui::kLayoutUs;
        default:
            return ui::kLayoutHebrew;
    }
}

void CMyEdit::StartLayoutCheck() {
    SetTimer(static_cast<int>(TIMER_LAYOUT_CHECK), kLayoutCheckMs);
}

std::string CMyEdit::TrailingRunOf(const std::string& utf8, bool hebrew) {
    return TrailingRunIn(utf8, hebrew ? INPUT_HEBREW : INPUT_RUSSIAN);
}

// Scans forward and remembers where the latest run began. In English mode "дом big-car " gives
// "big-car ", from byte 7, since each Cyrillic letter takes two bytes; a digit at the end would
// give an empty string.
std::string CMyEdit::TrailingRunIn(const std::string& utf8, uint16_t inputMode) {
    const auto isLetter = [inputMode](char32_t c) {
        switch (inputMode) {
            case INPUT_HEBREW:
                return c >= 0x0590 && c <= 0x05FF;
            case INPUT_ENGLISH:
                return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
            default:
                return c >= 0x0400 && c <= 0x04FF;
        }
    };
    size_t runStart = 0;
    bool inRun = false;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t at = pos;
        const char32_t c = text::NextUtf8(utf8, pos);
        const bool letter = isLetter(c);
        if (letter && !inRun) {
            runStart = at;
            inRun = true;
        } else if (!letter && !(inRun && (c == U' ' || c == U'-'))) {
            inRun = false;
        }
    }
    return inRun ? utf8.substr(runStart) : std::string();
}

void CMyEdit::SetHebrewStyles(bool hebrew) {
    const uint32_t ex = ui::ExStyle::Right | ui::ExStyle::RtlReading;
    if (hebrew) {
        ModifyStyleEx(0, ex);
        ModifyStyle(0, ui::Style::RightText);
    } else {
        ModifyStyleEx(ex, 0);
        ModifyStyle(ui::Style::RightText, 0);
    }
}

bool CMyEdit::HasHebrewStyles() const {
    return (GetStyle() & ui::Style::RightText) != 0 &&
           (GetExStyle() & (ui::ExStyle::Right | ui::ExStyle::RtlReading)) ==
               (ui::ExStyle::Right | ui::ExStyle::RtlReading);
}

std::string CMyEdit::SearchKey(const std::string& utf8, uint16_t inputMode) {
    const bool hebrew = inputMode == INPUT_HEBREW;
    std::string key = text::FromUtf8Lossy(
        utf8, hebrew ? text::kHebrewCodePage : text::kRussianCodePage, kKeyBytes);
    // Marks go after the conversion has applied its limit, so they count towards the 511 bytes:
    // 511 bytes with 200 marks leave a key of 311.
    if (hebrew) {
        std::erase_if(key, [](char c) {
            // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xC0 && b <= 0xD3;
        });
    }
    return key;
}

std::intptr_t CMyEdit::DefWindowProc(ui::Message& message) {
    switch (message.id) {
        case ui::MsgId::InputLangChangeRequest:
        case ui::MsgId::InputLangChange:
            // A switch to the layout already remembered needs no check.
            if (message.layout != m_hKeyboardLayout) {
                StartLayoutCheck();
            }
            return Edit::DefWindowProc(message);
        case ui::MsgId::Timer:
            // Other timers end here and do not reach the base class.
            if (message.timerId != static_cast<int>(TIMER_LAYOUT_CHECK)) {
                return 0;
            }
            return OnLayoutCheck(message);
        case ui::MsgId::Paste:
            if (g_osFamily == "98/ME") {
                // The result is ignored: when the clipboard has no text or cannot be opened, the
                // box keeps its text and the default paste does not run either.
                PasteReplacingAll();
                return 0;
            }
            return Edit::DefWindowProc(message);
        default:
            return Edit::DefWindowProc(message);
    }
}

void CMyEdit::ChangeTo(uint16_t inputMode) {
    // Read before onLayoutChanged, whose handler may empty the box. With "שלוםпр" and a change to
    // Russian, "пр" is saved here and put back below.
    const std::string typed = TrailingRunIn(GetText(), inputMode);
    // Updated before the callback, so a later check that finds this layout active does not report
    // the same change again.
    m_hKeyboardLayout = LayoutOf(inputMode);
    SetHebrewStyles(inputMode == INPUT_HEBREW);
    if (onLayoutChanged) {
        onLayoutChanged(inputMode);
    }
    // Only when the command did empty the box (it does nothing while a search runs).
    if (!typed.empty() && GetText().empty()) {
        ReplaceAll(typed);
    }
    SetFocus();
}

std::intptr_t CMyEdit::OnLayoutCheck(ui::Message& message) {
    // Makes the timer one-shot; the branches that need another look start it again.
    KillTimer(static_cast<int>(TIMER_LAYOUT_CHECK));
    const std::intptr_t result = Edit::DefWindowProc(message);
    const uint32_t active = ui::GetKeyboardLayout();
    if (active == ui::kLayoutHebrew && m_hKeyboardLayout != ui::kLayoutHebrew) {
        ChangeTo(INPUT_HEBREW);
        return result;
    }
    if (active == ui::kLayoutRussian && m_hKeyboardLayout != ui::kLayoutRussian) {
        ChangeTo(INPUT_RUSSIAN);
        return result;
    }
    if (active == ui::kLayoutUs && m_bEnglishLayout && m_hKeyboardLayout != ui::kLayoutUs) {
        ChangeTo(INPUT_ENGLISH);
        return result;
    }
    // Some other layout (or the Latin one without English input): passed over.
    if (m_hKeyboardLayout == ui::kLayoutHebrew) {
        ui::ActivateKeyboardLayout(ui::kLayoutRussian);
        StartLayoutCheck();
    } else if (m_hKeyboardLayout == ui::kLayoutRussian || m_hKeyboardLayout == ui::kLayoutUs) {
        ui::ActivateKeyboardLayout(ui::kLayoutHebrew);
        StartLayoutCheck();
    }
    SetFocus();
    return result;
}

bool CMyEdit::PasteReplacingAll() {
    // The text test comes first, so the clipboard is not opened for nothing; once open, it is
    // closed below before returning.
    if (!ui::Clipboard::HasText() || !ui::Clipboard::Open(this)) {
        return false;
    }
    // The box holds UTF-8: the clipboard's text in the search code page, cut as the
    // 512-byte buffer cuts it, and shown again.
    const int codePage =
        InputMode.load() == INPUT_HEBREW ? text::kHebrewCodePage : text::kRussianCodePage;
    // A failed read counts as empty text, which then replaces what the box held.
    const std::string bytes = ui::Clipboard::GetText8(codePage).value_or("");
    // The cut is made while each character is one byte, so it cannot split a letter as a cut in
    // UTF-8 could: of 600 bytes the first 511 stay.
    const std::string buffer =
        ui::BytesToUtf8(bytes.substr(0, std::min(bytes.size(), kKeyBytes)), codePage);
    ReplaceAll(buffer);
    ui::Clipboard::Close();
    return true;
}

}  // namespace quilmora::controls
